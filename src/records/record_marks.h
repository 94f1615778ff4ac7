// The records' pictures on the game's screens: the sheet bitmap/Records.bmp (kept for the
// whole run, like the sky), the record on the stage select screen, "New record!" on the stage
// finish and the mission record on the score table.
#pragma once

#include <cstdint>
#include <string>

#include "platform/video/font.h"
#include "platform/video/texture.h"

struct RecordMarks {
    plat::Texture* lpRecords = nullptr;
    // How far the records heading and the race caption's words reach into their cells, in
    // sheet pixels: the words are as long as the language makes them, and the control drawn
    // before the caption's is as the player has it.
    float HeadingInk = 0, RaceInk = 0;
};
extern RecordMarks recordMarks;

void LoadRecordMarks();
void ReleaseRecordMarks();

plat::Rect SheetRect(const long r[4]);
// The width of what is drawn in r of the texture, from r's left edge to its last column that
// is not wholly clear, in sheet pixels; r's width when the pixels are not at hand.
float InkWidth(const plat::Texture* tex, const long r[4]);
// A character's face from the title sheet, 33 x 33 at scale 1.
void DrawFace(int no, float x, float y, uint32_t color, float scale = 1);
void DrawNumber(plat::Font* font, const std::string& text, long x, long y, uint32_t color);

// Stage select: the shown stage's record (or none), inside the title's sprite batch.
void DrawStageSelectRecord(int stage, float x, float y, uint32_t color);
// Stage finish: "New record!" under the clear text while the holing-out player beats the
// stage's record; inside the finish display's sprite batch.
void DrawNewRecordCaption(int clearAlpha);
// Score table: the mission record, marked when this round set it; inside its sprite batch.
void DrawMissionRecordLine(uint32_t color);
