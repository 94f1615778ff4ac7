// The sheets that carry words, lettered once more for each translation catalog: the same size,
// key and rectangles as the original, written to bitmap/<lang>/ beside it.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "catalog.h"
#include "pictures/sheet.h"
#include "pictures/text.h"

namespace assetgen::pic {

using SheetBuilder = std::function<Sheet(const Words&)>;
// Writes a sheet to a path, with the name its contact sheet takes.
using SheetWriter = std::function<void(const Sheet&, const std::filesystem::path&, const std::string&)>;

// Builds every sheet for every catalog in its script's faces and writes it as bitmap/<lang>/NAME.bmp.
// A text a catalog lacks is drawn as it stands, after a warning. Beside each catalog,
// locale/<lang>/lettering.txt tells how each translated text was fitted, against the size the
// original's text had in the same place (originalFits: each sheet's texts as the original drew
// them, in drawing order). False (after saying why on stderr) when the faces cannot be opened.
bool WriteTranslatedSheets(const std::string& root, const std::vector<Catalog>& catalogs,
                           const std::vector<SheetBuilder>& sheets, const std::vector<std::vector<Fitting>>& originalFits,
                           const SheetWriter& write);

}  // namespace assetgen::pic
