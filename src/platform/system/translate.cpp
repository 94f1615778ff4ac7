// The language is chosen from the variables alone and the catalog read by our own small .mo
// reader: glibc's gettext needs setlocale to succeed, and on most machines the player's
// locale (en_US.UTF-8, de_DE.UTF-8...) is not installed, so it would show no translation.
#include "platform/system/translate.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/system/paths.h"

#ifndef POMELANE_LOCALEDIR
// Searched last by FindCatalog, after the current folder's locale and the one beside the
// executable; a build may define its own.
#define POMELANE_LOCALEDIR "/usr/local/share/locale"
#endif

namespace plat {

// The one language in use, read by Translate and LocalizedPicturePath; only ResetLanguage and
// LoadCatalog replace its contents.
LanguageState language;

namespace {

// Joined after a locale folder and a language code, as in locale/de/LC_MESSAGES/pomelane.mo.
constexpr const char* kDomainFile = "LC_MESSAGES/pomelane.mo";

bool FileExists(const std::string& path) {
    // stat follows links; a directory or a missing path counts as absent.
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    // An unset and a set-but-empty variable both read as "", which ChooseLanguage skips alike.
    return v ? v : "";
}

// "de_DE.UTF-8@euro" -> "de_DE".
std::string StripCodeset(const std::string& locale) {
    // With neither '.' nor '@' the find gives npos and the whole string is kept.
    return locale.substr(0, locale.find_first_of(".@"));
}

bool IsOriginal(const std::string& locale) {
    const std::string name = StripCodeset(locale);
    // "ja_JP.UTF-8" strips to "ja_JP" and matches by its prefix; these names mean the texts as
    // written, with no catalog at all.
    return name == "C" || name == "POSIX" || name == "ja" || name.rfind("ja_", 0) == 0;
}

// The catalog for one locale name: "pt_BR" first, then "pt"; "" when neither has one.
std::string CatalogFor(const std::string& locale, const std::function<bool(const std::string&)>& hasCatalog) {
    const std::string full = StripCodeset(locale);
    if (!full.empty() && hasCatalog(full)) return full;
    // "pt_BR" gives "pt"; for "de" the language equals full and is not asked about twice.
    const std::string lang = full.substr(0, full.find('_'));
    if (!lang.empty() && lang != full && hasCatalog(lang)) return lang;
    return "";
}

uint32_t Word(const std::vector<char>& d, size_t at, bool swap) {
    uint32_t w;
    // memcpy because the offset need not be aligned; callers check that at + 4 lies inside d
    // first.
    std::memcpy(&w, d.data() + at, 4);
    return swap ? __builtin_bswap32(w) : w;
}

// The printf conversions of a text, in order ("%d", "%5.2f"...); "%%" is not one.
std::string Conversions(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') continue;
        if (i + 1 < text.size() && text[i + 1] == '%') {
            ++i;
            continue;
        }
        // The conversion runs to the first conversion letter, so flags, width and precision are
        // kept: "%d of %5.2f%%" gives "%d %5.2f ".
        const size_t end = text.find_first_of("diouxXeEfFgGaAcspn", i + 1);
        out += text.substr(i, end == std::string::npos ? std::string::npos : end - i + 1) + " ";
        // A '%' with no letter after it takes the rest of the text and ends the scan.
        if (end == std::string::npos) break;
        i = end;
    }
    return out;
}

}  // namespace

LocaleVariables ReadLocaleVariables() {
    return LocaleVariables{Env("LANGUAGE"), Env("LC_ALL"), Env("LC_MESSAGES"), Env("LANG")};
}

std::string ChooseLanguage(const LocaleVariables& vars, const std::function<bool(const std::string&)>& hasCatalog) {
    // LANGUAGE: the first entry that is the original or has a catalog wins.
    bool asked = false;
    size_t start = 0;
    // <= so that the entry after the last ':' is still read; an empty LANGUAGE yields one empty
    // entry and leaves asked false.
    while (start <= vars.language.size()) {
        size_t end = vars.language.find(':', start);
        if (end == std::string::npos) end = vars.language.size();
        const std::string entry = vars.language.substr(start, end - start);
        start = end + 1;
        // Empty entries from "::" or a trailing ':' are skipped and do not count as asked.
        if (entry.empty()) continue;
        asked = true;
        if (IsOriginal(entry)) return "";
        const std::string code = CatalogFor(entry, hasCatalog);
        if (!code.empty()) return code;
    }
    // LANGUAGE named languages but none was the original or had a catalog; the variables below are
    // then not consulted.
    if (asked) return "en";
    // Only the first non-empty one decides: LC_ALL=C gives the original texts even when
    // LANG=de_DE.UTF-8 has a catalog.
    for (const std::string* v : {&vars.lcAll, &vars.lcMessages, &vars.lang}) {
        if (v->empty()) continue;
        if (IsOriginal(*v)) return "";
        const std::string code = CatalogFor(*v, hasCatalog);
        // A locale that is set but has no catalog, such as LANG=sv_SE.UTF-8 with no sv catalog,
        // shows English rather than Japanese.
        return code.empty() ? "en" : code;
    }
    // Nothing set anywhere: the original texts.
    return "";
}

namespace {

std::vector<std::string> CatalogDirs(const std::string& exeDir) {
    // Relative, so it is looked up in the current working directory; the list's order is the
    // search order, first hit wins.
    std::vector<std::string> dirs{"locale"};
    if (!exeDir.empty()) dirs.push_back(exeDir + "/../share/locale");
    dirs.push_back(POMELANE_LOCALEDIR);
    return dirs;
}

// Names in themselves, in the order the language row lists them.
const struct { const char* code; const char* name; } kNativeNames[] = {
    {"ja", "日本語"},   {"en", "English"},  {"de", "Deutsch"}, {"fr", "Français"},
    {"es", "Español"}, {"it", "Italiano"}, {"pt_BR", "Português (Brasil)"}, {"pl", "Polski"},
    {"ru", "Русский"}, {"zh_CN", "简体中文"},
};

}  // namespace

std::string FindCatalog(const std::string& code, const std::string& exeDir) {
    for (const std::string& dir : CatalogDirs(exeDir)) {
        const std::string path = dir + "/" + code + "/" + kDomainFile;
        // Only a regular file counts; the first folder holding one wins, so a catalog in the
        // current folder hides an installed one.
        if (FileExists(path)) return path;
    }
    return "";
}

bool ReadMoFile(const std::string& path, std::unordered_map<std::string, std::string>* texts, std::string* error) {
    // Not blocking: a FIFO in the catalog's place must not hang the start.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        *error = "cannot open " + path + ": " + std::strerror(errno);
        return false;
    }
    struct stat st {};
    // Checked on the opened descriptor, so the file measured is the one read.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        *error = path + " is not a regular file";
        return false;
    }
    // Sized before anything is allocated; reading stops at the bound should the file grow.
    if (uint64_t(st.st_size) > kCatalogMostBytes) {
        close(fd);
        *error = path + " is larger than " + std::to_string(kCatalogMostBytes) + " bytes";
        return false;
    }
    // st_size was bounded by kCatalogMostBytes above, so this allocation is at most that.
    std::vector<char> d(size_t(st.st_size));
    size_t got = 0;
    while (got < d.size()) {
        const ssize_t n = read(fd, d.data() + got, d.size() - got);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        // End of file or an error ends reading; a file that shrank leaves got below the size, and
        // d is cut to what arrived.
        if (n <= 0) break;
        got += size_t(n);
    }
    close(fd);
    d.resize(got);
    // The fixed header is 28 bytes and holds every header word read below.
    if (d.size() < 28) {
        *error = path + " is too short to be a catalog";
        return false;
    }
    uint32_t magic;
    std::memcpy(&magic, d.data(), 4);
    // The magic in the other byte order marks a catalog written with the opposite endianness;
    // every later word is then byte-swapped.
    const bool swap = magic == 0xde120495u;
    if (!swap && magic != 0x950412deu) {
        *error = path + " is not a compiled catalog";
        return false;
    }
    // uint64_t so that count * 8 and the offset sums cannot wrap: each operand is at most 2^32 -
    // 1.
    const uint64_t count = Word(d, 8, swap), originals = Word(d, 12, swap), translations = Word(d, 16, swap);
    // A revision with a non-zero upper half is a format this reader does not know.
    if (Word(d, 4, swap) >> 16 != 0 || originals + count * 8 > d.size() || translations + count * 8 > d.size()) {
        *error = path + " is damaged (its tables lie outside the file)";
        return false;
    }
    // Checked once the tables are known to fit, before any text is copied.
    if (count > kCatalogMostTexts) {
        *error = path + " holds more than " + std::to_string(kCatalogMostTexts) + " texts";
        return false;
    }
    std::unordered_map<std::string, std::string> read;
    for (uint64_t i = 0; i < count; ++i) {
        // Each table entry is 8 bytes: a text's length, then its offset in the file.
        const uint64_t olen = Word(d, originals + i * 8, swap), opos = Word(d, originals + i * 8 + 4, swap);
        const uint64_t tlen = Word(d, translations + i * 8, swap), tpos = Word(d, translations + i * 8 + 4, swap);
        if (olen > kCatalogMostTextBytes || tlen > kCatalogMostTextBytes) {
            *error = path + " holds a text longer than " + std::to_string(kCatalogMostTextBytes) + " bytes";
            return false;
        }
        // >= rather than >, so at least the byte after the text (its terminating NUL) lies inside
        // the file too.
        if (opos + olen >= d.size() || tpos + tlen >= d.size()) {
            *error = path + " is damaged (a text lies outside the file)";
            return false;
        }
        // A plural entry holds its forms NUL-separated: the first form is the text.
        const std::string original(d.data() + opos, strnlen(d.data() + opos, olen));
        const std::string translation(d.data() + tpos, strnlen(d.data() + tpos, tlen));
        if (original.empty()) continue;  // the header
        // A text used as a printf format keeps its original unless the conversions agree.
        if (Conversions(original) != Conversions(translation)) continue;
        // A text listed twice keeps its later translation. Only a catalog read to the end replaces
        // *texts; every failure above leaves it as it was.
        read[original] = translation;
    }
    *texts = std::move(read);
    return true;
}

namespace {

// Reads code's catalog into the language; false (after one line on stderr) when it cannot.
bool LoadCatalog(const std::string& code, const std::string& file) {
    // An empty path is FindCatalog's answer when no folder holds the catalog.
    if (file.empty()) {
        std::fprintf(stderr, "pomelane: no catalog for language '%s' (%s); the texts stay in Japanese\n",
                     code.c_str(), kDomainFile);
        return false;
    }
    std::string error;
    // On failure language.texts is untouched and code stays as the caller left it; both callers
    // reset first, so Translate then returns the originals.
    if (!ReadMoFile(file, &language.texts, &error)) {
        std::fprintf(stderr, "pomelane: %s; the texts stay in Japanese\n", error.c_str());
        return false;
    }
    // Set only after a successful read, since a non-empty code is what makes Translate consult
    // texts.
    language.code = code;
    language.catalogFile = file;
    return true;
}

}  // namespace

void StartLanguage() {
    // Reset first so that a failed load below leaves the original texts, not a previous
    // language's.
    ResetLanguage();
    const std::string exeDir = ExecutableDir();
    // Each candidate ChooseLanguage asks about costs a file-system probe through every catalog
    // folder.
    const std::string code = ChooseLanguage(ReadLocaleVariables(), [&](const std::string& c) {
        return !FindCatalog(c, exeDir).empty();
    });
    // FindCatalog runs again for the chosen code, this time for the path itself.
    if (!code.empty()) LoadCatalog(code, FindCatalog(code, exeDir));
}

void ResetLanguage() { language = LanguageState{}; }


void ChooseLanguageSetting(const std::string& setting) {
    if (setting == "auto") {
        StartLanguage();
        return;
    }
    ResetLanguage();
    // "ja" is the original texts, so the reset alone suffices.
    if (setting == "ja") return;
    // A code whose catalog cannot be read falls back to what the environment chooses.
    if (!LoadCatalog(setting, FindCatalog(setting, ExecutableDir()))) StartLanguage();
}

std::vector<std::string> InstalledLanguages() {
    std::vector<std::string> found;
    for (const std::string& dir : CatalogDirs(ExecutableDir())) {
        std::error_code err;
        // The error_code overload gives an empty range for a missing or unreadable folder instead
        // of throwing.
        for (const auto& entry : std::filesystem::directory_iterator(dir, err)) {
            const std::string code = entry.path().filename().string();
            // A code found in an earlier folder is listed once, however many folders hold it.
            if (FileExists(entry.path().string() + "/" + kDomainFile) &&
                std::find(found.begin(), found.end(), code) == found.end())
                found.push_back(code);
        }
    }
    // Unknown codes all rank after the listed ones and tie, so the code decides among them: {"zz",
    // "de", "ab", "en"} sorts to en, de, ab, zz.
    auto rank = [](const std::string& code) {
        for (size_t i = 0; i < std::size(kNativeNames); ++i)
            if (code == kNativeNames[i].code) return i;
        return std::size(kNativeNames);
    };
    std::sort(found.begin(), found.end(), [&](const std::string& a, const std::string& b) {
        return rank(a) != rank(b) ? rank(a) < rank(b) : a < b;
    });
    return found;
}

bool LanguageInstalled(const std::string& code) {
    // Rescans every catalog folder on each call.
    const std::vector<std::string> all = InstalledLanguages();
    return std::find(all.begin(), all.end(), code) != all.end();
}

std::string NativeLanguageName(const std::string& code) {
    for (const auto& n : kNativeNames)
        if (code == n.code) return n.name;
    // An unknown code, such as "sv", is shown as the code itself.
    return code;
}

const char* Translate(const char* original) {
    if (language.code.empty() || !original) return original;
    const auto it = language.texts.find(original);
    // An empty translation counts as none. The pointer returned points into language.texts and
    // stays good only until the language is reset or reloaded.
    return it == language.texts.end() || it->second.empty() ? original : it->second.c_str();
}

std::string LocalizedPicturePath(const std::string& path) {
    if (language.code.empty()) return path;
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return path;
    const std::string dir = path.substr(0, slash);
    // Only pictures directly inside a folder named bitmap are localized; 7 is the length of
    // "/bitmap".
    if (dir != "bitmap" && (dir.size() < 7 || dir.compare(dir.size() - 7, 7, "/bitmap") != 0)) return path;
    const std::string name = path.substr(slash + 1);
    // "data/bitmap/title.bmp" with code "de" becomes "data/bitmap/de/title.webp"; a name without
    // '.' keeps all of it before ".webp".
    const std::string local = dir + "/" + language.code + "/" + name.substr(0, name.rfind('.')) + ".webp";
    // Without that file the original is used, so a language may localize only some sheets.
    return FileExists(local) ? local : path;
}

}  // namespace plat
