// The end of a stage: the holing-out display's phases and its hand-over, the stage-clear
// decisions for free play and missions, and the step to the next stage through its intro.
#include "results/finish.h"
#include "results/mission_clear.h"
#include "results/mission_intro.h"
#include "round/round_sound.h"
#include "round/round_start.h"
#include "unit/results/score_fixture.h"

namespace scoretest {
namespace {

using plat::Vec3;

class StageEnd : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        finish = FinishState{};
        missionClear = MissionClearState{};
        missionIntro = MissionIntroState{};
        roundSounds = RoundSoundLog{};
    }
    void TearDown() override {
        ScreenTest::TearDown();
        finish = FinishState{};
        missionClear = MissionClearState{};
        missionIntro = MissionIntroState{};
    }
    // Calls until MissionClear reports the decision carried out; how many it took.
    static int ClearCalls() {
        for (int n = 1; n <= 100; n++)
            if (MissionClear() == 1) return n;
        return -1;
    }
};

TEST_F(StageEnd, ClearDisplayRunsItsPhasesThenMarksTheGoal) {
    game.Ninzu = 2;
    game.PlayerNo = 1;
    game.FinishFlg = 1;
    Finish();
    EXPECT_EQ(game.FinishFlg, 2);
    EXPECT_EQ(finish.StarFlg, 1);
    for (int i = 0; i < kStarCount; i++) {
        // Entered at 400..480 and moved in by 3 already.
        EXPECT_GE(finish.Star[i].Radius, 397) << i;
        EXPECT_LE(finish.Star[i].Radius, 477) << i;
    }
    EXPECT_EQ(finish.Star[0].Radius, 477);
    int call = 1;
    for (; call < 345 && finish.StarFlg == 1; call++) Finish();
    EXPECT_EQ(call, 110) << "the spiral takes 110 frames";
    for (const STAR& s : finish.Star) EXPECT_EQ(s.Radius, 150);
    EXPECT_NEAR(plat::Vec3Length(finish.RotAxis), 1, 1e-4);
    for (; call < 345 && finish.StarFlg == 2; call++) Finish();
    EXPECT_EQ(call, 260) << "the tumble takes 150 frames";
    EXPECT_EQ(roundSounds.Count(RoundSound::lpSClearStar), 1);
    for (; call < 344; call++) Finish();
    EXPECT_EQ(game.CharBox[1].GoalFlg, 0) << "not before the 345th frame";
    Finish();
    EXPECT_EQ(game.CharBox[1].GoalFlg, 1);
    EXPECT_EQ(game.CharBox[0].GoalFlg, 0);
    EXPECT_EQ(finish.StarFlg, 0);
    EXPECT_EQ(finish.ClearAlpha, 0);
    Finish();  // over: nothing moves until the turn flow clears FinishFlg
    EXPECT_EQ(finish.StarFlg, 0);
    EXPECT_EQ(roundSounds.Count(RoundSound::lpSClearStar), 1);
}

struct ClearCase {
    const char* name;
    int type, stage, ninzu, current;
    int goal[4], giveUp[4];
    int wantFlg, wantPlayer;
};

const ClearCase kClear[] = {
    {"free play, another player still playing", 0, 1, 2, 0, {1, 0}, {0, 0}, 0, 1},
    {"free play, the others holed already", 0, 0, 3, 2, {1, 1, 1}, {0, 0, 0}, 2, 2},
    {"one player holes out: white fade, no hand-over", 0, 2, 1, 0, {1}, {0}, 2, 0},
    {"mission, a retired player counts as finished", 1, 0, 2, 1, {0, 1}, {2, 0}, 1, 0},
    {"mission, stage 2 ends the round", 1, 2, 2, 0, {1, 0}, {0, 2}, 2, 0},
    {"mission, a player before the current one still playing", 1, 1, 3, 2, {0, 1, 1}, {0, 0, 0}, 0, 0},
    {"a player who is giving up has not finished", 1, 0, 2, 0, {1, 0}, {0, 1}, 0, 0},
};

TEST_F(StageEnd, StageClearDecisions) {
    for (const ClearCase& c : kClear) {
        SCOPED_TRACE(c.name);
        ResetAll();
        gfx = GfxState{};
        const int chars[4] = {0, 1, 2, 3};
        ASSERT_TRUE(StartRoundForTest(c.ninzu, chars, nullptr, c.stage));
        game.SelectStageType = c.type;
        game.PlayerNo = c.current;
        for (int i = 0; i < c.ninzu; i++) {
            game.CharBox[i].GoalFlg = c.goal[i];
            game.CharBox[i].GiveUpFlg = c.giveUp[i];
            game.CharBox[i].Dasu[c.stage] = 3 + i;
        }
        EXPECT_EQ(ClearCalls(), 18) << "one fade";
        EXPECT_EQ(missionClear.Flg, c.wantFlg);
        if (c.wantFlg == 0) {
            EXPECT_EQ(app.Mode, 1);
            EXPECT_EQ(game.PlayerNo, c.wantPlayer);
            EXPECT_EQ(game.ShotFlg, 0);
        } else if (c.wantFlg == 1) {
            EXPECT_EQ(app.Mode, 1);
            EXPECT_EQ(game.StageNo, c.stage + 1);
            EXPECT_EQ(game.PlayerNo, 0);
            EXPECT_EQ(game.ShotFlg, -1);
            EXPECT_EQ(game.DrawMissionFlg, 0);
            EXPECT_EQ(game.CheckFlg, 0);
            for (int i = 0; i < c.ninzu; i++) {
                EXPECT_EQ(game.CharBox[i].GoalFlg, 0);
                EXPECT_EQ(game.CharBox[i].GiveUpFlg, 0);
                EXPECT_EQ(game.CharBox[i].Dasu[c.stage], 3 + i) << "strokes are kept";
                EXPECT_EQ(game.Can[i].Pos, Vec3(0, 7, 0));
            }
        } else {
            EXPECT_EQ(app.Mode, 2);
            ScoreEnd();
        }
        GameEnd();
    }
}

// A mission's stage change: the white fade, then the next stage's intro (302 frames) before
// the first turn of the stage counts its stroke.
TEST_F(StageEnd, NextStageRunsItsIntroBeforeTheFirstStroke) {
    app.PlayMusicFlg = 0;
    const int chars[2] = {1, 2};
    ASSERT_TRUE(StartRoundForTest(2, chars, nullptr, 1));
    game.SelectStageType = 1;
    GameFrame();  // the first turn of stage 1
    game.CharBox[0].GoalFlg = 1;
    game.CharBox[1].GiveUpFlg = 2;
    game.CharBox[1].Dasu[1] = 12;
    int frames = 0;
    while (game.StageNo == 1 && frames < 100) {
        GameFrame();
        frames++;
    }
    EXPECT_EQ(frames, 18);
    EXPECT_EQ(game.StageNo, 2);
    EXPECT_EQ(Music(), "Mid/town3.mid");
    EXPECT_EQ(game.WindMeter, 0) << "no wind in the classroom";
    frames = 0;
    while (game.CharBox[0].Dasu[2] == 0 && frames < 1000) {
        GameFrame();
        frames++;
    }
    EXPECT_EQ(frames, 303) << "302 intro frames, then the turn set-up";
    EXPECT_EQ(game.PlayerNo, 0);
    EXPECT_EQ(game.CharBox[1].Dasu[1], 12);
    EXPECT_EQ(game.CharBox[1].Dasu[2], 0);
    EXPECT_EQ(missionIntro.MissionFlg, 0);
}

// Power shots used stay used for the rest of the round, also when the stroke that used one
// ends a mission stage (the turn then passes through the stage change, not NextPlayer).
TEST_F(StageEnd, APowerShotSpentOnTheLastStrokeOfAStageStaysSpent) {
    const int chars[2] = {1, 2};
    ASSERT_TRUE(StartRoundForTest(2, chars, nullptr, 0));
    game.SelectStageType = 1;
    game.PlayerNo = 1;
    game.CharBox[0].GiveUpFlg = 2;
    GameFrame();  // player 1's turn takes its abilities
    const int before[2] = {game.CharGet[0].PowerShot, game.CharGet[1].PowerShot};
    ASSERT_GT(before[1], 0);
    game.Character.PowerShot -= 1;  // the holing stroke was a power shot
    game.CharBox[1].GoalFlg = 1;
    for (int frames = 0; game.StageNo == 0 && frames < 100; frames++) GameFrame();
    ASSERT_EQ(game.StageNo, 1);
    EXPECT_EQ(game.CharGet[1].PowerShot, before[1] - 1);
    EXPECT_EQ(game.CharGet[0].PowerShot, before[0]);
}

}  // namespace
}  // namespace scoretest
