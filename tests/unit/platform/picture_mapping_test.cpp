// The mapping from the game's 640 x 480 coordinates onto the picture the device draws, the
// options that choose the picture's size, and the automatic scale of a software renderer.
#include <gtest/gtest.h>

#include <vector>

#include "platform/video/auto_scale.h"
#include "platform/video/picture_mapping.h"
#include "platform/video/picture_options.h"

namespace {

using namespace plat;

TEST(PictureMapping, ViewportsSpritesAndLinesAtEachScale) {
    struct Case {
        int width, height;  // the picture
        Viewport vp;
        PixelRect expected;
        float spriteX, spriteY;  // a sprite corner at game (100.5, 37)
        float line;              // a line one game pixel wide
    };
    const std::vector<Case> cases = {
        // 1x: everything as it is.
        {640, 480, {0, 0, 640, 480}, {0, 0, 640, 480}, 100.5f, 37, 1},
        {640, 480, {530, 0, 100, 100}, {530, 0, 100, 100}, 100.5f, 37, 1},
        {640, 480, {4, 134, 292, 342}, {4, 134, 292, 342}, 100.5f, 37, 1},
        // 2.25x (1920 x 1080 full screen): edges rounded to the nearest pixel.
        {1440, 1080, {0, 0, 640, 480}, {0, 0, 1440, 1080}, 226.125f, 83.25f, 2.25f},
        {1440, 1080, {530, 0, 100, 100}, {1193, 0, 225, 225}, 226.125f, 83.25f, 2.25f},
        {1440, 1080, {4, 134, 292, 342}, {9, 302, 657, 769}, 226.125f, 83.25f, 2.25f},
        // 4.5x (a 4K display).
        {2880, 2160, {0, 0, 640, 480}, {0, 0, 2880, 2160}, 452.25f, 166.5f, 4.5f},
        {2880, 2160, {530, 0, 100, 100}, {2385, 0, 450, 450}, 452.25f, 166.5f, 4.5f},
        {2880, 2160, {4, 134, 292, 342}, {18, 603, 1314, 1539}, 452.25f, 166.5f, 4.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " viewport " << c.vp.X << "," << c.vp.Y);
        const PictureMapping m = PictureMapping::ForPicture(c.width, c.height);
        const PixelRect r = m.Viewport(c.vp);
        EXPECT_EQ(r.x, c.expected.x);
        EXPECT_EQ(r.y, c.expected.y);
        EXPECT_EQ(r.w, c.expected.w);
        EXPECT_EQ(r.h, c.expected.h);
        EXPECT_FLOAT_EQ(m.X(100.5f), c.spriteX);
        EXPECT_FLOAT_EQ(m.Y(37), c.spriteY);
        EXPECT_FLOAT_EQ(m.Size(1), c.line);
        EXPECT_EQ(m.Identity(), c.width == 640);
    }
}

TEST(PictureMapping, NeighbouringViewportsShareTheirEdge) {
    // The wind arrow's viewport ends where a viewport to its right would begin.
    const PictureMapping m = PictureMapping::ForPicture(1440, 1080);
    const PixelRect left = m.Viewport(Viewport{430, 0, 100, 100}), right = m.Viewport(Viewport{530, 0, 100, 100});
    EXPECT_EQ(left.x + left.w, right.x);
}

TEST(PictureMapping, PictureSizeForTheWindow) {
    struct Case {
        int windowW, windowH;
        PixelRect area;
        float native;
        int pictureW, pictureH;
    };
    const std::vector<Case> cases = {
        {640, 480, {0, 0, 640, 480}, 1, 640, 480},
        {1280, 960, {0, 0, 1280, 960}, 2, 1280, 960},
        {1920, 1080, {240, 0, 1440, 1080}, 2.25f, 1440, 1080},
        {3840, 2160, {480, 0, 2880, 2160}, 4.5f, 2880, 2160},
        {1280, 1024, {0, 32, 1280, 960}, 2, 1280, 960},  // 5:4: bars top and bottom
        {1366, 768, {171, 0, 1024, 768}, 1.6f, 1024, 768},
        {320, 240, {0, 0, 320, 240}, 1, 640, 480},      // smaller: the 640 x 480 picture, scaled down
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.windowW << "x" << c.windowH);
        const PixelRect a = LetterboxArea(c.windowW, c.windowH);
        EXPECT_EQ(a.x, c.area.x);
        EXPECT_EQ(a.y, c.area.y);
        EXPECT_EQ(a.w, c.area.w);
        EXPECT_EQ(a.h, c.area.h);
        EXPECT_FLOAT_EQ(NativeScale(c.windowW, c.windowH), c.native);
        int w = 0, h = 0;
        PictureSizeAtScale(NativeScale(c.windowW, c.windowH), &w, &h);
        EXPECT_EQ(w, c.pictureW);
        EXPECT_EQ(h, c.pictureH);
    }
}

TEST(PictureMapping, WideWindowsAreFilledWithTheInsetsAtTheirSides) {
    // Where the picture goes in the window: fill from 4:3 to 12:5, bars beyond either way,
    // and always the 4:3 area when the player asks for it.
    struct AreaCase {
        int windowW, windowH;
        bool fill;
        PixelRect area;
        int pictureW, pictureH;  // at the window's own scale
    };
    for (const AreaCase& c : std::vector<AreaCase>{
             {640, 480, true, {0, 0, 640, 480}, 640, 480},
             {1280, 960, true, {0, 0, 1280, 960}, 1280, 960},
             {1920, 1080, true, {0, 0, 1920, 1080}, 1920, 1080},
             {1920, 1200, true, {0, 0, 1920, 1200}, 1920, 1200},  // 16:10
             {2560, 1080, true, {0, 0, 2560, 1080}, 2560, 1080},  // 21:9
             {3840, 1080, true, {624, 0, 2592, 1080}, 2592, 1080},  // 32:9: bars at the sides
             {1280, 1024, true, {0, 32, 1280, 960}, 1280, 960},  // 5:4: bars above and below
             {1920, 1080, false, {240, 0, 1440, 1080}, 1440, 1080},
         }) {
        SCOPED_TRACE(testing::Message() << c.windowW << "x" << c.windowH << (c.fill ? " fill" : " 4:3"));
        const PixelRect a = PictureArea(c.windowW, c.windowH, c.fill);
        EXPECT_EQ(a.x, c.area.x);
        EXPECT_EQ(a.y, c.area.y);
        EXPECT_EQ(a.w, c.area.w);
        EXPECT_EQ(a.h, c.area.h);
        int w = 0, h = 0;
        PictureSizeForArea(NativeScale(c.windowW, c.windowH), a, &w, &h);
        EXPECT_EQ(w, c.pictureW);
        EXPECT_EQ(h, c.pictureH);
    }
    int w = 0, h = 0;
    PictureSizeForArea(1, PixelRect{0, 0, 1920, 1080}, &w, &h);
    EXPECT_EQ(w, 853);
    EXPECT_EQ(h, 480);

    // Viewports on the wide picture: the whole screen spans it with the view widened, the
    // wind arrow and the mini-map keep their distance from their side, in pixels as at 4:3.
    struct ViewportCase {
        int width, height;
        Viewport vp;
        PixelRect expected;
        float squeeze;
    };
    for (const ViewportCase& c : std::vector<ViewportCase>{
             {1920, 1080, {0, 0, 640, 480}, {0, 0, 1920, 1080}, 0.75f},
             {1920, 1080, {530, 0, 100, 100}, {1673, 0, 225, 225}, 1},
             {1920, 1080, {4, 134, 292, 342}, {9, 302, 657, 769}, 1},
             {1920, 1080, {0, 130, 300, 350}, {0, 293, 675, 787}, 1},
             {2560, 1080, {0, 0, 640, 480}, {0, 0, 2560, 1080}, 0.5625f},
             {2560, 1080, {530, 0, 100, 100}, {2313, 0, 225, 225}, 1},
             {2560, 1080, {4, 134, 292, 342}, {9, 302, 657, 769}, 1},
             // An inset the table does not name stays where it is, centred.
             {2560, 1080, {200, 100, 100, 100}, {1010, 225, 225, 225}, 1},
             // 4:3: as before.
             {1440, 1080, {0, 0, 640, 480}, {0, 0, 1440, 1080}, 1},
             {1440, 1080, {530, 0, 100, 100}, {1193, 0, 225, 225}, 1},
         }) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " viewport " << c.vp.X << "," << c.vp.Y);
        const PictureMapping m = PictureMapping::ForWidePicture(c.width, c.height);
        const PixelRect r = m.Viewport(c.vp);
        EXPECT_EQ(r.x, c.expected.x);
        EXPECT_EQ(r.y, c.expected.y);
        EXPECT_EQ(r.w, c.expected.w);
        EXPECT_EQ(r.h, c.expected.h);
        EXPECT_FLOAT_EQ(m.HorizontalSqueeze(c.vp), c.squeeze);
        EXPECT_FLOAT_EQ(m.Size(1), 2.25f);
    }
    // A 4:3 picture is the same mapping as before, whichever way it is made.
    const PictureMapping four = PictureMapping::ForWidePicture(1440, 1080), old = PictureMapping::ForPicture(1440, 1080);
    EXPECT_EQ(four.offsetX, old.offsetX);
    EXPECT_EQ(four.scaleX, old.scaleX);
    EXPECT_FALSE(four.Wide());
    EXPECT_TRUE(PictureMapping::ForWidePicture(640, 480).Identity());
}

TEST(PictureMapping, TheGameScreensColumnsOfARectangle) {
    // 2560 x 1080: 2.25 pixels a game pixel, the 640 x 480 screen from column 560 to 2000.
    const PictureMapping wide = PictureMapping::ForWidePicture(2560, 1080);
    struct Case {
        PixelRect in, out;
    } cases[] = {
        {{0, 0, 2560, 1080}, {560, 0, 1440, 1080}},      // the whole picture
        {{1900, 10, 400, 50}, {1900, 10, 100, 50}},      // across the right side
        {{600, 0, 100, 20}, {600, 0, 100, 20}},          // inside
        {{2100, 0, 100, 20}, {2100, 0, 0, 20}},          // wholly beside it: nothing
    };
    for (const Case& c : cases) {
        const PixelRect r = wide.GameScreenPart(c.in);
        EXPECT_EQ(r.x, c.out.x);
        EXPECT_EQ(r.y, c.out.y);
        EXPECT_EQ(r.w, c.out.w);
        EXPECT_EQ(r.h, c.out.h);
    }
    // A 4:3 picture is the game screen.
    const PixelRect all = PictureMapping::ForPicture(1440, 1080).GameScreenPart({0, 0, 1440, 1080});
    EXPECT_EQ(all.x, 0);
    EXPECT_EQ(all.w, 1440);
}

TEST(PictureOptions, AspectValues) {
    AspectOption a = AspectOption::Fill;
    EXPECT_TRUE(ParseAspectOption("4:3", &a));
    EXPECT_EQ(a, AspectOption::FourThree);
    EXPECT_TRUE(ParseAspectOption("fill", &a));
    EXPECT_EQ(a, AspectOption::Fill);
    for (const char* bad : {"16:9", "4/3", "", "Fill"}) {
        a = AspectOption::FourThree;
        EXPECT_FALSE(ParseAspectOption(bad, &a)) << bad;
        EXPECT_EQ(a, AspectOption::FourThree);
    }
    EXPECT_FALSE(ParseAspectOption(nullptr, &a));
}

TEST(PictureOptions, ScaleAndMsaaValues) {
    struct Case {
        const char* text;
        bool ok;
        ScaleOption::Mode mode;
        int factor;
    };
    for (const Case& c : std::vector<Case>{{"auto", true, ScaleOption::Auto, 1},
                                          {"native", true, ScaleOption::Native, 1},
                                          {"1", true, ScaleOption::Fixed, 1},
                                          {"8", true, ScaleOption::Fixed, 8},
                                          {"0", false, {}, 0},
                                          {"9", false, {}, 0},
                                          {"12", false, {}, 0},
                                          {"2x", false, {}, 0},
                                          {"", false, {}, 0},
                                          {"Native", false, {}, 0},
                                          {nullptr, false, {}, 0}}) {
        SCOPED_TRACE(c.text ? c.text : "(none)");
        ScaleOption o{ScaleOption::Native, 5};
        EXPECT_EQ(ParseScaleOption(c.text, &o), c.ok);
        if (c.ok) {
            EXPECT_EQ(o.mode, c.mode);
            EXPECT_EQ(o.factor, c.factor);
        } else {
            EXPECT_EQ(o.mode, ScaleOption::Native) << "a bad value changes nothing";
        }
    }
    for (const char* good : {"0", "2", "4", "8", "16"}) {
        int n = -1;
        EXPECT_TRUE(ParseMsaaOption(good, &n)) << good;
    }
    for (const char* bad : {"3", "-4", "4x", "", "32"}) {
        int n = -1;
        EXPECT_FALSE(ParseMsaaOption(bad, &n)) << bad;
        EXPECT_EQ(n, -1);
    }
}

// Feeds frames of a given time, a second's worth at a time; the scale after each second.
std::vector<float> ScalesAfterEachSecond(AutoScale& a, const std::vector<float>& secondsOfMs) {
    std::vector<float> scales;
    for (float ms : secondsOfMs) {
        for (int i = 0; i < AutoScale::kWindow; ++i) a.Frame(ms);
        scales.push_back(a.Scale());
    }
    return scales;
}

TEST(AutoScale, ClimbsWhileFramesAreCheapStepsDownAndNeverPumps) {
    struct Case {
        const char* what;
        float native;
        std::vector<float> ms;        // each second's frame time at the scale then in use
        std::vector<float> expected;  // the scale after each second
    };
    const std::vector<Case> cases = {
        {"cheap frames climb to the window's own scale, a rung a second", 2.25f, {2, 2, 2, 2, 2},
         {1.5f, 2, 2.25f, 2.25f, 2.25f}},
        {"a 640 x 480 window has nothing to climb", 1, {1, 1}, {1, 1}},
        {"frames that would not fit at the next rung stay", 4.5f, {6, 6}, {1, 1}},
        {"over budget steps down and never climbs back", 4.5f, {3, 4, 16, 4, 4}, {1.5f, 2, 1.5f, 1.5f, 1.5f}},
        {"a step down at the bottom rung stays at 1", 2.25f, {30, 30}, {1, 1}},
        {"over budget at 1.5 steps down to 1 and stays", 3, {3, 16, 3, 3}, {1.5f, 1, 1, 1}},
        {"a median between the thresholds holds", 3, {3, 13, 13}, {1.5f, 1.5f, 1.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AutoScale a;
        a.Reset(c.native);
        EXPECT_EQ(ScalesAfterEachSecond(a, c.ms), c.expected);
    }
}

TEST(AutoScale, HitchesAndLoadingFramesDoNotCount) {
    AutoScale a;
    a.Reset(2);
    // A second of cheap frames with a few slow ones (a median ignores them) and loading
    // frames beyond 100 ms (ignored altogether).
    for (int i = 0; i < AutoScale::kWindow; ++i) a.Frame(i % 10 == 0 ? 40.0f : 2.0f);
    EXPECT_EQ(a.Scale(), 1.5f);
    for (int i = 0; i < 500; ++i) a.Frame(900);
    EXPECT_EQ(a.Scale(), 1.5f);
    // A resize starts afresh.
    a.Reset(3);
    EXPECT_EQ(a.Scale(), 1.0f);
}

}  // namespace
