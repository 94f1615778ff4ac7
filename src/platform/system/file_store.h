// Player files kept safe beside atomic_file.h: read whole, locked against a second game, and a
// damaged one moved aside.
#pragma once

#include <string>

namespace plat {

enum class ReadResult { Ok, Missing, Failed };
// The whole file into *bytes; Failed (after one stderr line) when it exists but cannot be read.
ReadResult ReadWholeFile(const std::string& path, std::string* bytes);

// Renames path to path + ".bad" (replacing an older one) so that it is never overwritten
// silently; says so on stderr.
void MoveAside(const std::string& path, const std::string& why);

// An advisory lock on dir/NAME.lock, held while the object lives: two games update a folder's
// files one after the other. Without a lock file (unwritable folder) it holds nothing.
class FolderLock {
public:
    FolderLock(const std::string& dir, const char* name);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    bool Held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace plat
