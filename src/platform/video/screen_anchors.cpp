#include "platform/video/screen_anchors.h"

#include <algorithm>

namespace plat {
namespace {

constexpr float kW = float(kGameWidth);

// Sheets as the game names them.
constexpr const char* kGauge = "bitmap/Gauge.bmp";        // loaded only while a stage is
constexpr const char* kGameText = "bitmap/GameText.bmp";  // the round's words and digits
constexpr const char* kWhite = "bitmap/White.bmp";        // 1 x 1, stretched into boxes
constexpr const char* kRound = kGauge;                    // the round's screens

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
    // The round's HUD, along the bottom and in the top corners.
    {"gauges, their labels and power shots left", kRound, kGauge, kAny, {0, 400, 430, 480}, Anchor::Left},
    {"impact dial and needle", kRound, kGauge, kAny, {430, 340, 640, 480}, Anchor::Right},
    {"stroke count", kRound, kGameText, {3, 412, 346, 455}, {0, 0, 200, 60}, Anchor::Left},
    {"wind meter", kRound, kGameText, {2, 312, 363, 483}, {500, 0, 640, 110}, Anchor::Right},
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
    // Everywhere: veils, fades, flashes, curtains and the boxes of plain colour.
    {"plain colour", nullptr, kWhite, kAny, kAny, Anchor::Stretch},
};

bool Fits(const SpriteAnchor& a, const std::string& sheet, const GameRect& source, const GameRect& bounds,
          bool (*sheetLoaded)(const std::string&)) {
    if (sheet != a.sheet) return false;
    if (!a.source.Empty() && !a.source.Holds(source)) return false;
    if (!a.area.Empty() && !a.area.Holds(bounds)) return false;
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
    for (const SpriteAnchor& a : kSprites)
        if (Fits(a, sheet, source, bounds, sheetLoaded)) return a.anchor;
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
        case Anchor::Centre: return 1;
    }
    return 1;
}

}  // namespace plat
