/*
 * Translates a baked text through the catalog, counting each lookup even without a catalog and
 * recording untranslated texts.
 */
#include "pictures/words.h"

namespace assetgen::pic {

std::string Words::operator()(const std::string& text) const {
    ++asked;
    if (!catalog) return text;
    const auto it = catalog->strings.find(text);
    if (it != catalog->strings.end()) return it->second;
    missing.insert(text);
    return text;
}

}  // namespace assetgen::pic
