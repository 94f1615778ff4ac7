// The options' second page: the two volumes, the language, the ways to the controls screen
// and the how-to pages, and the ghost. Down from the full-screen row scrolls it up into view, taking
// the title lettering with it; up from its first row scrolls the original page back.
#include <filesystem>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/preferences.h"
#include "platform/audio/sound.h"
#include "platform/system/atomic_file.h"
#include "platform/system/translate.h"
#include "records/ghost.h"
#include "round/round_state.h"
#include "title/key_get.h"
#include "title/title_extras.h"
#include "title/title_sprites.h"

using namespace title_draw;
namespace sheet = option_sheet;

TitleExtras titleExtras;

namespace {

constexpr float kPi = 3.14159265f;

void ScrollTo(int page) {
    for (_MOVE* m : {&titleExtras.MorePage, &title.TitleMoji}) {
        m->Plus = page ? 1 : -1;
        m->Target = page ? 20 : 0;
    }
}

int Step(int v, int by, int lo, int hi) { return v + by < lo ? lo : v + by > hi ? hi : v + by; }

// "auto", the original Japanese, then every language with a catalog.
std::vector<std::string> LanguageChoices() {
    std::vector<std::string> all{"auto", "ja"};
    for (const std::string& code : plat::InstalledLanguages()) all.push_back(code);
    return all;
}

void ChangeLanguage(int by) {
    const std::vector<std::string> all = LanguageChoices();
    int at = 0;
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i] == app.Prefs.language) at = int(i);
    const int next = Step(at, by, 0, int(all.size()) - 1);
    if (next == at) return;
    app.Prefs.language = all[size_t(next)];
    plat::ChooseLanguageSetting(app.Prefs.language);
    ReloadTitleSheets();
}

void ChangeVolume(int* volume, int by) {
    *volume = Step(*volume, by, 0, plat::kVolumeSteps);
    plat::SetPlayerVolumes(app.Prefs.effects, app.Prefs.music);
}

float RowY(int row) { return 60.0f + 70.0f * float(row - kRowEffects); }

// The original's value marks, framing a value between x0 and x1.
void Marks(float x0, float x1, float y) {
    const plat::Vec2 centre(12.5f, 22);
    Spr(title.lpText, R(761, 376, 786, 420), x0, y, kOpaque);
    Spr(title.lpText, R(761, 376, 786, 420), x1, y, kOpaque, plat::Vec2(1, 1), &centre, kPi);
}

// The step as a number, then as ten pips, the ones above it dim.
void VolumeValue(int volume, float x, float y) {
    Text(app.lpFont2, std::to_string(volume).c_str(), long(x), long(y + 10), 0xFFFFFF00);
    for (int i = 0; i < plat::kVolumeSteps; ++i)
        Spr(title.lpText, R(860, 2, 916, 34), x + 36 + 19.0f * float(i), y + 12, i < volume ? kOpaque : 0x40FFFFFF,
            plat::Vec2(0.36f, 0.6f));
}

}  // namespace

void SavePreferences() {
    if (!app.PrefsFile.empty() && plat::MakeFolders(std::filesystem::path(app.PrefsFile).parent_path().string()))
        WritePreferences(app.PrefsFile, app.Prefs);
}

bool OptionExtraKey(int KeyNo) {
    const int row = title.OptionTriangleFlg;
    if (row < kRowEffects) return false;
    const int by = KeyNo == kKeyRight ? 1 : KeyNo == kKeyLeft ? -1 : 0;
    switch (row) {
    case kRowEffects:
        if (by) ChangeVolume(&app.Prefs.effects, by);
        return by != 0;
    case kRowMusicVolume:
        if (by) ChangeVolume(&app.Prefs.music, by);
        return by != 0;
    case kRowLanguage:
        if (by) ChangeLanguage(by);
        return by != 0;
    case kRowControls:
        if (KeyNo == kKeyDecide) OpenControls();
        return KeyNo == kKeyDecide;
    case kRowHowTo:
        if (KeyNo == kKeyDecide) OpenHowTo();
        return KeyNo == kKeyDecide;
    case kRowGhost:
        // On is left, as on the original rows; either arrow moves to the other side.
        if (by && app.Prefs.ghost != (by < 0)) {
            app.Prefs.ghost = by < 0;
            SetGhostOn(app.Prefs.ghost);
        }
        return by != 0;
    default: return false;
    }
}

void OptionCursorDown() {
    if (title.OptionTriangleFlg >= kLastOptionRow) return;
    title.OptionTriangleFlg = int8_t(title.OptionTriangleFlg + 1);
    if (title.OptionTriangleFlg == kRowEffects) ScrollTo(1);
}

void OptionCursorUp() {
    title.OptionTriangleFlg = int8_t(title.OptionTriangleFlg - 1);
    if (title.OptionTriangleFlg == 1) ScrollTo(0);
}

void OptionsLeft() {
    if (title.OptionTriangleFlg >= kRowEffects) {
        title.OptionTriangleFlg = 0;
        ScrollTo(0);
    }
    SavePreferences();
}

void DrawOptionsSecondPage() {
    plat::Texture* tx = titleExtras.lpOption2;
    const float o = 32.0f * float(title.OptionMoji.Now);
    const float shift = 480.0f - 24.0f * float(titleExtras.MorePage.Now);
    const float x = -590 + o;
    // A mark under the original rows tells that more follow.
    if (title.OptionTriangleFlg <= 1 && (titleExtras.Blink / 20) % 2 == 0)
        Spr(tx, R(sheet::kMoreMark), x + 500, 418 + shift - 480, kOpaque);
    titleExtras.Blink += 1;
    if (shift >= 480) return;
    for (int row = kRowEffects; row <= kLastOptionRow; ++row) {
        const float y = RowY(row) + shift;
        Spr(tx, R(sheet::kRowLabel[row - kRowEffects]), x, y, kOpaque);
        switch (row) {
        case kRowEffects:
        case kRowMusicVolume:
            Marks(x + 280, x + 560, y);
            VolumeValue(row == kRowEffects ? app.Prefs.effects : app.Prefs.music, x + 316, y);
            break;
        case kRowLanguage:
            Marks(x + 280, x + 560, y);
            if (app.Prefs.language == "auto") Spr(tx, R(sheet::kAutomatic), x + 305, y, kOpaque);
            else Text(app.lpFont1, plat::NativeLanguageName(app.Prefs.language).c_str(), long(x + 312), long(y + 6), kOpaque);
            break;
        case kRowGhost: {
            // The original rows' ON and OFF, framed by their marks.
            const float v = app.Prefs.ghost ? 0.0f : 1.0f;
            const plat::Vec2 centre(12.5f, 22);
            Spr(title.lpText, R(761, 376, 786, 420), x + 280 + 110 * v, y, kOpaque);
            Spr(title.lpText, R(761, 376, 786, 420), x + 380 + 110 * v, y, kOpaque, plat::Vec2(1, 1), &centre, kPi);
            Spr(title.lpText, R(789, 376, 876, 420), x + 300, y, kOpaque);
            Spr(title.lpText, R(879, 376, 965, 420), x + 410, y, kOpaque);
            break;
        }
        default: Spr(title.lpText, R(833, 2, 857, 49), x + 290, y, kOpaque); break;
        }
    }
    if (title.OptionTriangleFlg >= kRowEffects)
        Spr(game.lpGameText, R(307, 265, 336, 293), x - 40, RowY(title.OptionTriangleFlg) + shift + 8, kOpaque);
}
