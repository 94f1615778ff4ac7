/*
 * Collects the folders under ROOT/locale, sorts them, and reads each one's LC_MESSAGES/pomelane.mo
 * with the game's reader into a Catalog named after its folder.
 */
#include "catalog.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "platform/system/translate.h"

namespace assetgen {

std::vector<Catalog> LoadCatalogs(const std::string& root) {
    namespace fs = std::filesystem;
    std::vector<fs::path> langs;
    std::error_code err;
    // An error opening or advancing the scan just ends it, so a missing locale folder gives an
    // empty list.
    for (fs::directory_iterator it(fs::path(root) / "locale", err), end; !err && it != end; it.increment(err))
        if (it->is_directory()) langs.push_back(it->path());
    std::sort(langs.begin(), langs.end());
    std::vector<Catalog> catalogs;
    for (const fs::path& lang : langs) {
        const fs::path file = lang / "LC_MESSAGES" / "pomelane.mo";
        // A language folder with no compiled catalog is skipped without a message.
        if (!fs::exists(file, err)) continue;
        Catalog c;
        c.lang = lang.filename().string();
        std::string error;
        if (!plat::ReadMoFile(file.string(), &c.strings, &error)) {
            std::fprintf(stderr, "pomelane-assets: skipping %s\n", error.c_str());
            continue;
        }
        catalogs.push_back(std::move(c));
    }
    return catalogs;
}

}  // namespace assetgen
