#include "pictures/translated_sheets.h"

#include <cstdio>

#include "pictures/text.h"

namespace assetgen::pic {

bool WriteTranslatedSheets(const std::string& root, const std::vector<Catalog>& catalogs,
                           const std::vector<SheetBuilder>& sheets, const SheetWriter& write) {
    if (catalogs.empty()) return true;
    // Every catalog so far writes in Latin letters; a script of another kind would choose its
    // faces here.
    if (!OpenFonts(Script::Latin)) return false;
    for (const Catalog& catalog : catalogs) {
        Words words;
        words.catalog = &catalog;
        std::set<std::string> translations;
        for (const auto& [id, text] : catalog.strings) translations.insert(text);
        SetTranslations(std::move(translations));
        for (const SheetBuilder& build : sheets) {
            const Sheet sheet = build(words);
            const std::filesystem::path file(sheet.file);
            write(sheet, std::filesystem::path(root) / file.parent_path() / catalog.lang / file.filename(),
                  catalog.lang + "-" + file.stem().string());
        }
        for (const std::string& text : words.missing)
            std::fprintf(stderr, "pomelane-assets: po/%s.po has no translation of \"%s\"; drawn as it stands\n",
                         catalog.lang.c_str(), text.c_str());
    }
    SetTranslations({});
    return true;
}

}  // namespace assetgen::pic
