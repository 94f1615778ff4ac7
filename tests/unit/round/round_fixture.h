// A clean round on the null device: every state struct reset, scripted keys, fake clock.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/app_state.h"
#include "gfx/gfx.h"
#include "round/game.h"
#include "platform/input/keys.h"
#include "play/camera.h"
#include "play/computer.h"
#include "play/game_menu.h"
#include "play/gauges.h"
#include "play/out_of_bounds.h"
#include "round/round_sound.h"
#include "round/round_state.h"
#include "unit/null_machine.h"

namespace test {

// Brings every round state struct back to its defaults. SetUp and TearDown both call it, so one
// test's round never leaks into the next.
inline void ResetRound() {
    game = GameState{};
    turn = TurnState{};
    ready = ReadyState{};
    gauges = GaugeState{};
    aiGauge = AiGaugeState{};
    aiMenu = AiMenuState{};
    gameMenu = GameMenuState{};
    camera = CameraState{};
    obSign = OBState{};
    roundSounds = RoundSoundLog{};
}

// A one-player round on the null screen, with a 640 × 480 game view, a 100-pixel arrow view at the
// top right, and a mini view on the left.
class RoundTest : public ::testing::Test, protected NullScreen {
protected:
    void SetUp() override {
        ResetRound();
        UseTestMachine();
        OpenScreen(kSprite);
        // The game view must exist before any draw; the draw tests compare against the arrow
        // view's X of 530.
        app.GameScreen = plat::Viewport{0, 0, 640, 480, 0, 1};
        app.ArrowScreen = plat::Viewport{530, 0, 100, 100, 0, 1};
        app.MiniScreen = plat::Viewport{4, 134, 292, 342, 0, 1};
        app.PauseFlg = 0;
        game.Ninzu = 1;
        // The player's parameters are copied into Character, and the can starts at (0, 7, 0).
        game.CharGet[0] = CharParameter{3, 3, 5, 3, 0};
        game.Character = game.CharGet[0];
        game.Can[0].Pos = plat::Vec3(0, 7, 0);
    }
    void TearDown() override {
        CloseScreen();
        UseRealMachine();
        ResetRound();
    }
    static void Key(int vk, bool down) { plat::SetKeyDown(vk, down); }
};

// A round on the real stages: the built asset tree is the current directory meanwhile.
class AssetRoundTest : public RoundTest {
protected:
    // The working directory changes before the base SetUp runs, so anything it loads is found in
    // the asset tree.
    void SetUp() override {
        char* old = getcwd(nullptr, 0);
        oldDir_ = old ? old : ".";
        std::free(old);
        // A missing tree fails the test instead of skipping it.
        if (chdir(POMELANE_ASSETS) != 0) GTEST_FAIL() << "no asset tree at " << POMELANE_ASSETS;
        RoundTest::SetUp();
        gfx = GfxState{};
    }
    // GameEnd runs first, releasing the round while the screen is still open. The directory is
    // restored last.
    void TearDown() override {
        GameEnd();
        app.Mode = 0;
        RoundTest::TearDown();
        if (chdir(oldDir_.c_str()) != 0) std::perror("chdir");
    }
    std::string oldDir_;
};

}  // namespace test
