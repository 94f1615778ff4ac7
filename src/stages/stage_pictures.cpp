#include "stages/stage_pictures.h"

#include "round/round_state.h"

plat::Texture* StageSheet(const SheetPicture& picture) {
    // The built-in stages' plates and titles live on the game-text sheet, loaded by the title
    // and kept into the round.
    if (picture.Sheet == "bitmap/GameText.bmp") return game.lpGameText;
    return nullptr;
}
