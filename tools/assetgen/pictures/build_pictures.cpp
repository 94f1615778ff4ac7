// Writes every bitmap the game names into ROOT/bitmap, and the textures the meshes name into
// ROOT/XFile/tex; then each of them, by the same drawing code, at the higher resolutions a
// large picture shows them at: DIR/NAME.bmp is drawn again as DIR/2x/NAME.webp. Each
// language's words go to bitmap/<lang>/NAME.webp and bitmap/<lang>/2x/NAME.webp, holding only
// what differs from the original at that scale. With
// POMELANE_CONTACT_SHEETS=DIR in the environment it also writes a contact sheet per original
// bitmap (DIR/<name>.png) for checking by eye; with POMELANE_WHOLE_SHEETS=DIR every sheet
// whole as drawn, each language's too, at each scale (DIR/2x/<lang>-<name>.png), for checking
// what the game composes.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <thread>

#include "assetgen.h"
#include "platform/video/image_file.h"
#include "platform/video/sheet_sets.h"
#include "pictures/course2_sheets.h"
#include "pictures/sheet.h"
#include "pictures/text.h"
#include "pictures/translated_sheets.h"
#include "pictures/write_queue.h"

namespace assetgen {

namespace fs = std::filesystem;
using namespace pic;

namespace {

bool WritePicture(const std::string& path, const Image& im) {
    std::vector<uint32_t> argb(im.px.size());
    for (size_t i = 0; i < argb.size(); ++i)
        argb[i] = 0xFF000000u | (uint32_t(im.px[i].r) << 16) | (uint32_t(im.px[i].g) << 8) | im.px[i].b;
    if (plat::SavePng(path.c_str(), argb.data(), im.w, im.h)) return true;
    std::fprintf(stderr, "pomelane-assets: cannot write %s\n", path.c_str());
    return false;
}

// Every bitmap the game names, in the order they are written.
std::vector<SheetBuilder> Builders() {
    auto plain = [](Sheet (*f)()) { return SheetBuilder([f](const Words&) { return f(); }); };
    std::vector<SheetBuilder> builders = {
        plain(BuildWhite), plain(BuildLensSheet), BuildSelectSheet, BuildGameTextSheet, plain(BuildSellBox),
        plain(BuildGlowBall), [](const Words& w) { return BuildModeBoard(w, 0); },
        [](const Words& w) { return BuildModeBoard(w, 1); }, plain(BuildGaugeSheet), BuildViewfinder,
        plain(BuildFlare), plain(BuildSmokeSheet), BuildDentNotice, plain(BuildCanShadow),
    };
    for (int i = 0; i < CanLabelCount(); ++i) builders.push_back([i](const Words&) { return BuildCanLabel(i); });
    for (int c = 0; c < 4; ++c) builders.push_back([c](const Words& w) { return BuildCutIn(w, c); });
    builders.push_back(BuildScoreSheet);
    builders.push_back(plain(BuildIrisMask));
    builders.push_back(BuildLogo);
    builders.push_back(BuildCreditSheet);
    builders.push_back(BuildRecordsSheet);
    builders.push_back(BuildCourse2bSheet);
    builders.push_back(BuildOptionSheet);
    builders.push_back(plain(BuildPadSheet));
    builders.push_back(plain(BuildPlayerStagePreview));
    for (const SheetBuilder& b : CourseTwoSheets()) builders.push_back(b);
    return builders;
}

}  // namespace

bool BuildPictures(const std::string& root) {
    std::error_code err;
    fs::create_directories(fs::path(root) / "bitmap", err);
    if (err) {
        std::fprintf(stderr, "pomelane-assets: cannot create %s/bitmap: %s\n", root.c_str(), err.message().c_str());
        return false;
    }
    const char* contactDir = std::getenv("POMELANE_CONTACT_SHEETS");
    if (contactDir) fs::create_directories(contactDir, err);
    const char* wholeDir = std::getenv("POMELANE_WHOLE_SHEETS");

    bool ok = true;
    // Each drawn picture in memory only while it is needed: by its own write and, for an
    // original, by the writes of its languages' words at the same scale.
    std::map<std::string, std::shared_ptr<const Image>> originals;  // at the scale being drawn, by sheet file
    WriteQueue queue(int(std::max(1u, std::thread::hardware_concurrency())));
    auto write = [&](const Sheet& sheet, const fs::path& path, const std::string& contactName) {
        const auto flat = std::make_shared<const Image>(Flatten(sheet.canvas, sheet.key));
        const int scale = sheet.canvas.scale;
        const bool original = path == fs::path(root) / sheet.file;
        if (original) originals[sheet.file] = flat;
        if (contactDir && scale == 1)
            WritePicture((fs::path(contactDir) / contactName).string() + ".png", ContactSheet(sheet, *flat));
        if (wholeDir) {
            const fs::path whole = fs::path(wholeDir) / plat::ScaledSheetFolder(scale) / (contactName + ".png");
            fs::create_directories(whole.parent_path(), err);
            WritePicture(whole.string(), *flat);
        }
        fs::path file = path;
        if (scale > 1) file = path.parent_path() / plat::ScaledSheetFolder(scale) / path.filename();
        fs::create_directories(file.parent_path(), err);
        if (original && scale == 1) {
            ok = WriteBmp(path.string(), *flat) && ok;
            return;
        }
        // Older trees held whole BMP copies of each language's sheets and PNG higher sets:
        // gone, so that a rebuilt tree (and the package made from it) keeps no stale copy.
        if (!original) fs::remove(file, err);
        fs::remove(fs::path(file).replace_extension(".png"), err);
        file.replace_extension(".webp");
        auto base = originals.find(sheet.file);
        if (original || base == originals.end())
            queue.Add([flat, file] { return WriteWebp(file.string(), *flat); });
        else
            queue.Add([flat, base = base->second, file] { return WriteWebpDifference(file.string(), *flat, *base); });
    };
    const std::vector<SheetBuilder> builders = Builders();
    const std::vector<Catalog> catalogs = LoadCatalogs(root);
    for (int scale : plat::kSheetScales) {
        SetDrawingScale(scale);
        originals.clear();
        if (!OpenFonts()) return false;
        // The originals, noting which sheets carry words and how their words were fitted.
        std::vector<SheetBuilder> lettered;
        std::vector<std::vector<Fitting>> originalFits;
        TakeFittings();
        for (const SheetBuilder& build : builders) {
            const Words original;
            const Sheet sheet = build(original);
            write(sheet, fs::path(root) / sheet.file, fs::path(sheet.file).stem().string());
            std::vector<Fitting> fits = TakeFittings();
            if (original.asked) {
                lettered.push_back(build);
                originalFits.push_back(std::move(fits));
            }
        }
        for (const Sheet& texture : BuildMeshTextures())
            write(texture, fs::path(root) / texture.file, fs::path(texture.file).stem().string());
        ok = WriteTranslatedSheets(root, catalogs, lettered, originalFits, write) && ok;
    }
    ok = queue.Finish() && ok;
    SetDrawingScale(1);
    CloseFonts();
    return ok;
}

}  // namespace assetgen
