#include "platform/system/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace plat {

namespace {

// As the kernel counts links in one path lookup.
constexpr int kMaxLinks = 40;

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file that path names once every symbolic link on its last part is followed; it may not
// exist yet (a dangling link names the file to create). Empty with errno set on failure.
std::string FinalTarget(const std::string& path) {
    std::string p = path;
    for (int links = 0;; ++links) {
        struct stat st;
        if (lstat(p.c_str(), &st) != 0) return errno == ENOENT ? p : std::string();
        if (!S_ISLNK(st.st_mode)) return p;
        if (links == kMaxLinks) {
            errno = ELOOP;
            return "";
        }
        std::vector<char> link(size_t(st.st_size > 0 ? st.st_size : 255) + 1);
        const ssize_t n = readlink(p.c_str(), link.data(), link.size());
        if (n <= 0 || size_t(n) >= link.size()) {
            if (n >= 0) errno = n == 0 ? ENOENT : ENAMETOOLONG;
            return "";
        }
        const std::string to(link.data(), size_t(n));
        p = to[0] == '/' ? to : FolderOf(p) + "/" + to;
    }
}

// A new file beside target, made with O_EXCL so nothing already there (a link planted under
// the name, another writer's file) is ever opened. -1 with errno set on failure.
int CreateTemporary(const std::string& target, std::string* tmp) {
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        unsigned char noise[6];
        if (getrandom(noise, sizeof noise, GRND_NONBLOCK) != ssize_t(sizeof noise)) {
            timespec now{};
            clock_gettime(CLOCK_MONOTONIC, &now);
            const unsigned long mix =
                ((unsigned long)now.tv_nsec * 2654435761u) ^ ((unsigned long)getpid() << 7) ^ (unsigned long)attempt;
            for (size_t i = 0; i < sizeof noise; ++i) noise[i] = (unsigned char)(mix >> (i * 5));
        }
        *tmp = target + ".tmp-";
        for (unsigned char c : noise) *tmp += kLetters[c % (sizeof kLetters - 1)];
        // 0666 less the umask, as fopen makes a new file.
        const int fd = open(tmp->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        // Held until the file is renamed or removed: RemoveLeftoverTemporaries skips it.
        if (fd >= 0) flock(fd, LOCK_EX | LOCK_NB);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

bool WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        done += size_t(n);
    }
    return true;
}

bool SyncFolder(const std::string& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    // Some file systems cannot sync a folder at all; they keep renames as they can.
    const bool synced = fsync(fd) == 0 || errno == EINVAL;
    const int err = errno;
    close(fd);
    errno = err;
    return synced;
}

bool Fail(const std::string& path, const std::string& what) {
    std::fprintf(stderr, "pomelane: cannot save %s (%s): %s\n", path.c_str(), what.c_str(), std::strerror(errno));
    return false;
}

}  // namespace

bool WriteFileAtomically(const std::string& path, const std::string& bytes, Links links) {
    if (path.empty() || NameOf(path).empty()) {
        errno = EISDIR;
        return Fail(path, "not a file name");
    }
    const std::string target = links == Links::Follow ? FinalTarget(path) : path;
    if (target.empty()) return Fail(path, "following its link");
    struct stat old;
    // A link replaced is not a file whose mode is kept.
    const bool replacing = lstat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);

    std::string tmp;
    const int fd = CreateTemporary(target, &tmp);
    if (fd < 0) return Fail(path, "making a temporary file in " + FolderOf(target));
    std::string step;
    if (replacing && fchmod(fd, old.st_mode & 07777) != 0) step = "keeping its permissions";
    else if (!WriteAll(fd, bytes)) step = "writing " + tmp;
    else if (fsync(fd) != 0) step = "syncing " + tmp;
    if (close(fd) != 0 && step.empty()) step = "closing " + tmp;
    if (step.empty() && rename(tmp.c_str(), target.c_str()) != 0) step = "renaming " + tmp;
    if (!step.empty()) {
        const int err = errno;
        unlink(tmp.c_str());
        errno = err;
        return Fail(path, step);
    }
    if (!SyncFolder(FolderOf(target))) return Fail(path, "syncing the folder " + FolderOf(target));
    return true;
}

namespace {

// NAME.tmp-XXXXXX as CreateTemporary makes it.
bool IsTemporaryName(const std::string& name) {
    constexpr size_t kTail = 11;  // ".tmp-" and six letters or digits
    if (name.size() <= kTail || name.compare(name.size() - kTail, 5, ".tmp-") != 0) return false;
    for (size_t i = name.size() - 6; i < name.size(); ++i)
        if (!std::isalnum((unsigned char)name[i])) return false;
    return true;
}

}  // namespace

void RemoveLeftoverTemporaries(const std::string& dir) {
    DIR* d = opendir(dir.c_str());
    if (!d) return;
    while (const dirent* e = readdir(d)) {
        if (!IsTemporaryName(e->d_name)) continue;
        const std::string path = dir + "/" + e->d_name;
        const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0) continue;
        struct stat st {}, now {};
        // A writer that is alive holds its lock; the name must still be this very file.
        if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            lstat(path.c_str(), &now) == 0 && now.st_ino == st.st_ino && now.st_dev == st.st_dev)
            unlink(path.c_str());
        close(fd);
    }
    closedir(d);
}

bool MakeFolders(const std::string& dir) {
    if (dir.empty()) return true;
    // Each prefix of dir that ends before a slash, then dir itself.
    for (size_t end = dir.find('/', 1);; end = dir.find('/', end + 1)) {
        const std::string part = dir.substr(0, end);
        struct stat st;
        bool made = false;
        if (stat(part.c_str(), &st) != 0) {
            if (errno != ENOENT) break;
            made = mkdir(part.c_str(), 0700) == 0;
            if (!made && errno != EEXIST) break;
            if (stat(part.c_str(), &st) != 0) break;
        }
        if (!S_ISDIR(st.st_mode)) {
            errno = ENOTDIR;
            break;
        }
        // The umask may have taken the owner's own bits.
        if (made && chmod(part.c_str(), 0700) != 0) break;
        if (end == std::string::npos) return true;
    }
    std::fprintf(stderr, "pomelane: cannot create the folder %s: %s; nothing is saved there\n", dir.c_str(),
                 std::strerror(errno));
    return false;
}

}  // namespace plat
