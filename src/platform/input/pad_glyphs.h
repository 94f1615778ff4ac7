// Where each pad control's glyph lies on bitmap/Pad.bmp: one row of cells per pad family, in
// the same column order for every family. The asset builder draws the sheet from these cells
// and the prompts cut from the same ones.
#pragma once

namespace pad_glyphs {

// The families SDL tells pads apart by, as far as their buttons are marked differently.
enum Family : int { kXbox, kPlayStation, kNintendo, kNeutral };
constexpr int kFamilyCount = 4;

// The controls by SDL's names for them: A is the lower face button on an Xbox pad, the
// one labelled A (the right one) on a Nintendo pad.
enum Glyph : int {
    kA, kB, kX, kY,
    kLeftShoulder, kRightShoulder, kLeftTrigger, kRightTrigger,
    kStart, kBack,
    kDpadUp, kDpadDown, kDpadLeft, kDpadRight,
    kLeftStickUp, kLeftStickDown, kLeftStickLeft, kLeftStickRight,
    kRightStickUp, kRightStickDown, kRightStickLeft, kRightStickRight,
};
constexpr int kGlyphCount = 22;

constexpr int kSheetW = 1024, kSheetH = 256;
constexpr int kCell = 40, kPitch = 44;  // the key colour between cells keeps filtering apart

struct Box {
    int l, t, r, b;
};
constexpr Box CellOf(int family, int glyph) {
    return Box{2 + kPitch * glyph, 2 + kPitch * family, 2 + kPitch * glyph + kCell, 2 + kPitch * family + kCell};
}

}  // namespace pad_glyphs
