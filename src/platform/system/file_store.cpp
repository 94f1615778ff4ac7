#include "platform/system/file_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace plat {

namespace fs = std::filesystem;

ReadResult ReadWholeFile(const std::string& path, std::string* bytes) {
    bytes->clear();
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return ReadResult::Missing;
        std::fprintf(stderr, "pomelane: cannot read %s: %s\n", path.c_str(), std::strerror(errno));
        return ReadResult::Failed;
    }
    char buf[65536];
    for (;;) {
        const ssize_t n = read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            std::fprintf(stderr, "pomelane: cannot read %s: %s\n", path.c_str(), std::strerror(errno));
            close(fd);
            return ReadResult::Failed;
        }
        if (n == 0) break;
        bytes->append(buf, size_t(n));
    }
    close(fd);
    return ReadResult::Ok;
}

void MoveAside(const std::string& path, const std::string& why) {
    const std::string bad = path + ".bad";
    if (rename(path.c_str(), bad.c_str()) == 0)
        std::fprintf(stderr, "pomelane: %s is damaged (%s); moved aside as %s\n", path.c_str(), why.c_str(), bad.c_str());
    else
        std::fprintf(stderr, "pomelane: %s is damaged (%s) and cannot be moved aside: %s\n", path.c_str(),
                     why.c_str(), std::strerror(errno));
}

FolderLock::FolderLock(const std::string& dir, const char* name) {
    const std::string path = (fs::path(dir) / (std::string(name) + ".lock")).string();
    fd_ = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0) return;
    while (flock(fd_, LOCK_EX) != 0) {
        if (errno == EINTR) continue;
        close(fd_);
        fd_ = -1;
        return;
    }
}

FolderLock::~FolderLock() {
    if (fd_ < 0) return;
    flock(fd_, LOCK_UN);
    close(fd_);
}

}  // namespace plat
