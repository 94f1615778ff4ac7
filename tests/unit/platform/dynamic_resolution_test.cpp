// The frames a software renderer would be late with, drawn smaller: when, how much smaller, and
// never where the player asked for a fixed picture.
#include <gtest/gtest.h>

#include <vector>

#include "platform/video/dynamic_resolution.h"
#include "platform/video/picture_options.h"

namespace {

using namespace plat;

TEST(DynamicResolution, OnlyASoftwareRendererUnderAutoScaleReducesFrames) {
    struct Case {
        bool software;
        ScaleOption scale;
        float frameResolution;
        bool allowed;
    };
    for (const Case& c : std::vector<Case>{{true, {ScaleOption::Auto, 1}, 0, true},
                                          {false, {ScaleOption::Auto, 1}, 0, false},  // a graphics card
                                          {true, {ScaleOption::Fixed, 1}, 0, false},  // --scale 1
                                          {true, {ScaleOption::Fixed, 2}, 0, false},
                                          {true, {ScaleOption::Native, 1}, 0, false},
                                          {true, {ScaleOption::Auto, 1}, 1, false},    // fixed whole
                                          {true, {ScaleOption::Auto, 1}, 0.5f, false}}) {
        PictureOptions o;
        o.scale = c.scale;
        o.frameResolution = c.frameResolution;
        EXPECT_EQ(DynamicResolutionAllowed(c.software, o), c.allowed)
            << c.software << " " << c.scale.mode << " " << c.scale.factor << " " << c.frameResolution;
    }
    EXPECT_EQ(PictureOptions{}.frameResolution, 1.0f) << "pictures read back are whole unless asked";
}

// Plays frames costing wholeMs[i] drawn whole, each taking what its factor saves; the factors
// each frame was drawn at.
std::vector<float> Play(DynamicResolution& d, const std::vector<float>& wholeMs) {
    std::vector<float> factors;
    for (float ms : wholeMs) {
        factors.push_back(d.Factor());
        d.Frame(DynamicResolution::CostAt(ms, d.Factor()));
    }
    return factors;
}

TEST(DynamicResolution, AHeavyStretchIsDrawnSmallerFromItsSecondFrameUntilItHasPassed) {
    DynamicResolution d;
    std::vector<float> frames(30, 12.0f);  // light: whole
    frames.insert(frames.end(), 20, 20.0f);  // the strike
    frames.insert(frames.end(), 30, 9.0f);
    const std::vector<float> f = Play(d, frames);
    for (int i = 0; i <= 30; ++i) EXPECT_EQ(f[i], 1.0f) << i << ": light frames and the first heavy one are whole";
    for (int i = 31; i < 50; ++i) {
        // Steady: a reduced frame is taken back to its whole cost, so the heavy stretch does
        // not flicker between sizes.
        EXPECT_EQ(f[i], f[31]) << i;
        EXPECT_TRUE(f[i] == DynamicResolution::kLeast ||
                    DynamicResolution::CostAt(20.0f, f[i]) <= DynamicResolution::kAimMs)
            << i << ": as small as the aim needs, or the least";
    }
    EXPECT_LT(f[31], 1.0f);
    EXPECT_GE(f[31], DynamicResolution::kLeast);
    // Remembered for kMemory frames after the last heavy one, then whole again.
    for (int i = 50; i < 50 + DynamicResolution::kMemory; ++i) EXPECT_LT(f[i], 1.0f) << i;
    for (int i = 50 + DynamicResolution::kMemory; i < 80; ++i) EXPECT_EQ(f[i], 1.0f) << i;
    EXPECT_NEAR(d.WholeMs(), 9.0f, 1e-3f);
}

TEST(DynamicResolution, TheFactorFollowsThePredictionDownToHalfAndIgnoresPauses) {
    struct Case {
        float wholeMs;
        float lowest, highest;
    };
    for (const Case& c : std::vector<Case>{{16.0f, 1, 1},       // on time: whole
                                          {16.5f, 0.55f, 0.95f},  // just late: less reduced
                                          {40.0f, 0.5f, 0.5f},  // far too late: the least
                                          {150.0f, 1, 1}}) {    // a load or a pause
        DynamicResolution d;
        d.Frame(c.wholeMs);
        EXPECT_GE(d.Factor(), c.lowest) << c.wholeMs;
        EXPECT_LE(d.Factor(), c.highest) << c.wholeMs;
        const float steps = d.Factor() / DynamicResolution::kStep;
        EXPECT_FLOAT_EQ(steps, float(int(steps + 0.5f))) << "factors come in steps";
    }
    DynamicResolution d;
    d.Frame(30.0f);
    d.Reset();
    EXPECT_EQ(d.Factor(), 1.0f);
    d.Frame(10.0f);
    EXPECT_EQ(d.Factor(), 1.0f) << "nothing remembered past a reset";
}

TEST(DynamicResolution, FrameResolutionOptionValues) {
    struct Case {
        const char* text;
        bool ok;
        float value;
    };
    for (const Case& c : std::vector<Case>{{"auto", true, 0},
                                          {"1", true, 1},
                                          {"0.5", true, 0.5f},
                                          {"0.25", true, 0.25f},
                                          {"0.2", false, 0},
                                          {"1.5", false, 0},
                                          {"0,5", false, 0},
                                          {"0.5x", false, 0},
                                          {"", false, 0},
                                          {"nan", false, 0},
                                          {nullptr, false, 0}}) {
        SCOPED_TRACE(c.text ? c.text : "(none)");
        float f = 0.75f;
        EXPECT_EQ(ParseFrameResolutionOption(c.text, &f), c.ok);
        EXPECT_EQ(f, c.ok ? c.value : 0.75f);
    }
}

}  // namespace
