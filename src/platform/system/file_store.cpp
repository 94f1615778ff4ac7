/*
 * Reads player files whole with type and size checks, sets damaged ones aside under free ".bad"
 * names, holds an exclusive advisory lock on a folder's lock file, and escapes text for the
 * terminal. PutAside does the work for both MoveAside (the file leaves its name) and
 * KeepACopyAside (a hard link, the file stays). Every failure is reported as one stderr line, with
 * each path and reason first passed through Printable.
 */
#include "platform/system/file_store.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace plat {

namespace fs = std::filesystem;

namespace {

// Names tried for a file moved aside before giving up.
constexpr int kMostAside = 100;

// Number 1 gets no digit: n=1 gives "save.dat.bad", n=2 gives "save.dat.bad2"; there is never a
// ".bad1".
std::string AsideName(const std::string& path, int n) {
    return path + ".bad" + (n == 1 ? std::string() : std::to_string(n));
}

// Renames (or links, when keep) path to the first free aside name; "" with errno set on failure.
std::string PutAside(const std::string& path, bool keep) {
    // Names are tried in order; EEXIST moves on to the next one, and any other error stops at once
    // because another name would fail the same way.
    for (int n = 1; n <= kMostAside; ++n) {
        const std::string bad = AsideName(path, n);
        int r = 0;
        if (keep) {
            r = link(path.c_str(), bad.c_str());
        } else {
            // RENAME_NOREPLACE fails with EEXIST instead of overwriting an earlier aside file,
            // which a plain rename would do.
            r = renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, bad.c_str(), RENAME_NOREPLACE);
            // A file system without the flag: a link and an unlink never replace either.
            if (r != 0 && errno == EINVAL && (r = link(path.c_str(), bad.c_str())) == 0) r = unlink(path.c_str());
        }
        if (r == 0) return bad;
        // errno is left as the failing call set it, for the caller's message.
        if (errno != EEXIST) return "";
    }
    // When all kMostAside names are taken, the failure is reported as EEXIST.
    errno = EEXIST;
    return "";
}

}  // namespace

ReadResult ReadWholeFile(const std::string& path, std::string* bytes, size_t mostBytes, Links links) {
    // Cleared first, so every failure leaves *bytes empty.
    bytes->clear();
    const std::string shown = Printable(path);
    // Non-blocking: opening a FIFO for reading waits for a writer otherwise.
    const int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | (links == Links::Refuse ? O_NOFOLLOW : 0);
    const int fd = open(path.c_str(), flags);
    if (fd < 0) {
        // A missing file prints nothing; the caller decides whether that matters.
        if (errno == ENOENT) return ReadResult::Missing;
        // With O_NOFOLLOW, a link as the last path part makes open fail with ELOOP.
        if (errno == ELOOP && links == Links::Refuse)
            std::fprintf(stderr, "pomelane: cannot read %s: it is a symbolic link, which is not followed here\n",
                         shown.c_str());
        else
            std::fprintf(stderr, "pomelane: cannot read %s: %s\n", shown.c_str(), std::strerror(errno));
        return ReadResult::Failed;
    }
    // Closes the descriptor and clears the buffer, so every exit after a successful open releases
    // fd and leaves nothing partial.
    auto refuse = [&](const char* what) {
        std::fprintf(stderr, "pomelane: cannot read %s: %s\n", shown.c_str(), what);
        close(fd);
        bytes->clear();
        return ReadResult::Failed;
    };
    struct stat st {};
    if (fstat(fd, &st) != 0) return refuse(std::strerror(errno));
    // Checked through the open descriptor rather than the name, so the check applies to the very
    // file that is read.
    if (!S_ISREG(st.st_mode)) return refuse("it is not a regular file");
    const std::string tooLarge = "it is larger than " + std::to_string(mostBytes) + " bytes";
    // Checked before reserve, so nothing is allocated for a refused file: with mostBytes 1000, a
    // 1001-byte file is refused here.
    if (uint64_t(st.st_size) > mostBytes) return refuse(tooLarge.c_str());
    bytes->reserve(size_t(st.st_size));
    char buf[65536];
    for (;;) {
        const ssize_t n = read(fd, buf, sizeof buf);
        // EAGAIN can come from the O_NONBLOCK open and is retried, as is EINTR.
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n < 0) return refuse(std::strerror(errno));
        if (n == 0) break;
        // The file may grow while it is read.
        if (bytes->size() + size_t(n) > mostBytes) return refuse(tooLarge.c_str());
        bytes->append(buf, size_t(n));
    }
    close(fd);
    return ReadResult::Ok;
}

void MoveAside(const std::string& path, const std::string& why) {
    const std::string shown = Printable(path), said = Printable(why);
    const std::string bad = PutAside(path, false);
    if (!bad.empty())
        std::fprintf(stderr, "pomelane: %s is damaged (%s); moved aside as %s\n", shown.c_str(), said.c_str(),
                     Printable(bad).c_str());
    else
        std::fprintf(stderr, "pomelane: %s is damaged (%s) and cannot be moved aside: %s\n", shown.c_str(),
                     said.c_str(), std::strerror(errno));
}

std::string KeepACopyAside(const std::string& path) {
    const std::string bad = PutAside(path, true);
    if (bad.empty())
        std::fprintf(stderr, "pomelane: cannot keep a copy of %s: %s\n", Printable(path).c_str(),
                     std::strerror(errno));
    return bad;
}

FolderLock::FolderLock(const std::string& dir, const char* name) {
    path_ = (fs::path(dir) / (std::string(name) + ".lock")).string();
    // O_NOFOLLOW refuses a link as the lock file, and O_NONBLOCK keeps open from waiting on a FIFO
    // planted there; a new lock file gets mode 0600.
    fd_ = open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd_ < 0) {
        why_ = errno == ELOOP ? "it is a symbolic link" : std::strerror(errno);
        return;
    }
    struct stat st {};
    // Anything but a regular file is refused and closed, so Held() is false and nothing is locked.
    if (fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
        why_ = "it is not a regular file";
        close(fd_);
        fd_ = -1;
        return;
    }
    // Without LOCK_NB this waits until the other game's FolderLock is destroyed; only EINTR
    // retries.
    while (flock(fd_, LOCK_EX) != 0) {
        if (errno == EINTR) continue;
        why_ = std::strerror(errno);
        close(fd_);
        fd_ = -1;
        return;
    }
}

FolderLock::~FolderLock() {
    // A lock that failed to construct has nothing to release.
    if (fd_ < 0) return;
    flock(fd_, LOCK_UN);
    close(fd_);
}

std::string Printable(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    auto escape = [&](unsigned char c) {
        char buf[8];
        std::snprintf(buf, sizeof buf, "\\x%02X", c);
        out += buf;
    };
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = (unsigned char)text[i];
        // Doubling the backslash keeps a literal "\x41" in the text apart from an escape this
        // function made.
        if (c == '\\') {
            out += "\\\\";
            ++i;
            continue;
        }
        if (c < 0x80) {
            // C0 controls and DEL become escapes: a newline prints as \x0A.
            if (c < 0x20 || c == 0x7F) escape(c);
            else out += char(c);
            ++i;
            continue;
        }
        // A whole, shortest-form UTF-8 sequence outside C1 and the surrogates passes as it is.
        const int len = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
        // The lead byte decides the length; 0x80..0xC1 and 0xF5..0xFF get 0 because they only
        // start continuations, overlong forms or values past U+10FFFF. The sequence must also fit
        // in the text.
        bool whole = len > 0 && i + size_t(len) <= text.size();
        uint32_t cp = len == 2 ? c & 0x1F : len == 3 ? c & 0x0F : c & 0x07;
        for (int k = 1; whole && k < len; ++k) {
            const unsigned char d = (unsigned char)text[i + size_t(k)];
            whole = (d & 0xC0) == 0x80;
            cp = cp << 6 | (d & 0x3F);
        }
        // Rejects overlong forms, C1 controls, surrogates and values above U+10FFFF: "C2 85"
        // decodes to U+0085, a C1 control, and is escaped.
        whole = whole && !(len == 2 && cp < 0xA0) && !(len == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) &&
                !(len == 4 && (cp < 0x10000 || cp > 0x10FFFF));
        if (whole) {
            out.append(text, i, size_t(len));
            i += size_t(len);
        } else {
            // Only the lead byte is escaped; the bytes after it are examined again, so "E2 28"
            // prints as \xE2 followed by "(".
            escape(c);
            ++i;
        }
    }
    return out;
}

}  // namespace plat
