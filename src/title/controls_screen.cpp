// The controls screen: every action with its key and the pad's controls for it. Choosing an
// action waits for every key to be let go, then binds the next key pressed (a key another
// action holds swaps with it). The last row puts the original keys back. X goes back.
#include "app/app_state.h"
#include "audio/audio_state.h"
#include "audio/sounds.h"
#include "gfx/gfx.h"
#include "gfx/prompt_draw.h"
#include "platform/input/bindings.h"
#include "platform/input/keys.h"
#include "platform/input/pads.h"
#include "platform/input/prompts.h"
#include "round/round_state.h"
#include "title/key_get.h"
#include "title/title_extras.h"
#include "title/title_sprites.h"

using namespace title_draw;
namespace sheet = option_sheet;

namespace {

constexpr int kRowsPerColumn = 9;

void TakeNewKey() {
    TitleExtras& x = titleExtras;
    if (x.Capturing == 1) {
        if (plat::FirstKeyDown() == 0) x.Capturing = 2;
        return;
    }
    const int32_t key = plat::FirstKeyDown();
    if (key == 0 || !plat::Bind(&app.Prefs.keys, plat::Action(x.ControlsCursor), key)) return;
    plat::bindings = app.Prefs.keys;
    x.Capturing = 0;
    game.KeyFlg = 1;  // the new key's press is not also a menu key
    PlaySoundSet(audio.lpSMenuEnter);
    SavePreferences();
}

void ControlsKey(int KeyNo) {
    TitleExtras& x = titleExtras;
    int& c = x.ControlsCursor;
    switch (KeyNo) {
    case kKeyUp: c = c == 0 ? kControlsResetRow : c - 1; break;
    case kKeyDown: c = c == kControlsResetRow ? 0 : c + 1; break;
    case kKeyLeft:
    case kKeyRight:
        if (c < plat::kActionCount) {
            const int other = c < kRowsPerColumn ? c + kRowsPerColumn : c - kRowsPerColumn;
            if (other < plat::kActionCount) c = other;
        }
        break;
    case kKeyDecide:
        if (c == kControlsResetRow) {
            app.Prefs.keys = plat::KeyBindings{};
            plat::bindings = app.Prefs.keys;
            SavePreferences();
        } else {
            x.Capturing = 1;
        }
        break;
    case kKeyBack: x.Screen = kExtraNone; break;
    default: break;
    }
}

}  // namespace

void OpenControls() {
    titleExtras.Screen = kExtraControls;
    titleExtras.ControlsCursor = 0;
    titleExtras.Capturing = 0;
}

void ControlsScreenKeys() {
    if (titleExtras.Capturing != 0) TakeNewKey();
    else ControlsKey(KeyGet());
}

void DrawControlsScreen() {
    const TitleExtras& x = titleExtras;
    plat::Texture* tx = x.lpOption2;
    Spr(tx, R(sheet::kBackdrop), 10, 30, kOpaque);
    Spr(tx, R(sheet::kHeadingControls), 20, 0, kOpaque);
    for (int i = 0; i < plat::kActionCount; ++i) {
        const float cx = 34.0f + 300.0f * float(i / kRowsPerColumn), y = 80.0f + 40.0f * float(i % kRowsPerColumn);
        Spr(tx, R(sheet::ActionName(i)), cx - 4, y, kOpaque);
        if (x.Capturing != 0 && x.ControlsCursor == i)
            Spr(tx, R(sheet::kPressKey), cx + 148, y + 2, (x.Blink / 15) % 2 ? kOpaque : 0xA0FFFFFF, plat::Vec2(0.5f, 0.6f));
        else
            Text(app.lpFont2, plat::KeyDisplayName(app.Prefs.keys.key[i]).c_str(), long(cx + 150), long(y), 0xFFFFFF00);
        // The pad's controls for it, as the pad last used marks them.
        float px = cx + 150;
        for (const plat::ControlPrompt& c : plat::PadPromptsFor(plat::Action(i), plat::PromptsPadFamily()))
            px += DrawControl(c, app.lpFont, px, y + 20, kOpaque, 20) + 3;
        if (x.ControlsCursor == i) Spr(game.lpGameText, R(307, 265, 336, 293), cx - 30, y, kOpaque);
    }
    const float resetY = 80.0f + 40.0f * float(kRowsPerColumn - 1);  // under the second column
    Spr(tx, R(sheet::kReset), 334, resetY, kOpaque, plat::Vec2(0.75f, 0.75f));
    if (x.ControlsCursor == kControlsResetRow) Spr(game.lpGameText, R(307, 265, 336, 293), 304, resetY, kOpaque);
}
