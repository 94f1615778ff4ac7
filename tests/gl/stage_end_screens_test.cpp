// The end of a stage on the OpenGL device: the holing-out stars in their three phases and the
// stage intro of each stage as a mission reaches it, written to build/stage_end_shots/.
#include <gtest/gtest.h>

#include <string>

#include "app/app_state.h"
#include "gl/game_run.h"
#include "platform/system/rand.h"
#include "results/finish.h"
#include "results/mission_clear.h"
#include "results/mission_intro.h"
#include "round/game.h"
#include "round/round_start.h"
#include "round/round_state.h"

namespace {

using namespace game_run;

const ColourTest kBright = [](int r, int g, int b) { return r + g + b > 600; };

class StageEndScreens : public GameSuite<StageEndScreens> {
public:
    static constexpr const char* kFolder = "stage_end_shots";
};

TEST_F(StageEndScreens, StarsSpiralTumbleAndBurst) {
    plat::SRand(3);
    const int chars[1] = {1};
    ASSERT_TRUE(StartRoundForTest(1, chars, nullptr, 0));
    ASSERT_TRUE(FramesUntil([] { return game.ShotFlg == 2; }));
    const Pixels before = Shot("stars_before");
    game.FinishFlg = 1;  // as if the can had just dropped in
    Frames(60);
    const Pixels spiral = Shot("stars_spiral");
    EXPECT_EQ(finish.StarFlg, 1);
    EXPECT_GT(Count(spiral, 0, 0, 640, 480, kBright), Count(before, 0, 0, 640, 480, kBright) + 2000)
        << "the stars add light";
    ASSERT_TRUE(FramesUntil([] { return finish.StarFlg == 2 && finish.ClearWait > 40; }));
    const Pixels tumble = Shot("stars_tumble_text");
    // The clear text sits in the middle of the ring.
    EXPECT_GT(Count(tumble, 170, 206, 464, 269, [](int r, int g, int b) { return r + g + b > 300; }), 1500);
    ASSERT_TRUE(FramesUntil([] { return finish.StarFlg == 3; }));
    Frames(30);
    Shot("stars_burst");
    ASSERT_TRUE(FramesUntil([] { return game.CharBox[0].GoalFlg == 1; }));
    Frames(8);
    Shot("white_fade");
    ASSERT_TRUE(FramesUntil([] { return app.Mode == 2; }, 40));
}

TEST_F(StageEndScreens, EachStagesIntro) {
    for (int stage = 0; stage < 3; stage++) {
        SCOPED_TRACE(stage);
        plat::SRand(5);
        const int chars[2] = {0, 3};
        ASSERT_TRUE(StartRoundForTest(2, chars, nullptr, 0));
        game.SelectStageType = 1;
        if (stage > 0) game.StageNo = stage - 1;
        // Everyone finished the stage before: the mission steps on to `stage`.
        if (stage > 0) {
            game.CharBox[0].GoalFlg = 1;
            game.CharBox[1].GiveUpFlg = 2;
            ASSERT_TRUE(FramesUntil([] { return game.DrawMissionFlg == 0; }, 40));
            ASSERT_EQ(game.StageNo, stage);
        } else {
            game.DrawMissionFlg = 0;
            game.ShotFlg = -1;
        }
        Frames(60);
        Shot("intro_stage" + std::to_string(stage) + "_growing");
        EXPECT_EQ(missionIntro.MissionFlg, 1);
        ASSERT_TRUE(FramesUntil([] { return missionIntro.MissionFlg == 2 && missionIntro.Scene > 20; }, 400));
        const Pixels titles = Shot("intro_stage" + std::to_string(stage) + "_titles");
        EXPECT_GT(Count(titles, 108, 150, 513, 212, kBright), 500) << "the heading";
        EXPECT_GT(Count(titles, 100, 250, 540, 313, kBright), 500) << "the stage's title";
        ASSERT_TRUE(FramesUntil([] { return game.ShotFlg == 1; }, 400));
        app.Mode = 0;  // leave the round to the next start
        GameEnd();
    }
}

}  // namespace
