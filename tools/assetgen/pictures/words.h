// The words the sheets bake in, and their translation. Every baked text is written as
// N_("...") so that xgettext (--keyword=N_) finds it, and passes through a Words to be drawn.
#pragma once

#include <set>
#include <string>

#include "catalog.h"

#define N_(text) text

namespace assetgen::pic {

struct Words {
    const Catalog* catalog = nullptr;  // none: the original Japanese
    mutable int asked = 0;             // texts looked up so far: a sheet that asks none has no words
    mutable std::set<std::string> missing;  // texts the catalog lacks, drawn as they are

    bool translating() const { return catalog != nullptr; }
    // The text in the catalog's language, or as it stands when there is no catalog or no entry.
    std::string operator()(const std::string& text) const;
};

}  // namespace assetgen::pic
