// The pad glyphs the prompts show: Pad.bmp, one row of cells per pad family (Xbox-style,
// PlayStation-style, Nintendo-style, and a neutral set for pads of no known family), each
// control in the same column of every row. Round keycap-like buttons with a dark outline,
// as the game's other small marks are drawn.
#include <string>
#include <vector>

#include "pictures/art.h"
#include "pictures/sheet.h"
#include "platform/input/pad_glyphs.h"

namespace assetgen::pic {

namespace {

namespace pg = pad_glyphs;

const Color kBody = Rgb(0x2E323C), kBodyLow = Rgb(0x181B22), kRim = Rgb(0xDCE2EE), kLit = Rgb(0xFFE060);

// The button's round face with its rim.
void Button(const View& v, Color top = kBody, Color bottom = kBodyLow) {
    Outlined(v, [](P p) { return sdf::Circle(p, {20, 20}, 16.5f); }, Linear{{0, 4}, {0, 36}, top, bottom}, kInk, 2);
    Shape(v, [](P p) { return sdf::Ring(p, {20, 20}, 15.5f, 0.8f); }, Rgb(0xFFFFFF, 0.35f));
}

// A capsule (shoulders, Start and Back) or a trigger's rounded block.
void Capsule(const View& v, float l, float t, float r, float b, float radius) {
    Outlined(v, [&](P p) { return sdf::Box(p, l, t, r, b, radius); }, Linear{{0, t}, {0, b}, kBody, kBodyLow}, kInk, 2);
    Shape(v, [&](P p) { return std::fabs(sdf::Box(p, l + 1, t + 1, r - 1, b - 1, radius - 1)) - 0.5f; },
          Rgb(0xFFFFFF, 0.3f));
}

void Label(const View& v, const std::string& text, Color c, float size, float x = 0, float y = 0, float w = 40,
           float h = 40) {
    TextStyle st;
    st.face = Face::Latin;
    st.size = size;
    st.fill = c;
    st.outline = kInk;
    st.outlineWidth = 1.5f;
    DrawText(v, x, y, w, h, text, st, Align::Center);
}

// The face buttons: each family's marks, in the colours its pads print them in.
void FaceButton(const View& v, int family, int button) {
    static const Color kXbox[4] = {Rgb(0x6CD94A), Rgb(0xF0503F), Rgb(0x4A9CF2), Rgb(0xF6CC3A)};
    static const char* const kLetters[4] = {"A", "B", "X", "Y"};
    if (family == pg::kXbox) {
        Button(v);
        Label(v, kLetters[button], kXbox[button], 26, 4, 4, 32, 32);
        return;
    }
    if (family == pg::kNintendo) {
        Button(v, Rgb(0x3A3E48), Rgb(0x1E2028));
        Label(v, kLetters[button], Rgb(0xF4F6FA), 26, 4, 4, 32, 32);
        return;
    }
    if (family == pg::kPlayStation) {
        Button(v);
        const P c{20, 20};
        switch (button) {
        case 0: {  // cross
            const Color blue = Rgb(0x86B4F4);
            for (auto [a, b] : {std::pair<P, P>{{13, 13}, {27, 27}}, std::pair<P, P>{{27, 13}, {13, 27}}}) {
                Shape(v, [&](P p) { return sdf::Segment(p, a, b, 3.2f); }, kInk);
                Shape(v, [&](P p) { return sdf::Segment(p, a, b, 2.0f); }, blue);
            }
            break;
        }
        case 1:  // circle
            Shape(v, [&](P p) { return sdf::Ring(p, c, 8, 3.2f); }, kInk);
            Shape(v, [&](P p) { return sdf::Ring(p, c, 8, 2.0f); }, Rgb(0xF47272));
            break;
        case 2:  // square
            Shape(v, [&](P p) { return std::fabs(sdf::Box(p, 12.5f, 12.5f, 27.5f, 27.5f, 1)) - 3.2f; }, kInk);
            Shape(v, [&](P p) { return std::fabs(sdf::Box(p, 12.5f, 12.5f, 27.5f, 27.5f, 1)) - 2.0f; }, Rgb(0xEA96D0));
            break;
        default: {  // triangle
            const std::vector<P> tri{{20, 11}, {29, 27}, {11, 27}};
            Shape(v, [&](P p) { return std::fabs(sdf::Polygon(p, tri)) - 3.2f; }, kInk);
            Shape(v, [&](P p) { return std::fabs(sdf::Polygon(p, tri)) - 2.0f; }, Rgb(0x62DAB4));
            break;
        }
        }
        return;
    }
    // No known marks: the four buttons as a diamond, the one meant lit.
    static const P kPlace[4] = {{20, 30}, {30, 20}, {10, 20}, {20, 10}};  // south, east, west, north
    Outlined(v, [](P p) { return sdf::Circle(p, {20, 20}, 17.5f); }, Linear{{0, 3}, {0, 37}, kBody, kBodyLow}, kInk, 1.5f);
    for (int i = 0; i < 4; ++i) {
        const float r = i == button ? 6.5f : 4.5f;
        Outlined(v, [&](P p) { return sdf::Circle(p, kPlace[i], r); }, i == button ? kLit : Rgb(0x7C8290), kInk, 1.2f);
    }
}

void Shoulder(const View& v, const char* text, bool trigger) {
    if (trigger) Capsule(v, 6, 2, 34, 38, 9);
    else Capsule(v, 1, 8, 39, 32, 10);
    Label(v, text, Rgb(0xF4F6FA), text[1] ? 19 : 24, 3, 4, 34, 32);
}

void StartOrBack(const View& v, int family, bool start) {
    if (family == pg::kNintendo) {
        Button(v);
        const float arm = 8;
        Shape(v, [&](P p) { return sdf::Box(p, 20 - arm, 18, 20 + arm, 22, 1); }, Rgb(0xF4F6FA));
        if (start) Shape(v, [&](P p) { return sdf::Box(p, 18, 20 - arm, 22, 20 + arm, 1); }, Rgb(0xF4F6FA));
        return;
    }
    if (family == pg::kXbox) Button(v);
    else Capsule(v, 3, 9, 37, 31, 11);
    const Color mark = Rgb(0xF4F6FA);
    if (start && family != pg::kNeutral) {  // three lines: the menu
        for (float y : {14.5f, 20.0f, 25.5f}) Shape(v, [&](P p) { return sdf::Box(p, 13, y - 1.2f, 27, y + 1.2f, 1); }, mark);
    } else if (start) {  // a play mark
        Shape(v, [&](P p) { return sdf::Polygon(p, {{15, 13}, {27, 20}, {15, 27}}); }, mark);
    } else if (family == pg::kXbox) {  // two windows: the view
        Shape(v, [&](P p) { return std::fabs(sdf::Box(p, 12, 12, 23, 21, 1)) - 1; }, mark);
        Shape(v, [&](P p) { return sdf::Box(p, 17, 18, 28, 28, 1); }, mark);
    } else if (family == pg::kPlayStation) {  // an arrow out of a tray: share
        Shape(v, [&](P p) { return sdf::Segment(p, {20, 13}, {20, 23}, 1.3f); }, mark);
        Shape(v, [&](P p) { return sdf::Polygon(p, {{15, 17}, {20, 12}, {25, 17}}); }, mark);
        Shape(v, [&](P p) { return std::fabs(sdf::Box(p, 13, 20, 27, 27, 1)) - 1; }, mark);
    } else {  // a back mark
        Shape(v, [&](P p) { return sdf::Polygon(p, {{25, 13}, {13, 20}, {25, 27}}); }, mark);
    }
}

// The d-pad, the pressed arm lit: 0 up, 1 down, 2 left, 3 right.
void Dpad(const View& v, int dir) {
    auto cross = [](P p) {
        return std::min(sdf::Box(p, 14, 3, 26, 37, 2.5f), sdf::Box(p, 3, 14, 37, 26, 2.5f));
    };
    Outlined(v, cross, Linear{{0, 3}, {0, 37}, kBody, kBodyLow}, kInk, 2);
    static const float kArm[4][4] = {{15, 4, 25, 15}, {15, 25, 25, 36}, {4, 15, 15, 25}, {25, 15, 36, 25}};
    const float* a = kArm[dir];
    Shape(v, [&](P p) { return sdf::Box(p, a[0], a[1], a[2], a[3], 1.5f); }, kLit);
}

// A stick's cap marked L or R, an arrow at its edge the way it is pushed.
void Stick(const View& v, const char* side, int dir) {
    Outlined(v, [](P p) { return sdf::Circle(p, {20, 20}, 12); }, Radial{{18, 17}, 14, Rgb(0x4A505C), kBodyLow}, kInk, 2);
    Label(v, side, Rgb(0xF4F6FA), 17, 10, 10, 20, 20);
    static const P kDir[4] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
    const P d = kDir[dir], n{-d.y, d.x}, c{20, 20};
    const std::vector<P> tri{c + d * 19.5f, c + d * 13 + n * 6, c + d * 13 - n * 6};
    Outlined(v, [&](P p) { return sdf::Polygon(p, tri); }, kLit, kInk, 1.2f);
}

}  // namespace

Sheet BuildPadSheet() {
    Sheet s("bitmap/Pad.bmp", pg::kSheetW, pg::kSheetH, Key::Magenta);
    static const char* const kFamilies[pg::kFamilyCount] = {"xbox", "playstation", "nintendo", "neutral"};
    static const char* const kShoulders[pg::kFamilyCount][4] = {
        {"LB", "RB", "LT", "RT"}, {"L1", "R1", "L2", "R2"}, {"L", "R", "ZL", "ZR"}, {"L", "R", "L", "R"}};
    for (int f = 0; f < pg::kFamilyCount; ++f) {
        auto cell = [&](int g, const char* what) {
            const pg::Box b = pg::CellOf(f, g);
            return s.Add(std::string(kFamilies[f]) + " " + what, Rect{b.l, b.t, b.r, b.b});
        };
        static const char* const kFaceNames[4] = {"a", "b", "x", "y"};
        for (int b = 0; b < 4; ++b) FaceButton(cell(pg::kA + b, kFaceNames[b]), f, b);
        Shoulder(cell(pg::kLeftShoulder, "left shoulder"), kShoulders[f][0], false);
        Shoulder(cell(pg::kRightShoulder, "right shoulder"), kShoulders[f][1], false);
        Shoulder(cell(pg::kLeftTrigger, "left trigger"), kShoulders[f][2], true);
        Shoulder(cell(pg::kRightTrigger, "right trigger"), kShoulders[f][3], true);
        StartOrBack(cell(pg::kStart, "start"), f, true);
        StartOrBack(cell(pg::kBack, "back"), f, false);
        static const char* const kDirs[4] = {"up", "down", "left", "right"};
        for (int d = 0; d < 4; ++d) {
            Dpad(cell(pg::kDpadUp + d, (std::string("d-pad ") + kDirs[d]).c_str()), d);
            Stick(cell(pg::kLeftStickUp + d, (std::string("left stick ") + kDirs[d]).c_str()), "L", d);
            Stick(cell(pg::kRightStickUp + d, (std::string("right stick ") + kDirs[d]).c_str()), "R", d);
        }
    }
    return s;
}

}  // namespace assetgen::pic
