#include "records/records_screen.h"

#include <algorithm>
#include <string>
#include <utility>

#include "app/app_state.h"
#include "app/render_init.h"
#include "audio/audio_state.h"
#include "audio/sounds.h"
#include "gfx/gfx.h"
#include "gfx/prompt_draw.h"
#include "platform/input/prompts.h"
#include "platform/video/device.h"
#include "platform/video/font.h"
#include "platform/video/sprite.h"
#include "records/ghost.h"
#include "records/record_marks.h"
#include "records/records_store.h"
#include "records/replay_session.h"
#include "round/round_state.h"
#include "stages/stage_list.h"
#include "stages/stage_pictures.h"
#include "platform/system/translate.h"
#include "title/key_get.h"
#include "title/start.h"
#include "title/start_draw.h"
#include "title/title_state.h"

using plat::Rect;
using plat::Vec2;

RecordsScreenState recordsScreen;

namespace {

constexpr float kRowY[kRecordRowsShown] = {120, 200, 280, 360};
constexpr float kHeadingX = 40, kHeadingScale = 1.2f;

void Spr(plat::Texture* tex, const Rect& r, float x, float y, uint32_t color, float scale = 1) {
    if (!app.lpSprite || !tex) return;
    const Vec2 at(x, y), s(scale, scale);
    app.lpSprite->Draw(tex, &r, &s, nullptr, 0, &at, color);
}

const RecordEntry& EntryOf(const RecordRow& row) {
    return row.Mission ? recordsStore.Table.Mission(row.Key) : recordsStore.Table.Stage(row.Key);
}

std::string ReplayOf(const RecordRow& row) {
    return row.Mission ? MissionRecordReplayPath(row.Key) : StageRecordReplayPath(row.Key);
}

void DrawRow(const RecordRow& row, float y, uint32_t white) {
    if (row.Mission) {
        Spr(recordMarks.lpRecords, SheetRect(records_sheet::kMission), 60, y, white, 0.85f);
        // A course after the first is told by its number after the caption.
        if (row.Course > 0) DrawNumber(app.lpFont1, std::to_string(row.Course + 1), 270, long(y + 6), white);
    } else {
        const StageDescription& stage = StageAt(row.Stage);
        if (plat::Texture* plate = StageSheet(stage.Plate))
            Spr(plate, stage.Plate.Rect, 60, y, white, 0.8f);
        else
            DrawNumber(app.lpFont1, _(stage.Name.c_str()), 70, long(y + 6), white);
    }
    const RecordEntry& e = EntryOf(row);
    if (!e.set) {
        Spr(recordMarks.lpRecords, SheetRect(records_sheet::kNone), 340, y + 6, white, 0.8f);
        return;
    }
    DrawFace(e.No, 340, y + 4, white);
    DrawNumber(app.lpFont1, std::to_string(e.Dasu), 390, long(y + 6), 0xFFFFFF00 & white);
    DrawNumber(app.lpFont2, e.Date, 470, long(y + 12), white);
}

// More rows above or below the ones shown: a small mark at that end of the list.
void DrawScrollMarks(const RecordsScreenState& s, uint32_t white) {
    if (s.Top > 0) DrawNumber(app.lpFont2, "▲", 600, 100, white);
    if (s.Top + kRecordRowsShown < int(s.Rows.size())) DrawNumber(app.lpFont2, "▼", 600, 400, white);
}

// "ok  watch the replay   cancel  back": each control as the player's hand has it.
void DrawPrompt(uint32_t white) {
    float x = 70;
    for (const auto& [action, words] : {std::pair{plat::Action::ok, records_sheet::kHintWatch},
                                        std::pair{plat::Action::cancel, records_sheet::kHintBack}}) {
        x += DrawControl(plat::PromptFor(action), app.lpFont1, x, 431, 0xFFFFF4A0 & white) + 6;
        Spr(recordMarks.lpRecords, SheetRect(words), x, 430, white);
        x = 360;
    }
}

// "right  race the ghost", ending where the screen's right margin begins, beside the heading;
// its words narrowed where a long control and long words would reach the heading.
void DrawRaceCaption(uint32_t white) {
    const plat::ControlPrompt right = plat::PromptFor(plat::Action::right);
    const float end = 617, room = end - (kHeadingX + recordMarks.HeadingInk * kHeadingScale) - 12;
    const float control = ControlWidth(right, app.lpFont1) + 6;
    const float ink = std::max(recordMarks.RaceInk, 1.0f);
    const float scale = std::clamp((room - control) / ink, 0.6f, 0.95f);
    const float x = end - ink * scale - control;
    DrawControl(right, app.lpFont1, x, 57, 0xFFFFF4A0 & white);
    Spr(recordMarks.lpRecords, SheetRect(records_sheet::kRace), x + control, 56 + 18 * (0.95f - scale), white, scale);
}

void Leave() {
    app.Mode = 0;
    StartInit();
}

void Watch(const RecordRow& row) {
    Replay r;
    if (!EntryOf(row).set || !LoadReplayFile(ReplayOf(row), &r, ReplayFile::Own)) {
        PlaySoundSet(audio.lpSError);
        ReloadRecords();
        return;
    }
    StartReplay(r, ReplayOrigin::RecordsScreen);
}

// A stage's record raced: a round on the stage for one, the record's ghost beside the can.
void Race(const RecordRow& row) {
    Replay r;
    if (row.Mission || !EntryOf(row).set || !LoadReplayFile(ReplayOf(row), &r, ReplayFile::Own) ||
        !StartRace(r, ReplayOf(row))) {
        PlaySoundSet(audio.lpSError);
        ReloadRecords();
    }
}

// The cursor moves (wrapping at either end) and the rows shown follow it.
void MoveCursor(RecordsScreenState& s, int step) {
    const int n = int(s.Rows.size());
    if (n == 0) return;
    s.Cursor = ((s.Cursor + step) % n + n) % n;
    if (s.Cursor < s.Top) s.Top = s.Cursor;
    if (s.Cursor >= s.Top + kRecordRowsShown) s.Top = s.Cursor - kRecordRowsShown + 1;
}

}  // namespace

std::vector<RecordRow> RecordRows() {
    std::vector<RecordRow> rows;
    std::vector<bool> inCourse(size_t(StageCount()), false);
    for (int c = 0; c < CourseCount(); ++c) {
        const Course& course = CourseAt(c);
        for (int stage : course.Stages) {
            rows.push_back(RecordRow{false, stage, c, StageRecordKey(stage)});
            if (stage >= 0 && stage < int(inCourse.size())) inCourse[size_t(stage)] = true;
        }
        if (!course.Stages.empty()) rows.push_back(RecordRow{true, course.Stages[0], c, course.Id});
    }
    for (int stage = 0; stage < StageCount(); ++stage)
        if (!inCourse[size_t(stage)]) rows.push_back(RecordRow{false, stage, -1, StageRecordKey(stage)});
    return rows;
}

void RecordsScreenInit() {
    if (!title.lpText) StartInit();  // a replay released the front end
    ReloadRecords();                  // another game may have set one meanwhile
    RecordsScreenState& s = recordsScreen;
    s.Rows = RecordRows();
    s.Cursor = 0;
    s.Top = 0;
    s.Alpha = 0;
    game.KeyFlg = 1;  // a key still held from the screen before is not a press here
}


void RecordsScreen() {
    RecordsScreenState& s = recordsScreen;
    if (!PassFrameGate(&s.Gate)) return;
    BeginStartScene();
    DrawTitleSky();
    app.lpD3DDevice->SetRenderState(plat::RS_LIGHTING, 0);
    s.Alpha = s.Alpha + 15 > 255 ? 255 : s.Alpha + 15;
    const uint32_t white = uint32_t(s.Alpha) << 24 | 0xFFFFFF;
    if (app.lpSprite) app.lpSprite->Begin();
    Spr(recordMarks.lpRecords, SheetRect(records_sheet::kHeading), kHeadingX, 24, white, kHeadingScale);
    for (int i = 0; i < kRecordRowsShown && s.Top + i < int(s.Rows.size()); ++i)
        DrawRow(s.Rows[size_t(s.Top + i)], kRowY[i], white);
    const bool any = s.Cursor < int(s.Rows.size());
    // The title menu's note points at the chosen row.
    if (any)
        Spr(title.lpText, Rect{988, 16, 1021, 62}, 16, kRowY[s.Cursor - s.Top] + 2, uint32_t(s.Alpha) << 24 | 0x00FF00);
    DrawPrompt(white);
    if (any && !s.Rows[size_t(s.Cursor)].Mission && EntryOf(s.Rows[size_t(s.Cursor)]).set) DrawRaceCaption(white);
    DrawScrollMarks(s, white);
    if (app.lpSprite) app.lpSprite->End();

    // A replay started here leaves the screen (its rows stay as they are).
    const RecordRow chosen = any ? s.Rows[size_t(s.Cursor)] : RecordRow{};
    switch (KeyGet()) {
        case kKeyUp: MoveCursor(s, -1); break;
        case kKeyDown: MoveCursor(s, 1); break;
        case kKeyDecide: if (any) Watch(chosen); break;
        case kKeyRight: if (any) Race(chosen); break;
        case kKeyBack: Leave(); break;
        default: break;
    }
    app.lpD3DDevice->EndScene();
    PresentFrame(app.Mode == 1 ? GameSetLight : StartLightSet);
}
