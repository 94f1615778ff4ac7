#include "app/settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/system/atomic_file.h"
#include "platform/system/file_store.h"

namespace {

// More than any data.txt holds; the numbers come first.
constexpr size_t kMostRead = 64 * 1024;

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// One number as "%d" takes it (white space, a sign, digits), read only for whether it is 0, so
// no length overflows. False when no digit follows.
bool NextFlag(const std::string& text, size_t* at, uint8_t* flag) {
    size_t i = *at;
    while (i < text.size() && IsSpace(text[i])) ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (i == text.size() || !IsDigit(text[i])) return false;
    bool nonZero = false;
    for (; i < text.size() && IsDigit(text[i]); ++i) nonZero |= text[i] != '0';
    *flag = nonZero ? 1 : 0;
    *at = i;
    return true;
}

}  // namespace

SettingsRead ParseSettings(const std::string& text) {
    SettingsRead read;
    size_t at = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    for (uint8_t* flag : {&read.settings.FullScreenFlg, &read.settings.PlayMusicFlg}) {
        if (!NextFlag(text, &at, flag)) break;
        ++read.numbers;
    }
    return read;
}

SettingsRead ReadSettings(const char* path) {
    // Non-blocking, so that a FIFO in its place cannot hang the start.
    const int fd = open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    // Missing, or a file stands where a folder of its path goes: nothing of the player's is
    // there, and the save at exit makes the file (or says why it cannot).
    if (fd < 0 && (errno == ENOENT || errno == ENOTDIR)) return SettingsRead{};
    int err = errno;
    const char* why = nullptr;
    std::string text;
    if (fd >= 0) {
        struct stat st {};
        if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            why = "it is not a regular file";
        } else {
            text.resize(kMostRead);
            size_t got = 0;
            while (got < text.size()) {
                const ssize_t n = read(fd, &text[got], text.size() - got);
                if (n < 0 && errno == EINTR) continue;
                if (n < 0) {
                    why = std::strerror(errno);
                    break;
                }
                if (n == 0) break;
                got += size_t(n);
            }
            text.resize(got);
        }
        close(fd);
    } else {
        why = std::strerror(err);
    }
    if (why) {
        // Defaults written over it at exit would lose what the player has: it is left alone.
        SettingsRead unread;
        unread.unreadable = true;
        std::fprintf(stderr, "pomelane: cannot read %s: %s; it is kept as it is and the settings are not saved\n",
                     plat::Printable(path).c_str(), why);
        return unread;
    }
    const SettingsRead read = ParseSettings(text);
    if (read.numbers < 2)
        std::fprintf(stderr, "pomelane: %s holds %s of its two numbers; %s\n", path,
                     read.numbers == 1 ? "only one" : "neither",
                     read.numbers == 1 ? "the music setting starts at 0" : "starting with both settings 0");
    return read;
}

bool WriteSettings(const char* path, const Settings& settings) {
    char text[8];
    std::snprintf(text, sizeof text, "%d %d\n", settings.FullScreenFlg != 0, settings.PlayMusicFlg != 0);
    return plat::WriteFileAtomically(path, text);
}
