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
#include "title/key_get.h"
#include "title/start.h"
#include "title/start_draw.h"
#include "title/title_state.h"

using plat::Rect;
using plat::Vec2;

RecordsScreenState recordsScreen;

namespace {

constexpr float kRowY[4] = {120, 200, 280, 360};
constexpr float kHeadingX = 40, kHeadingScale = 1.2f;

void Spr(plat::Texture* tex, const Rect& r, float x, float y, uint32_t color, float scale = 1) {
    if (!app.lpSprite || !tex) return;
    const Vec2 at(x, y), s(scale, scale);
    app.lpSprite->Draw(tex, &r, &s, nullptr, 0, &at, color);
}

void DrawRow(int slot, uint32_t white) {
    const float y = kRowY[slot];
    if (slot < 3) {
        Spr(game.lpGameText, Rect{2, 491 + 55 * slot, 329, 543 + 55 * slot}, 60, y, white, 0.8f);
    } else {
        Spr(recordMarks.lpRecords, SheetRect(records_sheet::kMission), 60, y, white, 0.85f);
    }
    const RecordEntry& e = slot == kMissionSlot ? recordsStore.Table.mission : recordsStore.Table.stage[slot];
    if (!e.set) {
        Spr(recordMarks.lpRecords, SheetRect(records_sheet::kNone), 340, y + 6, white, 0.8f);
        return;
    }
    DrawFace(e.No, 340, y + 4, white);
    DrawNumber(app.lpFont1, std::to_string(e.Dasu), 390, long(y + 6), 0xFFFFFF00 & white);
    DrawNumber(app.lpFont2, e.Date, 470, long(y + 12), white);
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

void Watch(int slot) {
    const RecordEntry& e = slot == kMissionSlot ? recordsStore.Table.mission : recordsStore.Table.stage[slot];
    Replay r;
    if (!e.set || !LoadReplayFile(RecordReplayPath(slot), &r, ReplayFile::Own)) {
        PlaySoundSet(audio.lpSError);
        ReloadRecords();
        return;
    }
    StartReplay(r, ReplayOrigin::RecordsScreen);
}

// A stage's record raced: a round on the stage for one, the record's ghost beside the can.
void Race(int slot) {
    Replay r;
    if (slot == kMissionSlot || !recordsStore.Table.stage[slot].set || !LoadReplayFile(RecordReplayPath(slot), &r, ReplayFile::Own) ||
        !StartRace(r, RecordReplayPath(slot))) {
        PlaySoundSet(audio.lpSError);
        ReloadRecords();
    }
}

}  // namespace

void RecordsScreenInit() {
    if (!title.lpText) StartInit();  // a replay released the front end
    ReloadRecords();                  // another game may have set one meanwhile
    RecordsScreenState& s = recordsScreen;
    s.Cursor = 0;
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
    for (int slot = 0; slot < 4; ++slot) DrawRow(slot, white);
    // The title menu's note points at the chosen row.
    Spr(title.lpText, Rect{988, 16, 1021, 62}, 16, kRowY[s.Cursor] + 2, uint32_t(s.Alpha) << 24 | 0x00FF00);
    DrawPrompt(white);
    if (s.Cursor != kMissionSlot && recordsStore.Table.stage[s.Cursor].set) DrawRaceCaption(white);
    if (app.lpSprite) app.lpSprite->End();

    switch (KeyGet()) {
        case kKeyUp: s.Cursor = (s.Cursor + 3) % 4; break;
        case kKeyDown: s.Cursor = (s.Cursor + 1) % 4; break;
        case kKeyDecide: Watch(s.Cursor); break;
        case kKeyRight: Race(s.Cursor); break;
        case kKeyBack: Leave(); break;
        default: break;
    }
    app.lpD3DDevice->EndScene();
    PresentFrame(app.Mode == 1 ? GameSetLight : StartLightSet);
}
