// The in-game menu on the OpenGL device: its items, the players' table and the mini map on
// each stage with two to four players, written to build/game_menu_shots/ for a look, with
// checks on what must show.
#include <gtest/gtest.h>

#include <string>

#include "app/app_state.h"
#include "app/frame_gate.h"
#include "gl/game_run.h"
#include "platform/input/keys.h"
#include "platform/system/rand.h"
#include "play/game_menu.h"
#include "round/game.h"
#include "round/round_start.h"
#include "round/round_state.h"

namespace {

using namespace game_run;
using plat::Vec3;

const ColourTest kBlack = [](int r, int g, int b) { return r < 8 && g < 8 && b < 8; };
// The current player's column: red over the veil.
const ColourTest kRed = [](int r, int g, int b) { return r > 180 && g < 120 && b < 120; };
// The goal box: cyan over the map.
const ColourTest kCyan = [](int r, int g, int b) { return g > r + 40 && b > r + 40; };

class GameMenuScreens : public GameSuite<GameMenuScreens> {
public:
    static constexpr const char* kFolder = "game_menu_shots";

protected:
    void SetUp() override {
        GameSuite::SetUp();
        if (!started_) return;
        plat::SRand(3);
        gameMenu = GameMenuState{};
    }
    // A round of n human players on stage, the first aiming; the others' cans and strokes
    // as given.
    static void Aim(int stage, int n, const Vec3* cans, const int (*dasu)[3]) {
        const int chars[4] = {0, 1, 2, 3};
        GameEnd();
        ASSERT_TRUE(StartRoundForTest(n, chars, nullptr, stage));
        ASSERT_TRUE(FramesUntil([] { return game.ShotFlg == 2; }));
        for (int i = 1; i < n; i++) game.Can[i].Pos = cans[i - 1];
        for (int i = 0; i < n; i++)
            for (int s = 0; s < 3; s++) game.CharBox[i].Dasu[s] = dasu[i][s];
    }
    static Pixels OpenAndShoot(const std::string& name) {
        plat::SetKeyDown(plat::VK_RETURN, true);
        Frames(1);
        plat::SetKeyDown(plat::VK_RETURN, false);
        Frames(2);
        EXPECT_EQ(turn.Menu, 1);
        return Shot(name);
    }
    static void Close() {
        plat::SetKeyDown(plat::VK_RETURN, true);
        Frames(1);
        plat::SetKeyDown(plat::VK_RETURN, false);
        Frames(2);
        EXPECT_EQ(turn.Menu, 0);
    }
    // What every menu picture must show.
    static void CheckMenu(const Pixels& px, int playerNo) {
        // The map's 4-pixel frame is black, its inside shows the stage.
        EXPECT_EQ(Count(px, 0, 130, 4, 480, kBlack), 4 * 350) << "left edge of the frame";
        EXPECT_EQ(Count(px, 0, 130, 300, 134, kBlack), 300 * 4) << "top edge of the frame";
        Pixels map;
        for (int y = 134; y < 476; y++)
            for (int x = 4; x < 296; x++) map.push_back(px[size_t(y) * 640 + size_t(x)]);
        EXPECT_GT(Distinct(map), 100u) << "the stage from above";
        EXPECT_GT(Count(px, 4, 134, 296, 476, kCyan), 30) << "the goal box";
        const int x = 308 + 80 * playerNo;
        EXPECT_GT(Count(px, x + 4, 182, x + 79, 272, kRed), 200) << "the current player's column";
    }
};

TEST_F(GameMenuScreens, StairsWithTwoPlayers) {
    const Vec3 cans[1] = {Vec3(350, 302, 1400)};
    const int dasu[2][3] = {{1, 0, 0}, {4, 0, 0}};
    Aim(0, 2, cans, dasu);
    auto px = OpenAndShoot("stage0_2p");
    CheckMenu(px, 0);
    // The next frame after closing shows the game screen whole again: no black map frame.
    Close();
    Frames(1);
    auto after = Shot("stage0_after_close");
    EXPECT_LT(Count(after, 0, 130, 4, 480, kBlack), 4 * 350 / 2);
}

TEST_F(GameMenuScreens, RoadWithThreePlayersCursorOnGiveUp) {
    const Vec3 cans[2] = {Vec3(-200, 7, 1800), Vec3(600, 7, 900)};
    const int dasu[3][3] = {{3, 2, 0}, {10, 1, 0}, {1200, 34, 0}};
    Aim(1, 3, cans, dasu);
    plat::SetKeyDown(plat::VK_RETURN, true);
    Frames(1);
    plat::SetKeyDown(plat::VK_RETURN, false);
    Frames(1);
    for (int i = 0; i < 2; i++) {
        plat::SetKeyDown(plat::VK_DOWN, true);
        Frames(1);
        plat::SetKeyDown(plat::VK_DOWN, false);
        Frames(1);
    }
    EXPECT_EQ(gameMenu.GetMenuFlg, 2);
    auto px = Shot("stage1_3p_give_up");
    CheckMenu(px, 0);
    Close();
}

TEST_F(GameMenuScreens, ClassroomWithFourPlayersSecondToPlay) {
    const Vec3 cans[3] = {Vec3(-150, 7, 900), Vec3(-250, 7, 1500), Vec3(-100, 7, 1900)};
    const int dasu[4][3] = {{2, 0, 3}, {105, 0, 2}, {0, 0, 7}, {0, 0, 1}};
    Aim(2, 4, cans, dasu);
    // Player 1 (the girl) aims from the back row; player 0's can lies at the start.
    game.PlayerNo = 1;
    game.Can[1].Pos = Vec3(-150, 7, 900);
    game.Can[0].Pos = Vec3(0, 7, 0);
    auto px = OpenAndShoot("stage2_4p");
    CheckMenu(px, 1);
    Close();
}

}  // namespace
