// Player files kept safe beside atomic_file.h: read whole, locked against a second game, and a
// damaged one moved aside.
#pragma once

#include <cstddef>
#include <string>

namespace plat {

// Whether a symbolic link at the file's name is followed. The game's own files in its own
// folders are never read or written through a link; a file the player names may be one.
enum class Links { Follow, Refuse };

enum class ReadResult { Ok, Missing, Failed };
// The whole file into *bytes; Failed (after one stderr line) when it exists but cannot be read,
// is not a regular file (a FIFO, a device, a folder), is larger than mostBytes, or is a
// symbolic link that links says not to follow. Nothing is allocated for a file refused.
ReadResult ReadWholeFile(const std::string& path, std::string* bytes, size_t mostBytes,
                         Links links = Links::Follow);

// Renames path to path + ".bad", or ".bad2", ".bad3"... when that is taken, so that neither the
// file nor an earlier one moved aside is ever overwritten; says so on stderr.
void MoveAside(const std::string& path, const std::string& why);
// The same, but the file stays where it is too: a hard link to it is made under the first free
// ".bad" name. Returns that name, or "" after one stderr line.
std::string KeepACopyAside(const std::string& path);

// An advisory lock on dir/NAME.lock, held while the object lives: two games update a folder's
// files one after the other. When the lock file cannot be opened or locked (a folder in its
// place, a link, an unwritable folder) nothing is held; Why() then says why.
class FolderLock {
public:
    FolderLock(const std::string& dir, const char* name);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    bool Held() const { return fd_ >= 0; }
    const std::string& Path() const { return path_; }
    const std::string& Why() const { return why_; }

private:
    int fd_ = -1;
    std::string path_, why_;
};

// Text from a file made safe to print on a terminal: control characters (C0, DEL, C1) and bytes
// that are not UTF-8 become \xNN escapes, a backslash becomes two.
std::string Printable(const std::string& text);

}  // namespace plat
