// Where the game's 2-D elements go when the picture is wider than 4:3. The game keeps drawing
// its 640 x 480 screen; in a wider picture that screen sits in the middle and the extra width
// shows more of the 3-D view at each side. The elements then follow one table:
//   - the HUD is pinned to the nearer side, at the distance from it it has at 640 x 480;
//   - pictures and colour veils that span the screen's width are carried out to the picture's
//     edges (pictures mirrored outward at their edges, so nothing is stretched; plain colour
//     stretched);
//   - everything else (menus, captions, tables) stays centred.
// The game's 480 rows always fill the picture's height, so a corner pin is its side's pin.
// Only the platform reads this table: the game never learns the picture's shape.
#pragma once

#include <string>

#include "platform/geometry/math.h"
#include "platform/video/device.h"

namespace plat {

enum class Anchor {
    Centre,   // stays where it is, relative to the middle
    Left,     // keeps its distance from the left edge
    Right,    // keeps its distance from the right edge
    Fill,     // spans the width: pictures mirrored outward at their edges
    Stretch,  // plain colour: an edge on the screen's edge moves to the picture's edge
    Frame,    // a frame around the screen (a viewfinder): each half keeps to its side and the
              // column down its middle is drawn across the gap between them
    Middle,   // centred, and drawn only inside the 640 x 480 middle (what lies beyond belongs
              // to a neighbouring screen waiting off the original screen)
    Sweep,    // slides out of the screen sideways: its row's area is its place at rest (only its
              // rows must hold the quad), and its way out is lengthened so that it leaves the
              // picture when it would have left the screen
};

// A rectangle in the game's coordinates (screen pixels or sheet pixels), edges inclusive.
struct GameRect {
    float left = 0, top = 0, right = 0, bottom = 0;
    bool Empty() const { return right <= left; }
    bool Holds(const GameRect& r) const {
        return r.left >= left && r.right <= right && r.top >= top && r.bottom <= bottom;
    }
};

// A small viewport of the game (a 3-D inset): its place decides where it and everything drawn
// into it go. The whole-screen viewport is always Fill.
struct ViewportAnchor {
    const char* element;
    unsigned x, y, width, height;
    Anchor anchor;
};

// A 2-D element: quads from this sheet (and, where given, this part of it) lying wholly in
// this part of the screen, while the screen's own sheet is loaded. The first row that fits
// a quad decides; a quad no row fits stays centred, or fills the width when it spans it.
struct SpriteAnchor {
    const char* element;
    const char* screenSheet;  // the rule holds while this sheet is loaded (null: always)
    const char* sheet;        // the quad's texture, as the game loaded it (null: any)
    GameRect source;          // in sheet pixels (empty: any part)
    GameRect area;            // in screen pixels (empty: anywhere)
    Anchor anchor;
};

const ViewportAnchor* ViewportAnchors(int* count);
const SpriteAnchor* SpriteAnchors(int* count);

// The anchor of a viewport (Centre for one the table does not name).
Anchor AnchorOfViewport(const Viewport& vp);
// The anchor of a quad drawn into the whole-screen viewport. sheetLoaded tells whether a sheet
// of that name is loaded now.
Anchor AnchorOfQuad(const std::string& sheet, const GameRect& source, const GameRect& bounds,
                    bool (*sheetLoaded)(const std::string&));

// How far an anchored element moves, in game pixels, on this picture (0 on a 4:3 one).
float AnchorShift(const PictureMapping& m, Anchor anchor);

// A sprite's quad placed on the picture: moved by its anchor, or carried out to the picture's
// edges. Writes 0 to 3 quads (4 corners each) into out and returns how many.
int PlaceQuad(const PictureMapping& m, const std::string& sheet, const GameRect& source,
              const Viewport& viewport, const ScreenVertex in[4], ScreenVertex out[12],
              bool (*sheetLoaded)(const std::string&));

}  // namespace plat
