#include <gtest/gtest.h>

#include <vector>

#include "app/app_state.h"
#include "app/frame_gate.h"
#include "platform/system/clock.h"

namespace {

TEST(FrameGate, RunsAtMostOnceEvery16msAndNeverWhilePaused) {
    plat::UseFakeClock(0xFFFFFFF0u);  // the unsigned difference survives the wrap
    app.PauseFlg = 0;
    FrameGate gate;
    EXPECT_FALSE(PassFrameGate(&gate)) << "the first call only starts the clock";
    plat::AdvanceFakeClock(15);
    EXPECT_FALSE(PassFrameGate(&gate));
    EXPECT_EQ(frameLoop.NextDue, 0xFFFFFFF0u + 16);
    plat::AdvanceFakeClock(1);
    EXPECT_TRUE(PassFrameGate(&gate));
    EXPECT_FALSE(PassFrameGate(&gate));
    plat::AdvanceFakeClock(40);  // a late frame does not make up for lost time
    EXPECT_TRUE(PassFrameGate(&gate));
    EXPECT_FALSE(PassFrameGate(&gate));

    app.PauseFlg = 1;
    plat::AdvanceFakeClock(100);
    EXPECT_FALSE(PassFrameGate(&gate));
    app.PauseFlg = 0;
    EXPECT_TRUE(PassFrameGate(&gate));
    plat::UseRealClock();
}

// The frames that run over two seconds of 1 ms steps, counted from the gate's first call.
std::vector<uint32_t> FramesRunFrom(uint32_t startMs) {
    plat::UseFakeClock(startMs);
    app.PauseFlg = 0;
    FrameGate gate;
    std::vector<uint32_t> ran;
    for (uint32_t t = 0; t < 2000; ++t) {
        if (PassFrameGate(&gate)) ran.push_back(t);
        plat::AdvanceFakeClock(1);
    }
    plat::UseRealClock();
    return ran;
}

TEST(FrameGate, PacingIsTheSameAcrossTheClocksWrap) {
    const std::vector<uint32_t> fromZero = FramesRunFrom(0);
    EXPECT_EQ(fromZero.size(), 124u);  // every 16 ms after the first call
    EXPECT_EQ(FramesRunFrom(0xFFFFFFFFu - 1000), fromZero);
}

}  // namespace
