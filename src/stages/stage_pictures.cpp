#include "stages/stage_pictures.h"

#include "gfx/gfx.h"
#include "round/round_state.h"

StageSheetsState stageSheets;

namespace {

const char* const kGameTextSheet = "bitmap/GameText.bmp";

}  // namespace

plat::Texture* StageSheet(const SheetPicture& picture) {
    if (picture.Sheet.empty()) return nullptr;
    // The first course's plates and titles live on the game-text sheet, loaded by the title and
    // kept into the round.
    if (picture.Sheet == kGameTextSheet) return game.lpGameText;
    auto at = stageSheets.Loaded.find(picture.Sheet);
    if (at != stageSheets.Loaded.end()) return at->second;
    plat::Texture* tex = nullptr;
    LoadText(&tex, picture.Sheet.c_str(), 0, 0, 0xFFFF00FF);
    stageSheets.Loaded[picture.Sheet] = tex;
    return tex;
}

void ReleaseStageSheets() {
    for (auto& [path, tex] : stageSheets.Loaded) ReleaseText(&tex);
    stageSheets = StageSheetsState{};
}
