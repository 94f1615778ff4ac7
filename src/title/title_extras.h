// What the front end offers beyond the original menus: a second page of option rows (the two
// volumes, the language, the controls screen and the how-to pages), the controls screen where
// keys are rebound, the how-to pages, and the first start's offer of them. The original option
// rows and the title stay as they are; these only take over when the player goes to them.
#pragma once

#include "platform/video/texture.h"
#include "title/title_state.h"

// Option rows: 0 music and 1 full screen are the original's; these follow them.
enum OptionRow {
    kRowEffects = 2,
    kRowMusicVolume,
    kRowLanguage,
    kRowControls,
    kRowHowTo,
    kRowGhost,
    kLastOptionRow = kRowGhost
};

// The screen shown over the menus, if any.
enum ExtraScreen { kExtraNone = 0, kExtraControls = 1, kExtraHowTo = 2 };

constexpr int kControlsResetRow = 17;  // after the seventeen actions

struct TitleExtras {
    _MOVE MorePage;          // 0 the original rows, 20 the second page scrolled in
    int Screen = kExtraNone;
    int ControlsCursor = 0;  // 0..16 an action, kControlsResetRow the reset
    int Capturing = 0;       // 1 waits for every key to be up, 2 takes the next key down
    int HowToPage = 0;
    int OfferCursor = 0;     // 0 yes, 1 no
    int Blink = 0;           // frame counter for what blinks
    plat::Texture* lpOption2 = nullptr;  // bitmap/Option2.bmp
    plat::Texture* lpGauge = nullptr;    // bitmap/Gauge.bmp, held while the how-to pages show
};
extern TitleExtras titleExtras;

// Entering the front end: the second page scrolled away, no screen over the menus; the sheet.
void ExtrasInit();
void ExtrasEnd();
// Loads the sheets with words again, after the language changed.
void ReloadTitleSheets();

// The option rows of the second page, left, right and decide; false when the key is not
// theirs (rows 0 and 1, and the keys the original handler keeps).
bool OptionExtraKey(int KeyNo);
// Moves the cursor between the pages: down from the full-screen row scrolls the second in.
void OptionCursorDown();
void OptionCursorUp();
// Leaving the options from the second page scrolls it back for the next visit.
void OptionsLeft();

// The screen over the menus (controls or how to play): its keys, read in the frame's key step,
// and its pictures, drawn in place of the menus' sprite layers.
bool ExtraScreenShown();
void ExtraScreenKeys();
void DrawExtraScreen();
// The controls screen's own part of those two.
void ControlsScreenKeys();
void DrawControlsScreen();
void DrawOptionsSecondPage();
// The title's first-start offer: drawn over the menu, answered with the menu keys.
bool OfferShown();
void DrawOffer();
void OfferKey(int KeyNo);
// Opens the how-to pages from where the player is; closing them comes back there.
void OpenHowTo();
void OpenControls();
// Writes pomelane.ini (when the run keeps settings).
void SavePreferences();
