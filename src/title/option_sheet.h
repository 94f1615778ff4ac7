// Where each picture lies on bitmap/Option2.bmp, the sheet of the options' second page, the
// controls screen, the how-to pages and the first start's offer. The asset builder draws the
// sheet from these rectangles and the game cuts from the same ones.
#pragma once

namespace option_sheet {

struct Box {
    int l, t, r, b;
};

constexpr int kSize = 1024;
constexpr Box kBackdrop{0, 0, 620, 440};                   // the panel behind a full screen
// Second-page rows: sound effects volume, music volume, language, controls, how to play, the
// ghost.
constexpr int kRowCount = 6;
constexpr Box kRowLabel[kRowCount] = {{624, 0, 904, 44},   {624, 46, 904, 90},   {624, 92, 904, 136},
                                      {624, 138, 904, 182}, {624, 184, 904, 228}, {624, 620, 904, 664}};
constexpr Box kAutomatic{624, 230, 864, 274};              // the language row's "automatic"
constexpr Box kHeadingControls{624, 280, 1020, 344};
constexpr Box kHeadingHowTo{624, 346, 1020, 410};
constexpr Box kReset{624, 412, 1020, 452};                 // reset to defaults
constexpr Box kPressKey{624, 454, 1020, 486};              // shown while a key is awaited
constexpr int kPageCount = 3;
constexpr Box kPageTitle[kPageCount] = {{624, 492, 1020, 532}, {624, 534, 1020, 574}, {624, 576, 1020, 616}};
constexpr Box kOfferQuestion{0, 740, 380, 780};
constexpr Box kYes{0, 790, 120, 830};
constexpr Box kNo{130, 790, 250, 830};
constexpr Box kMoreMark{300, 790, 340, 822};               // a down-pointing mark: more rows below

// The seventeen action names, in the order of the bindings: two columns of nine.
constexpr int kActionNameW = 150, kActionNameH = 30;
constexpr Box ActionName(int i) {
    return Box{(i / 9) * 200, 444 + 32 * (i % 9), (i / 9) * 200 + kActionNameW, 444 + 32 * (i % 9) + kActionNameH};
}

}  // namespace option_sheet
