// Translation catalogs as the asset builder reads them: the ones the build compiled into the
// asset tree (ROOT/locale/<lang>/LC_MESSAGES/pomelane.mo, from po/<lang>.po), read by the same
// reader as the game's, so a new language is one more po/<lang>.po and nothing else.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

namespace assetgen {

struct Catalog {
    std::string lang;                                      // "en" for locale/en
    std::unordered_map<std::string, std::string> strings;  // original -> translation
};

// Every catalog under ROOT/locale, in the order of their languages. None when there is no
// locale folder; a catalog that cannot be read is skipped after saying why on stderr.
std::vector<Catalog> LoadCatalogs(const std::string& root);

}  // namespace assetgen
