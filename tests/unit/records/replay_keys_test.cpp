// What the round reads while a replay plays: the recorded keys only; the player's own Z and X
// speed it up and stop it.
#include <gtest/gtest.h>

#include "app/app_state.h"
#include "app/frame_gate.h"
#include "unit/null_machine.h"
#include "platform/input/keys.h"
#include "records/replay_session.h"

namespace {

class ReplayKeys : public testing::Test {
protected:
    void SetUp() override { test::UseTestMachine(); }
    void TearDown() override {
        plat::StopFeedingKeys();
        replaySession = ReplaySession{};
        app.Mode = 0;
        test::UseRealMachine();
    }
};

TEST_F(ReplayKeys, FedKeysReplaceThePlayersAndRoundTripThroughTheMask) {
    plat::SetKeyDown('Z', true);  // the player's hand
    const uint32_t held = plat::GameKeyMask();
    EXPECT_EQ(held, 1u << 4);
    const uint32_t fed = (1u << 0) | (1u << 6) | (1u << 16);  // Up, Shift, F
    plat::FeedGameKeys(fed);
    EXPECT_EQ(plat::GetAsyncKeyState('Z'), 0) << "the player's Z does not reach the game";
    EXPECT_NE(plat::GetAsyncKeyState(plat::VK_UP) & 0x8000, 0);
    EXPECT_NE(plat::GetAsyncKeyState(plat::VK_SHIFT) & 0x8000, 0);
    EXPECT_NE(plat::GetAsyncKeyState('F') & 0x8000, 0);
    EXPECT_EQ(plat::GameKeyMask(), fed);
    EXPECT_TRUE(plat::PlayerHoldsKey('Z'));
    EXPECT_FALSE(plat::PlayerHoldsKey(plat::VK_UP));
    plat::StopFeedingKeys();
    EXPECT_EQ(plat::GameKeyMask(), held);
}

TEST_F(ReplayKeys, HoldingZDuringAReplayRunsFourFramesInTheTimeOfOne) {
    const struct {
        bool playing, z;
        int frames;  // frames in 64 ms
    } cases[] = {{false, false, 4}, {false, true, 4}, {true, false, 4}, {true, true, 16}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "playing " << c.playing << ", Z " << c.z);
        replaySession.Playing = c.playing;
        plat::SetKeyDown('Z', c.z);
        FrameGate gate;
        PassFrameGate(&gate);  // the first call only starts the gate
        int frames = 0;
        for (int ms = 0; ms < 64; ++ms) {
            plat::AdvanceFakeClock(1);
            frames += PassFrameGate(&gate) ? 1 : 0;
        }
        EXPECT_EQ(frames, c.frames);
    }
}

}  // namespace
