/*
 * Letters every sheet again for each catalog and logs how its translated texts were fitted. For
 * each catalog it opens the script's faces, marks the catalog's translations, builds each sheet
 * through a catalog-bound Words and hands it to the writer. Each translated fitting is paired with
 * the original's fitting at the same index to make one row of lettering.txt. A font failure
 * returns false at once.
 */
#include "pictures/translated_sheets.h"

#include <cstdio>
#include <fstream>

#include "pictures/text.h"

namespace assetgen::pic {

bool WriteTranslatedSheets(const std::string& root, const std::vector<Catalog>& catalogs,
                           const std::vector<SheetBuilder>& sheets, const std::vector<std::vector<Fitting>>& originalFits,
                           const SheetWriter& write) {
    if (catalogs.empty()) return true;
    for (const Catalog& catalog : catalogs) {
        if (!OpenFonts(ScriptOf(catalog.lang))) return false;
        Words words;
        words.catalog = &catalog;
        std::set<std::string> translations;
        for (const auto& [id, text] : catalog.strings) translations.insert(text);
        SetTranslations(std::move(translations));
        std::ofstream fit(std::filesystem::path(root) / "locale" / catalog.lang / "lettering.txt");
        fit << "# sheet\tsize of the original\tsize drawn\tnarrowed to\tevery letter in the face\ttext\n";
        // Drops fittings left by earlier drawing, so the first sheet's take holds only its own
        // texts.
        TakeFittings();
        for (size_t i = 0; i < sheets.size(); ++i) {
            const Sheet sheet = sheets[i](words);
            const std::filesystem::path file(sheet.file);
            // For "bitmap/GameText.bmp" and "de": root/bitmap/de/GameText.bmp, named
            // "de-GameText".
            write(sheet, std::filesystem::path(root) / file.parent_path() / catalog.lang / file.filename(),
                  catalog.lang + "-" + file.stem().string());
            // The same code draws the same texts in the same order in every language.
            const std::vector<Fitting> fits = TakeFittings();
            for (size_t k = 0; k < fits.size(); ++k) {
                if (!fits[k].translation) continue;
                // 0 where the original drew fewer sheets or texts.
                const float original = i < originalFits.size() && k < originalFits[i].size() ? originalFits[i][k].used : 0;
                std::string text = fits[k].text;
                // Newlines become a literal \n so each row stays one line.
                for (size_t at; (at = text.find('\n')) != std::string::npos;) text.replace(at, 1, "\\n");
                fit << file.filename().string() << '\t' << original << '\t' << fits[k].used << '\t' << fits[k].narrowed
                    << '\t' << (fits[k].covered ? "yes" : "no") << '\t' << text << '\n';
            }
        }
        // Each text is reported once, after all the sheets.
        for (const std::string& text : words.missing)
            std::fprintf(stderr, "pomelane-assets: po/%s.po has no translation of \"%s\"; drawn as it stands\n",
                         catalog.lang.c_str(), text.c_str());
    }
    // Later drawing sets every text in the original faces again.
    SetTranslations({});
    return true;
}

}  // namespace assetgen::pic
