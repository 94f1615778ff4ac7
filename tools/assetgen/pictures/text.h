// Lettering for the picture sheets: the game's Japanese faces, found through fontconfig and
// rasterised by SDL2_ttf, composited onto a canvas with fill gradient, outline and shadow.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "pictures/canvas.h"

namespace assetgen::pic {

enum class Face {
    Gothic,   // the default Japanese face (VL Gothic)
    Rounded,  // the rounded gothic the game asks for by name (Motoya L Maru)
    Latin,    // the default face's proportional cut, for words in Latin letters (VL PGothic)
};

struct TextStyle {
    Face face = Face::Gothic;
    float size = 32;  // pixel height asked of the face; shrunk to fit the box
    bool bold = true;
    Color fill = Rgb(0xF8F8F8);
    Color fill2{-1, 0, 0, 0};  // bottom colour of a vertical gradient; r < 0: plain fill
    Color outline = Rgb(0x101018);
    float outlineWidth = 0;   // px
    Color shadow = Rgb(0x000000, 0.0f);
    float shadowDx = 0, shadowDy = 0;
    float squeeze = 1;  // horizontal scale of the lettering (0.5: half as wide)
    bool narrowToFit = false;  // squeeze only fits the original's long word: a translation that
                               // fits wider is drawn wider, up to its natural width
};

enum class Align { Left, Center, Right };

// The faces a sheet is lettered in: the game's Japanese faces, or for a translation faces of
// the same look in place of the Gothic and Rounded ones: for European languages (Latin and
// Cyrillic letters) a bold gothic and a bold rounded face, for Chinese a Simplified Hei face.
// A text the chosen face cannot set wholly is set in a face that can.
enum class Script { Japanese, Latin, Chinese };

// The script a catalog language ("de", "zh_CN") is lettered in.
Script ScriptOf(const std::string& lang);

// Opens the faces of the script, closing others. False (after saying why on stderr) when no
// Japanese-capable face is found.
bool OpenFonts(Script script = Script::Japanese);
void CloseFonts();

// The texts (a catalog's translations) that are set in the script's faces; any other text keeps
// the original face, so that words a catalog leaves alone are drawn exactly as in the original.
void SetTranslations(std::set<std::string> texts);

// The text (UTF-8, lines split at '\n') as a canvas trimmed to its ink.
Canvas RenderText(const std::string& text, const TextStyle& style);

// The largest size, at most style.size, at which the text's ink fits w x h.
int FitSize(const std::string& text, const TextStyle& style, float w, float h);

// How a text was fitted into its box: the size asked, the size drawn (smaller where the words
// were too long for the box) and how much a translation's letters were narrowed (1: not at all).
struct Fitting {
    std::string text;
    float asked = 0, used = 0, narrowed = 1;
    bool translation = false;
    bool covered = true;  // false: no installed face has every letter, some are missing-glyph boxes
};

// The fittings of the texts drawn since the last call, in drawing order.
std::vector<Fitting> TakeFittings();

// Draws the text as large as style.size allows, shrunk until its ink fits the box, aligned
// horizontally as asked and centred vertically. Returns the size used.
float DrawText(const View& v, float x, float y, float w, float h, const std::string& text,
               TextStyle style, Align align = Align::Center);

}  // namespace assetgen::pic
