// The pictures a stage description names (its name plate, its intro title), cut from a sheet.
#pragma once

#include "platform/video/sprite.h"
#include "stages/stage_description.h"

// The texture holding PICTURE, or null when the sheet is not one the game has loaded (the
// caller then letters the stage's name instead).
plat::Texture* StageSheet(const SheetPicture& picture);
