// Translation catalogs as the asset builder reads them: the text of a gettext .po file, taken
// at build time so that a new language is one more po/<lang>.po and nothing else.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace assetgen {

struct Catalog {
    std::string lang;                            // the file's stem: "en" for po/en.po
    std::map<std::string, std::string> strings;  // msgid -> msgstr, translated entries only
};

// Reads .po text: msgid/msgstr pairs with C escapes and strings continued over several lines.
// The header, untranslated entries, fuzzy entries and plural forms are left out. False (with a
// message naming the line) on text that is not a catalog.
bool ParseCatalog(const std::string& text, Catalog& out, std::string& error);

// Every po/*.po in the folder, in the order of their names. A missing folder gives none; a file
// that cannot be read or parsed is skipped after saying why on stderr.
std::vector<Catalog> LoadCatalogs(const std::string& folder);

}  // namespace assetgen
