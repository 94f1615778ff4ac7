#include "platform/system/atomic_file.h"

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace plat {

bool WriteFileAtomically(const std::string& path, const std::string& bytes) {
    // A link is followed, so the file it points to is the one replaced.
    char resolved[PATH_MAX];
    const std::string target = realpath(path.c_str(), resolved) ? std::string(resolved) : path;
    const size_t slash = target.rfind('/');
    const std::string dir = slash == std::string::npos ? "." : target.substr(0, slash == 0 ? 1 : slash);
    const std::string tmp = target + ".tmp" + std::to_string(getpid());
    auto fail = [&](const char* what) {
        std::fprintf(stderr, "pomelane: cannot save %s (%s): %s\n", path.c_str(), what, std::strerror(errno));
        unlink(tmp.c_str());
        return false;
    };
    const int fd = open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return fail("temporary file");
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            close(fd);
            return fail("write");
        }
        done += size_t(n);
    }
    if (fsync(fd) != 0) {
        close(fd);
        return fail("fsync");
    }
    if (close(fd) != 0) return fail("close");
    if (rename(tmp.c_str(), target.c_str()) != 0) return fail("rename");
    const int dfd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        fsync(dfd);
        close(dfd);
    }
    return true;
}

}  // namespace plat
