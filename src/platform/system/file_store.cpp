#include "platform/system/file_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace plat {

namespace fs = std::filesystem;

namespace {

bool WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

void SyncFolder(const std::string& dir) {
    const int fd = open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

}  // namespace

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

bool ReplaceFileAtomically(const std::string& path, const std::string& bytes) {
    const std::string dir = fs::path(path).parent_path().string();
    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = path + ".tmp" + std::to_string(getpid()) + "-" + std::to_string(attempt);
        fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST) break;
    }
    int err = 0;
    if (fd < 0) {
        err = errno;
    } else {
        if (!WriteAll(fd, bytes) || fsync(fd) != 0) err = errno ? errno : EIO;
        if (close(fd) != 0 && err == 0) err = errno;
        if (err == 0 && rename(temp.c_str(), path.c_str()) != 0) err = errno;
        if (err != 0) unlink(temp.c_str());
    }
    if (err != 0) {
        std::fprintf(stderr, "pomelane: cannot write %s: %s; the previous file is kept\n", path.c_str(),
                     std::strerror(err));
        return false;
    }
    SyncFolder(dir);
    return true;
}

bool MakeFolderTree(const std::string& dir) {
    if (dir.empty()) return true;
    std::error_code err;
    fs::path built;
    for (const fs::path& part : fs::path(dir)) {
        built /= part;
        if (fs::is_directory(built, err)) continue;
        if (mkdir(built.c_str(), 0700) != 0 && errno != EEXIST) {
            std::fprintf(stderr, "pomelane: cannot create the folder %s: %s\n", built.c_str(), std::strerror(errno));
            return false;
        }
    }
    if (fs::is_directory(dir, err)) return true;
    std::fprintf(stderr, "pomelane: cannot create the folder %s: not a folder\n", dir.c_str());
    return false;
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
