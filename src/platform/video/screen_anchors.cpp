#include "platform/video/screen_anchors.h"

#include <algorithm>

namespace plat {
namespace {

constexpr float kW = float(kGameWidth);

// Sheets as the game names them.
constexpr const char* kGauge = "bitmap/Gauge.bmp";        // a stage's (the how-to pages borrow it)
constexpr const char* kGameText = "bitmap/GameText.bmp";  // the round's words and digits
constexpr const char* kWhite = "bitmap/White.bmp";        // 1 x 1, stretched into boxes
constexpr const char* kViewfinder = "bitmap/Bg2.bmp";    // the free camera's frame
constexpr const char* kRound = kGauge;                    // the round's screens
constexpr const char* kFrontEnd = "bitmap/Sell.bmp";      // loaded only by the title and set-up

constexpr GameRect kAny{};

// To add a screen's elements: rows here, most particular first. A new screen's sheet that
// only it loads makes a good screenSheet, so its rows never catch another screen's quads.
const ViewportAnchor kViewports[] = {
    {"whole screen", 0, 0, 640, 480, Anchor::Fill},
    {"wind arrow", 530, 0, 100, 100, Anchor::Right},
    {"mini-map", 4, 134, 292, 342, Anchor::Left},
    {"mini-map frame", 0, 130, 300, 350, Anchor::Left},
};

const SpriteAnchor kSprites[] = {
    // The title and set-up screens lie side by side on one strip, 640 pixels apart, and slide
    // through the screen: only the middle shows the strip, or its neighbours would peek in.
    // First, as the how-to pages borrow the round's sheets, whose HUD rows are not theirs.
    {"title and set-up screens: plain colour", kFrontEnd, kWhite, kAny, kAny, Anchor::Stretch},
    {"title and set-up screens", kFrontEnd, nullptr, kAny, kAny, Anchor::Middle},
    // The round's HUD, along the bottom and in the top corners.
    {"gauges, their labels and power shots left", kRound, kGauge, kAny, {0, 400, 430, 480}, Anchor::Left},
    {"impact dial and needle", kRound, kGauge, kAny, {430, 340, 640, 480}, Anchor::Right},
    {"stroke count", kRound, kGameText, {3, 412, 346, 455}, {0, 0, 200, 60}, Anchor::Left},
    {"wind meter", kRound, kGameText, {2, 312, 363, 483}, {500, 0, 640, 110}, Anchor::Right},
    {"free camera's viewfinder", kRound, kViewfinder, kAny, kAny, Anchor::Frame},
    // The in-game menu: the mini-map at the left (its viewport above), the player table and the
    // items below it at the right; its titles stay centred.
    {"player table: labels", kRound, kGameText, {745, 68, 816, 389}, {300, 125, 640, 280}, Anchor::Right},
    {"player table: faces", kRound, kGameText, {473, 223, 742, 288}, {300, 125, 640, 280}, Anchor::Right},
    {"player table: totals", kRound, kGameText, {69, 412, 346, 453}, {300, 125, 640, 280}, Anchor::Right},
    {"player table: empty slots", kRound, kGameText, {2, 806, 87, 858}, {300, 125, 640, 280}, Anchor::Right},
    {"player table: frame", kRound, kGameText, {2, 656, 327, 803}, {300, 125, 640, 280}, Anchor::Right},
    {"player table: heading", kRound, kGameText, {570, 291, 711, 328}, {300, 125, 640, 280}, Anchor::Right},
    {"player table: current player", kRound, kWhite, kAny, {300, 170, 640, 280}, Anchor::Right},
    {"in-game menu items", kRound, kGameText, {473, 291, 715, 456}, {300, 270, 640, 480}, Anchor::Right},
    {"in-game menu cursor", kRound, kGameText, {307, 265, 336, 293}, {300, 270, 640, 480}, Anchor::Right},
    // The player's turn: the two halves part, one to each side, as they fade.
    {"turn banner: upper half", kRound, kGameText, {745, 68, 1000, 389}, {60, 181, 570, 220}, Anchor::Sweep},
    {"turn banner: lower half", kRound, kGameText, {745, 68, 1000, 389}, {61, 220, 571, 259}, Anchor::Sweep},
    // Everywhere: veils, fades, flashes, curtains and the boxes of plain colour.
    {"plain colour", nullptr, kWhite, kAny, kAny, Anchor::Stretch},
    // Under the stroke count, the record's strokes: a small can (its label, one of ten sheets)
    // and smaller digits. Last, so that plain colour there stays plain colour.
    {"the record's strokes", kRound, nullptr, kAny, {0, 40, 160, 82}, Anchor::Left},
};

bool Fits(const SpriteAnchor& a, const std::string& sheet, const GameRect& source, const GameRect& bounds,
          bool (*sheetLoaded)(const std::string&)) {
    if (a.sheet && sheet != a.sheet) return false;
    if (!a.source.Empty() && !a.source.Holds(source)) return false;
    if (a.anchor == Anchor::Sweep) {
        if (bounds.top < a.area.top || bounds.bottom > a.area.bottom) return false;
    } else if (!a.area.Empty() && !a.area.Holds(bounds)) {
        return false;
    }
    return !a.screenSheet || (sheetLoaded && sheetLoaded(a.screenSheet));
}

bool AxisAligned(const ScreenVertex q[4]) {
    return q[0].y == q[1].y && q[2].y == q[3].y && q[1].x == q[2].x && q[0].x == q[3].x && q[0].x < q[1].x;
}

// A band of the quad's picture mirrored outward: from x = edge (where the quad's own edge is,
// with texture u = edgeU) to x = far, u running back into the picture.
void MirroredBand(const ScreenVertex q[4], float edge, float far, ScreenVertex out[4]) {
    const float x0 = q[0].x, x1 = q[1].x;
    const float uPerX = (q[1].u - q[0].u) / (x1 - x0);
    const float mirrored = std::clamp(2.0f * edge - far, x0, x1);
    const float edgeU = q[0].u + (edge - x0) * uPerX, farU = q[0].u + (mirrored - x0) * uPerX;
    const bool left = far < edge;
    for (int i = 0; i < 4; ++i) out[i] = q[i];
    // Corners 0 and 3 are the band's left side, 1 and 2 its right.
    const float lx = left ? far : edge, rx = left ? edge : far;
    const float lu = left ? farU : edgeU, ru = left ? edgeU : farU;
    out[0].x = out[3].x = lx;
    out[1].x = out[2].x = rx;
    out[0].u = out[3].u = lu;
    out[1].u = out[2].u = ru;
}

// A frame's halves moved to their sides (shifts left and right) with its middle column drawn
// across between them.
int SplitFrame(const ScreenVertex q[4], float left, float right, ScreenVertex out[12]) {
    const float mid = (q[0].x + q[1].x) * 0.5f, midU = (q[0].u + q[1].u) * 0.5f;
    for (int k = 0; k < 3; ++k)
        for (int i = 0; i < 4; ++i) out[4 * k + i] = q[i];
    // Left half, middle band, right half; corners 0 and 3 left, 1 and 2 right.
    const float xs[3][2] = {{q[0].x + left, mid + left}, {mid + left, mid + right}, {mid + right, q[1].x + right}};
    const float us[3][2] = {{q[0].u, midU}, {midU, midU}, {midU, q[1].u}};
    for (int k = 0; k < 3; ++k) {
        ScreenVertex* o = out + 4 * k;
        o[0].x = o[3].x = xs[k][0];
        o[1].x = o[2].x = xs[k][1];
        o[0].u = o[3].u = us[k][0];
        o[1].u = o[2].u = us[k][1];
    }
    return 3;
}

// The part of the quad inside the 640 x 480 middle: false when none is. A turned quad is
// kept whole or dropped.
bool InsideMiddle(const ScreenVertex q[4], ScreenVertex out[4], const GameRect& bounds) {
    if (bounds.right <= 0 || bounds.left >= kW) return false;
    if (!AxisAligned(q)) return true;
    const float x0 = q[0].x, x1 = q[1].x, uPerX = (q[1].u - q[0].u) / (x1 - x0);
    const float l = std::max(x0, 0.0f), r = std::min(x1, kW);
    out[0].x = out[3].x = l;
    out[1].x = out[2].x = r;
    out[0].u = out[3].u = q[0].u + (l - x0) * uPerX;
    out[1].u = out[2].u = q[0].u + (r - x0) * uPerX;
    return true;
}

// How far a sweeping quad moves: its distance from its place at rest grows by as much as the
// picture's side is farther than the screen's.
float SweepShift(const PictureMapping& m, const GameRect& rest, const GameRect& bounds) {
    const float d = bounds.left - rest.left;
    if (d > 0) return d * ((m.GameRight() - rest.left) / (kW - rest.left) - 1);
    if (d < 0 && rest.right > 0) return d * ((rest.right - m.GameLeft()) / rest.right - 1);
    return 0;
}

const SpriteAnchor* RowOfQuad(const std::string& sheet, const GameRect& source, const GameRect& bounds,
                              bool (*sheetLoaded)(const std::string&)) {
    for (const SpriteAnchor& a : kSprites)
        if (Fits(a, sheet, source, bounds, sheetLoaded)) return &a;
    return nullptr;
}

}  // namespace

const ViewportAnchor* ViewportAnchors(int* count) {
    *count = int(sizeof kViewports / sizeof kViewports[0]);
    return kViewports;
}

const SpriteAnchor* SpriteAnchors(int* count) {
    *count = int(sizeof kSprites / sizeof kSprites[0]);
    return kSprites;
}

Anchor AnchorOfViewport(const Viewport& vp) {
    for (const ViewportAnchor& a : kViewports)
        if (vp.X == a.x && vp.Y == a.y && vp.Width == a.width && vp.Height == a.height) return a.anchor;
    return Anchor::Centre;
}

Anchor AnchorOfQuad(const std::string& sheet, const GameRect& source, const GameRect& bounds,
                    bool (*sheetLoaded)(const std::string&)) {
    if (const SpriteAnchor* row = RowOfQuad(sheet, source, bounds, sheetLoaded)) return row->anchor;
    return bounds.left <= 0 && bounds.right >= kW ? Anchor::Fill : Anchor::Centre;
}

float AnchorShift(const PictureMapping& m, Anchor anchor) {
    switch (anchor) {
        case Anchor::Left: return m.GameLeft();
        case Anchor::Right: return m.GameRight() - kW;
        default: return 0;
    }
}

int PlaceQuad(const PictureMapping& m, const std::string& sheet, const GameRect& source,
              const Viewport& viewport, const ScreenVertex in[4], ScreenVertex out[12],
              bool (*sheetLoaded)(const std::string&)) {
    std::copy(in, in + 4, out);
    if (!m.Wide()) return 1;
    GameRect bounds{in[0].x, in[0].y, in[0].x, in[0].y};
    for (int i = 1; i < 4; ++i) {
        bounds.left = std::min(bounds.left, in[i].x);
        bounds.right = std::max(bounds.right, in[i].x);
        bounds.top = std::min(bounds.top, in[i].y);
        bounds.bottom = std::max(bounds.bottom, in[i].y);
    }
    // A quad in a small viewport goes where its viewport goes.
    Anchor anchor = AnchorOfViewport(viewport);
    if (anchor == Anchor::Fill) anchor = AnchorOfQuad(sheet, source, bounds, sheetLoaded);
    switch (anchor) {
        case Anchor::Left:
        case Anchor::Right: {
            const float shift = AnchorShift(m, anchor);
            for (int i = 0; i < 4; ++i) out[i].x += shift;
            return 1;
        }
        case Anchor::Stretch:
            if (!AxisAligned(in)) return 1;
            // Wholly off the 640 x 480 screen (a curtain drawn open): it stays unseen.
            if (bounds.right <= 0 || bounds.left >= kW) return 0;
            if (bounds.left <= 0) out[0].x = out[3].x = m.GameLeft();
            if (bounds.right >= kW) out[1].x = out[2].x = m.GameRight();
            return 1;
        case Anchor::Fill: {
            if (!AxisAligned(in) || bounds.left > 0 || bounds.right < kW) return 1;
            int n = 1;
            if (m.GameLeft() < in[0].x) MirroredBand(in, in[0].x, m.GameLeft(), out + 4 * n++);
            if (m.GameRight() > in[1].x) MirroredBand(in, in[1].x, m.GameRight(), out + 4 * n++);
            return n;
        }
        case Anchor::Frame:
            if (!AxisAligned(in)) return 1;
            return SplitFrame(in, AnchorShift(m, Anchor::Left), AnchorShift(m, Anchor::Right), out);
        case Anchor::Middle: return InsideMiddle(in, out, bounds) ? 1 : 0;
        case Anchor::Sweep: {
            const float shift = SweepShift(m, RowOfQuad(sheet, source, bounds, sheetLoaded)->area, bounds);
            for (int i = 0; i < 4; ++i) out[i].x += shift;
            return 1;
        }
        case Anchor::Centre: return 1;
    }
    return 1;
}

}  // namespace plat
