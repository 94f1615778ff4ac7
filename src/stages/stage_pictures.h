// The pictures a stage description names (its name plate, its intro title), cut from a sheet.
// Sheets other than the game-text sheet are read when first drawn and let go with the screen
// that drew them (ReleaseStageSheets, from StartEnd and GameEnd).
#pragma once

#include <map>
#include <string>

#include "platform/video/sprite.h"
#include "platform/video/texture.h"
#include "stages/stage_description.h"

struct StageSheetsState {
    std::map<std::string, plat::Texture*> Loaded;  // by path; null: tried and unreadable
};
extern StageSheetsState stageSheets;

// The texture holding PICTURE, or null when it names no sheet or the sheet cannot be read
// (the caller then letters the stage's name instead).
plat::Texture* StageSheet(const SheetPicture& picture);
void ReleaseStageSheets();
