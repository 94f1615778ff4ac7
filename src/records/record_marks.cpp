/*
 * Draws the records' marks from the records sheet on the stage select screen, the stage finish and
 * the score table, and measures how far the sheet's captions are inked. LoadRecordMarks fills
 * recordMarks; until then, and after ReleaseRecordMarks, every sheet sprite is skipped by Spr. The
 * draw functions expect an open sprite batch.
 */
#include "records/record_marks.h"

#include <algorithm>

#include "app/app_state.h"
#include "gfx/gfx.h"
#include "platform/video/sprite.h"
#include "records/records_screen.h"
#include "records/records_store.h"
#include "records/replay_session.h"
#include "round/round_state.h"
#include "stages/stage_list.h"
#include "title/title_state.h"

using plat::Rect;
using plat::Vec2;

RecordMarks recordMarks;

namespace {

// Skips the draw when there is no sprite batch or texture; scale is applied to both axes alike.
void Spr(plat::Texture* tex, const Rect& r, float x, float y, uint32_t color, float scale = 1) {
    if (!app.lpSprite || !tex) return;
    const Vec2 at(x, y), s(scale, scale);
    app.lpSprite->Draw(tex, &r, &s, nullptr, 0, &at, color);
}

}  // namespace

void LoadRecordMarks() {
    ReleaseText(&recordMarks.lpRecords);
    LoadText(&recordMarks.lpRecords, "bitmap/Records.bmp", 512, 256, 0xFFFF00FF);
    // The widths are measured once per load, from the sheet's own pixels.
    recordMarks.HeadingInk = InkWidth(recordMarks.lpRecords, records_sheet::kHeading);
    recordMarks.RaceInk = InkWidth(recordMarks.lpRecords, records_sheet::kRace);
}

void ReleaseRecordMarks() { ReleaseText(&recordMarks.lpRecords); }

Rect SheetRect(const long r[4]) { return Rect{r[0], r[1], r[2], r[3]}; }

float InkWidth(const plat::Texture* tex, const long r[4]) {
    const float whole = float(r[2] - r[0]);
    if (!tex || tex->argb.empty()) return whole;
    // Columns are scanned right to left in texels (sheet pixels times tex->scale), stopping at the
    // first with any nonzero alpha. Example: r = {10, 0, 60, 20}, scale 2, last inked texel column
    // 79 gives 80 / 2 - 10 = 30. The right and bottom edges are clamped to the texture.
    const int s = tex->scale, w = tex->TexelWidth();
    const int top = int(r[1]) * s, bottom = std::min(int(r[3]) * s, tex->TexelHeight());
    for (int x = std::min(int(r[2]) * s, w) - 1; x >= int(r[0]) * s; --x)
        for (int y = top; y < bottom; ++y)
            if (tex->argb[size_t(y) * size_t(w) + size_t(x)] >> 24) return float(x + 1) / float(s) - float(r[0]);
    // A wholly clear cell measures 0.
    return 0;
}

void DrawFace(int no, float x, float y, uint32_t color, float scale) {
    // Only faces 0 to 3 are on the title sheet, 36 pixels apart.
    if (no < 0 || no > 3) return;
    Spr(title.lpText, Rect{771 + 36 * no, 318, 804 + 36 * no, 351}, x, y, color, scale);
}

void DrawNumber(plat::Font* font, const std::string& text, long x, long y, uint32_t color) {
    if (font) font->DrawText(text, Rect{x, y, x + 300, y + 60}, plat::DT_NOCLIP, color);
}

void DrawStageSelectRecord(int stage, float x, float y, uint32_t color) {
    if (stage < 0 || stage >= StageCount()) return;
    const RecordEntry& e = recordsStore.Table.Stage(StageRecordKey(stage));
    Spr(recordMarks.lpRecords, SheetRect(records_sheet::kBest), x, y, color, 0.8f);
    if (!e.set) {
        Spr(recordMarks.lpRecords, SheetRect(records_sheet::kNone), x + 140, y, color, 0.8f);
        return;
    }
    DrawFace(e.No, x + 140, y + 1, color);
    // Keeps the color's alpha and draws the digits yellow.
    DrawNumber(app.lpFont1, std::to_string(e.Dasu), long(x + 182), long(y + 2), (color & 0xFF000000) | 0xFFFF00);
}

void DrawNewRecordCaption(int clearAlpha) {
    if (!BeatsStageRecord(game.PlayerNo)) return;
    // The alpha is clamped to 0 to 255 before it is shifted into the top byte.
    const int a = clearAlpha < 0 ? 0 : clearAlpha > 255 ? 255 : clearAlpha;
    Spr(recordMarks.lpRecords, SheetRect(records_sheet::kNewRecord), 170, 276, uint32_t(a) << 24 | 0xFFFFFF);
}

void DrawMissionRecordLine(uint32_t color) {
    const RecordEntry& e = recordsStore.Table.Mission(CourseRecordKey(game.StageNo));
    // Shown only in mission play (SelectStageType 1) and once the course has a mission record.
    if (game.SelectStageType != 1 || !e.set) return;
    Spr(recordMarks.lpRecords, SheetRect(records_sheet::kMission), 24, 447, color, 0.6f);
    DrawNumber(app.lpFont2, std::to_string(e.Dasu), 170, 449, (color & 0xFF000000) | 0xFFFF00);
    if (replaySession.SetMissionRecord)
        Spr(recordMarks.lpRecords, SheetRect(records_sheet::kNewRecord), 220, 440, color, 0.6f);
}
