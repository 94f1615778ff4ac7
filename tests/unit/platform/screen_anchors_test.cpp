// The wide picture's table of elements and anchors: where a sprite's quad lands on a picture
// wider than 4:3, read from the quads PlaceQuad hands the device.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/video/screen_anchors.h"

namespace {

using namespace plat;

// Which screen's sheets are loaded: the round's or the front end's (the how-to pages hold the
// round's gauges too).
bool roundLoaded = true;
bool Loaded(const std::string& sheet) {
    return sheet == "bitmap/Gauge.bmp" || sheet == "bitmap/GameText.bmp" || (!roundLoaded && sheet == "bitmap/Sell.bmp");
}

// An unturned quad at (x, y), w x h, showing the source rectangle of a 1024 x 1024 sheet.
struct Quad {
    ScreenVertex v[4];
    Quad(float x, float y, float w, float h, GameRect src) {
        const float xs[4] = {x, x + w, x + w, x}, ys[4] = {y, y, y + h, y + h};
        const float us[4] = {src.left, src.right, src.right, src.left}, vs[4] = {src.top, src.top, src.bottom, src.bottom};
        for (int i = 0; i < 4; ++i) v[i] = ScreenVertex{xs[i], ys[i], 0xFFFFFFFF, us[i] / 1024, vs[i] / 1024};
    }
};

const Viewport kWhole{0, 0, 640, 480}, kMiniMap{4, 134, 292, 342};

TEST(ScreenAnchors, EachElementMovesByItsAnchor) {
    // 1920 x 1080: 2.25 pixels a game pixel, 106.67 game pixels more at each side.
    const PictureMapping wide = PictureMapping::ForWidePicture(1920, 1080);
    const float side = 1920.0f / 2.25f / 2 - 320;
    ASSERT_NEAR(wide.GameLeft(), -side, 1e-3);
    struct Case {
        const char* name;
        bool round;
        const char* sheet;
        GameRect src;
        float x, y, w, h;
        Viewport vp;
        float movedBy;  // in game pixels
    } cases[] = {
        {"stroke label", true, "bitmap/GameText.bmp", {3, 414, 66, 455}, 1, 1, 63, 41, kWhole, -side},
        {"stroke digit", true, "bitmap/GameText.bmp", {69, 412, 94, 453}, 100, 0, 25, 41, kWhole, -side},
        {"wind panel", true, "bitmap/GameText.bmp", {245, 312, 363, 399}, 518, 8, 118, 87, kWhole, side},
        {"gauge frame", true, "bitmap/Gauge.bmp", {0, 0, 123, 15}, 15, 446, 369, 30, kWhole, -side},
        {"power shots left", true, "bitmap/Gauge.bmp", {45, 32, 55, 42}, 390, 446, 25, 25, kWhole, -side},
        {"impact dial", true, "bitmap/Gauge.bmp", {7, 80, 79, 152}, 444, 361, 108, 108, kWhole, side},
        {"player table frame", true, "bitmap/GameText.bmp", {2, 656, 327, 803}, 307, 129, 325, 147, kWhole, side},
        {"table total digit", true, "bitmap/GameText.bmp", {69, 412, 94, 453}, 338, 230, 20, 41, kWhole, side},
        {"menu item", true, "bitmap/GameText.bmp", {473, 375, 674, 414}, 350, 330, 201, 39, kWhole, side},
        {"menu cursor", true, "bitmap/GameText.bmp", {307, 265, 336, 293}, 320, 335, 29, 28, kWhole, side},
        {"table label", true, "bitmap/GameText.bmp", {745, 100, 816, 140}, 310, 140, 71, 40, kWhole, side},
        {"table face", true, "bitmap/GameText.bmp", {473, 223, 540, 288}, 340, 180, 67, 65, kWhole, side},
        {"table empty slot", true, "bitmap/GameText.bmp", {2, 806, 87, 858}, 400, 200, 85, 52, kWhole, side},
        {"table heading", true, "bitmap/GameText.bmp", {570, 291, 711, 328}, 400, 130, 141, 37, kWhole, side},
        {"wind meter digit", true, "bitmap/GameText.bmp", {2, 458, 52, 478}, 520, 40, 50, 20, kWhole, side},
        {"record's can under the strokes", true, "bitmap/Soda.bmp", {0, 0, 128, 128}, 24, 46, 34, 34, kWhole, -side},
        {"record's stroke digit", true, "bitmap/GameText.bmp", {69, 412, 94, 453}, 94, 44, 20, 32.8f, kWhole, -side},
        {"can icon on the mini-map", true, "bitmap/GameText.bmp", {199, 265, 242, 298}, 100, 300, 43, 33, kMiniMap, -side},
        // Centred: the stage title, the give-up picture (it lies over the table's area but is
        // not the table), the player banner.
        {"stage title", true, "bitmap/GameText.bmp", {2, 491, 329, 543}, 156.5f, 0, 327, 52, kWhole, 0},
        {"give-up picture", true, "bitmap/GameText.bmp", {489, 68, 742, 220}, 200, 150, 253, 152, kWhole, 0},
        {"banner at rest", true, "bitmap/GameText.bmp", {745, 68, 1000, 107}, 60, 181, 510, 39, kWhole, 0},
        // The options' cursor uses the table cursor's picture, on the front end: centred.
        {"option cursor", false, "bitmap/GameText.bmp", {307, 265, 336, 293}, 350, 287, 29, 28, kWhole, 0},
        // The how-to pages show the round's gauge and wind meter where the round has them: centred.
        {"how-to gauge", false, "bitmap/Gauge.bmp", {0, 0, 123, 15}, 15, 446, 369, 30, kWhole, 0},
        {"how-to wind digits", false, "bitmap/GameText.bmp", {2, 458, 52, 478}, 520, 40, 50, 20, kWhole, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        roundLoaded = c.round;
        const Quad q(c.x, c.y, c.w, c.h, c.src);
        ScreenVertex out[12];
        ASSERT_EQ(PlaceQuad(wide, c.sheet, c.src, c.vp, q.v, out, Loaded), 1);
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(out[i].x, q.v[i].x + c.movedBy, 1e-3);
            EXPECT_EQ(out[i].y, q.v[i].y);
            EXPECT_EQ(out[i].u, q.v[i].u);
        }
        // On a 4:3 picture nothing moves.
        ASSERT_EQ(PlaceQuad(PictureMapping::ForPicture(1440, 1080), c.sheet, c.src, c.vp, q.v, out, Loaded), 1);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(out[i].x, q.v[i].x);
    }
    roundLoaded = true;
}

TEST(ScreenAnchors, ScreenSpanningQuadsReachThePicturesEdges) {
    const PictureMapping wide = PictureMapping::ForWidePicture(2560, 1080);
    const float l = wide.GameLeft(), r = wide.GameRight();
    ScreenVertex out[12];

    // A veil of plain colour is stretched; so is the edge of an iris that touches the screen's.
    const Quad veil(0, 0, 640, 480, {0, 0, 1, 1});
    ASSERT_EQ(PlaceQuad(wide, "bitmap/White.bmp", {0, 0, 1, 1}, kWhole, veil.v, out, Loaded), 1);
    EXPECT_FLOAT_EQ(out[0].x, l);
    EXPECT_FLOAT_EQ(out[1].x, r);
    const Quad iris(0, 0, 200, 480, {0, 0, 1, 1});
    ASSERT_EQ(PlaceQuad(wide, "bitmap/White.bmp", {0, 0, 1, 1}, kWhole, iris.v, out, Loaded), 1);
    EXPECT_FLOAT_EQ(out[0].x, l);
    EXPECT_FLOAT_EQ(out[1].x, 200);
    // A curtain's panel drawn open, beside the screen, stays unseen.
    const Quad open(-320, 0, 320, 480, {0, 0, 1, 1});
    EXPECT_EQ(PlaceQuad(wide, "bitmap/White.bmp", {0, 0, 1, 1}, kWhole, open.v, out, Loaded), 0);

    // A picture spanning the screen gets a band at each side, its own edge mirrored outward:
    // the texture coordinate at the band's outer edge is the one as far inside the picture.
    const Quad picture(0, 0, 640, 480, {0, 0, 640, 480});
    ASSERT_EQ(PlaceQuad(wide, "bitmap/Score.bmp", {0, 0, 640, 480}, kWhole, picture.v, out, Loaded), 3);
    const ScreenVertex* left = out + 4;
    const ScreenVertex* right = out + 8;
    EXPECT_FLOAT_EQ(left[0].x, l);
    EXPECT_FLOAT_EQ(left[1].x, 0);
    EXPECT_FLOAT_EQ(left[1].u, 0);
    EXPECT_NEAR(left[0].u * 1024, -l, 1e-2);
    EXPECT_FLOAT_EQ(right[0].x, 640);
    EXPECT_FLOAT_EQ(right[1].x, r);
    EXPECT_NEAR(right[1].u * 1024, 640 - (r - 640), 1e-2);
    for (const ScreenVertex* band : {left, right}) {
        EXPECT_EQ(band[0].v, picture.v[0].v);
        EXPECT_EQ(band[2].v, picture.v[2].v);
    }

    // The viewfinder: halves at the sides, its middle column across the gap.
    const Quad frame(0, -25, 640, 540, {0, 0, 160, 120});
    ASSERT_EQ(PlaceQuad(wide, "bitmap/Bg2.bmp", {0, 0, 160, 120}, kWhole, frame.v, out, Loaded), 3);
    EXPECT_FLOAT_EQ(out[0].x, l);
    EXPECT_FLOAT_EQ(out[4].x, 320 + l);
    EXPECT_FLOAT_EQ(out[5].x, 320 + r - 640);
    EXPECT_FLOAT_EQ(out[4].u, out[5].u);
    EXPECT_FLOAT_EQ(out[9].x, r);
}

TEST(ScreenAnchors, TheTurnBannersHalvesLeaveThePictureWhenTheyWouldHaveLeftTheScreen) {
    // The upper half slides right from x = 60, the lower one left from x = 61, 510 wide each.
    const GameRect upper{745, 68, 1000, 107}, lower{745, 107, 1000, 146};
    for (int width : {1920, 2560}) {
        SCOPED_TRACE(width);
        const PictureMapping wide = PictureMapping::ForWidePicture(width, 1080);
        ScreenVertex out[12];
        // Just gone from the 640-wide screen: just gone from the picture.
        const Quad upperOut(640, 181, 510, 39, upper), lowerOut(-510, 220, 510, 39, lower);
        ASSERT_EQ(PlaceQuad(wide, "bitmap/GameText.bmp", upper, kWhole, upperOut.v, out, Loaded), 1);
        EXPECT_NEAR(out[0].x, wide.GameRight(), 1e-3);
        EXPECT_NEAR(out[1].x - out[0].x, 510, 1e-3) << "not stretched";
        ASSERT_EQ(PlaceQuad(wide, "bitmap/GameText.bmp", lower, kWhole, lowerOut.v, out, Loaded), 1);
        EXPECT_NEAR(out[1].x, wide.GameLeft(), 1e-3);
        // Half way out, half way to the picture's edge; at rest, where it always was.
        const Quad upperHalf(350, 181, 510, 39, upper), lowerRest(61, 220, 510, 39, lower);
        ASSERT_EQ(PlaceQuad(wide, "bitmap/GameText.bmp", upper, kWhole, upperHalf.v, out, Loaded), 1);
        EXPECT_NEAR(out[0].x, 60 + (wide.GameRight() - 60) / 2, 1e-3);
        ASSERT_EQ(PlaceQuad(wide, "bitmap/GameText.bmp", lower, kWhole, lowerRest.v, out, Loaded), 1);
        EXPECT_EQ(out[0].x, 61);
    }
}

TEST(ScreenAnchors, TheFrontEndStripShowsOnlyInTheMiddle) {
    roundLoaded = false;
    const PictureMapping wide = PictureMapping::ForWidePicture(1920, 1080);
    ScreenVertex out[12];
    // A neighbouring screen's panel half in: cut at the screen's edge, its picture with it.
    const Quad half(600, 100, 100, 50, {0, 0, 100, 50});
    ASSERT_EQ(PlaceQuad(wide, "bitmap/Select.bmp", {0, 0, 100, 50}, kWhole, half.v, out, Loaded), 1);
    EXPECT_FLOAT_EQ(out[1].x, 640);
    EXPECT_NEAR(out[1].u * 1024, 40, 1e-3);
    // Wholly beside the screen: not drawn.
    const Quad beside(660, 100, 100, 50, {0, 0, 100, 50});
    EXPECT_EQ(PlaceQuad(wide, "bitmap/Select.bmp", {0, 0, 100, 50}, kWhole, beside.v, out, Loaded), 0);
    // The credits fade still covers the whole picture.
    const Quad fade(0, 0, 640, 480, {0, 0, 1, 1});
    ASSERT_EQ(PlaceQuad(wide, "bitmap/White.bmp", {0, 0, 1, 1}, kWhole, fade.v, out, Loaded), 1);
    EXPECT_FLOAT_EQ(out[1].x, wide.GameRight());
    roundLoaded = true;
}

}  // namespace
