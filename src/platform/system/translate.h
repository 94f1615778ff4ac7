// The player's language: chosen once at start-up from the environment, texts looked up in
// that language's compiled catalog (pomelane.mo). The original Japanese texts are the keys;
// with no language chosen every text stays as it is.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

// Marks a player-visible text and translates it where it is used.
#define _(text) plat::Translate(text)
// Marks a text kept in a table; it is translated where it is drawn, with _().
#define N_(text) text

namespace plat {

struct LanguageState {
    std::string code;         // catalog language, e.g. "en"; "" = the original Japanese
    std::string catalogFile;  // the .mo the texts came from; "" when none was read
    std::unordered_map<std::string, std::string> texts;  // original -> translation
};

extern LanguageState language;

// The locale variables as the environment has them (an unset variable is "").
struct LocaleVariables {
    std::string language;  // LANGUAGE, a colon list
    std::string lcAll;     // LC_ALL
    std::string lcMessages;  // LC_MESSAGES
    std::string lang;      // LANG
};

LocaleVariables ReadLocaleVariables();

// The language to show: "" for the original Japanese (nothing set, C, POSIX, ja...), a
// language that hasCatalog accepts ("pt_BR" before "pt"), or else "en". LANGUAGE comes first,
// then the first of LC_ALL, LC_MESSAGES, LANG that is set; empty values are skipped.
std::string ChooseLanguage(const LocaleVariables& vars, const std::function<bool(const std::string&)>& hasCatalog);

// Where the catalog of code is looked for, in order: the asset tree (current folder), beside
// the executable (exeDir/../share/locale), then the installed locale folder.
std::string FindCatalog(const std::string& code, const std::string& exeDir);

// A catalog's bounds, far above the game's own (about 14 KB, 280 texts, the longest 210 bytes):
// anything larger is refused before its tables are read.
constexpr size_t kCatalogMostBytes = 1 << 20;
constexpr size_t kCatalogMostTexts = 4096;
constexpr size_t kCatalogMostTextBytes = 4096;

// Reads a compiled catalog into texts; false (with *error set) when it is missing, damaged,
// not a regular file or past the bounds above.
bool ReadMoFile(const std::string& path, std::unordered_map<std::string, std::string>* texts, std::string* error);

// Chooses the language from the environment and reads its catalog. A missing or damaged
// catalog leaves the original texts, with one line on stderr.
void StartLanguage();
// Back to the original texts.
void ResetLanguage();

// The player's choice: "auto" follows the environment (StartLanguage), "ja" the original
// texts, any other code that language's catalog. A catalog that cannot be read says so on
// stderr and leaves the environment's choice.
void ChooseLanguageSetting(const std::string& setting);
// The languages with a catalog in any of the folders FindCatalog looks in, each once: the
// known ones in a fixed order, then the others by code.
std::vector<std::string> InstalledLanguages();
bool LanguageInstalled(const std::string& code);
// The language's name in itself ("Deutsch", "日本語"); the code when the name is not known.
std::string NativeLanguageName(const std::string& code);

// The text in the chosen language; the original when there is none.
const char* Translate(const char* original);

// The language's words for a picture sheet: "bitmap/NAME.bmp" becomes "bitmap/<code>/NAME.webp"
// (only the pixels that differ from the original, see video/sheet_sets.h) when a language is
// chosen and that file exists; the path as it is otherwise.
std::string LocalizedPicturePath(const std::string& path);

}  // namespace plat
