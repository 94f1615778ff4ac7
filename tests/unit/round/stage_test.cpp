/*
 * Checks stage loading and round set-up through the shared game and app globals on the RoundTest
 * fixture. It covers the goal box and mini-map scale per stage, the wind from WindInit, the
 * can-label shuffle, what GameInit resets, a repeated GameEnd, and what StartRoundForTest refuses
 * and hands out. A case that starts a round ends it with GameEnd and puts app.Mode back to 0, so
 * the next case begins outside a round.
 */
#include <algorithm>

#include "round/game.h"
#include "round/round_start.h"
#include "round/stage.h"
#include "stages/stage_list.h"
#include "title/start.h"
#include "unit/round/round_fixture.h"

namespace {

using plat::Vec3;

class Stage : public test::RoundTest {};

TEST_F(Stage, GoalBoxAndMiniMapPerStage) {
    struct Case { int stage; Vec3 goal; float mini; };
    // Each stage's meshes are released before the next load, so only one stage is held at a time;
    // the chime checks after the loop read what the last load, stage 2, left.
    for (const Case& c : {Case{0, Vec3(670, 1155.5f, 3050), 0.08f}, Case{1, Vec3(720, 650, 3700), 0.05f},
                          Case{2, Vec3(-122.5f, 25, 2077.5f), 0.3f}}) {
        LoadStageInit(&game.Stage, c.stage);
        EXPECT_EQ(game.GoalPos, c.goal) << c.stage;
        EXPECT_FLOAT_EQ(game.MiniMapScale, c.mini);
        ReleaseMesh(&game.Stage);
        for (XFILE& t : game.Track) ReleaseMesh(&t);
    }
    EXPECT_GE(game.ChaimFlg, 600);
    EXPECT_LE(game.ChaimFlg, 17940);
    EXPECT_EQ(game.ChaimFlg % 60, 0);
}

TEST_F(Stage, WindIsNoneInTheClassroomAndOfItsMeterElsewhere) {
    game.StageNo = 2;
    for (int i = 0; i < 20; i++) {
        WindInit();
        EXPECT_EQ(game.WindMeter, 0);
        EXPECT_EQ(game.Wind, Vec3(0, 0, 0));
    }
    game.StageNo = 0;
    int nonzero = 0;
    for (int i = 0; i < 200; i++) {
        WindInit();
        ASSERT_GE(game.WindMeter, 0);
        ASSERT_LT(game.WindMeter, 80);
        EXPECT_FLOAT_EQ(game.Wind.y, 0);
        // The wind lies flat and its length is the meter over 2660, so a meter of 79 gives about
        // 0.0297.
        EXPECT_NEAR(plat::Vec3Length(game.Wind), game.WindMeter / 2660.0f, 1e-6f);
        nonzero += game.WindMeter != 0;
    }
    EXPECT_GT(nonzero, 150);
}

TEST_F(Stage, CanLabelsAreAPermutation) {
    for (int round = 0; round < 50; round++) {
        // seen[] is indexed by label value, so each shuffle must put each of the values 0 to 9
        // into CanTexNo exactly once.
        CanTexShuffle();
        int seen[10] = {};
        for (int t : game.CanTexNo) seen[t]++;
        for (int s : seen) ASSERT_EQ(s, 1);
    }
}

TEST_F(Stage, GameInitResetsThePlayersAndGameEndIsSafeTwice) {
    game.Ninzu = 2;
    game.No[0] = 1;
    game.No[1] = 7;  // no such character: none loaded
    game.PlayerNo = 1;
    game.ShotFlg = 6;
    game.FlyPos = Vec3(1, 2, 3);
    game.CharBox[1].Dasu[2] = 5;
    game.CharBox[1].Rank = 3;
    game.Can[1].Hekomi = 2;
    game.Can[1].Pos = Vec3(5, 5, 5);
    GameInit();
    EXPECT_EQ(game.DrawMissionFlg, 1);
    EXPECT_EQ(game.PlayerNo, 0);
    EXPECT_EQ(game.ShotFlg, 0);
    EXPECT_EQ(game.FlyPos, Vec3(0, 0, 0));
    EXPECT_EQ(game.CharBox[1].Dasu[2], 0);
    EXPECT_EQ(game.CharBox[1].Rank, 1);
    EXPECT_FLOAT_EQ(game.Can[1].Hekomi, 0);
    EXPECT_EQ(game.Can[1].Pos, Vec3(0, 7, 0));
    // GameEnd is run twice in a row; after both calls the gauge and can mesh pointers are null.
    GameEnd();
    GameEnd();
    EXPECT_EQ(game.lpGauge, nullptr);
    EXPECT_EQ(game.Can[0].Mesh.lpMesh, nullptr);
}

TEST_F(Stage, StartRoundForTestChecksItsArguments) {
    const int chars[2] = {0, 3}, com[2] = {0, 1};
    // Zero players, a stage equal to StageCount() and character 4 are each refused; a start that
    // succeeds sets app.Mode to 1.
    EXPECT_FALSE(StartRoundForTest(0, chars, com, 0));
    EXPECT_FALSE(StartRoundForTest(2, chars, com, StageCount()));
    const int bad[1] = {4};
    EXPECT_FALSE(StartRoundForTest(1, bad, nullptr, 0));
    ASSERT_TRUE(StartRoundForTest(2, chars, com, 1));
    EXPECT_EQ(app.Mode, 1);
    EXPECT_EQ(game.Ninzu, 2);
    EXPECT_EQ(game.StageNo, 1);
    EXPECT_EQ(game.CharGet[1].Power, 5);
    EXPECT_EQ(game.CharGet[1].Com, 1);
    EXPECT_EQ(game.CharGet[0].PowerShot, 4);
    EXPECT_EQ(game.DrawMissionFlg, 1);
    GameEnd();
    app.Mode = 0;
}

// The select screen and a round started without it hand out the same abilities.
TEST_F(Stage, ARoundStartedWithoutTheFrontEndHandsOutTheSelectScreensAbilities) {
    // The select screen hands out abilities for characters 3, 2, 1, 0 through CharSelectEnd, and a
    // direct start with the same order must match them slot by slot.
    StartInit();
    game.Ninzu = 4;
    for (int i = 0; i < 4; i++) game.Player[i].CharaNo = 3 - i;
    CharSelectEnd();
    CharParameter chosen[4];
    for (int i = 0; i < 4; i++) chosen[i] = game.CharGet[i];
    const int chars[4] = {3, 2, 1, 0};
    ASSERT_TRUE(StartRoundForTest(4, chars, nullptr, 0));
    for (int i = 0; i < 4; i++) {
        const CharParameter& g = game.CharGet[i];
        EXPECT_EQ(g.Power, chosen[i].Power) << "character " << chars[i];
        EXPECT_EQ(g.Control, chosen[i].Control) << "character " << chars[i];
        EXPECT_EQ(g.PowerShot, chosen[i].PowerShot) << "character " << chars[i];
        EXPECT_EQ(g.Luck, chosen[i].Luck) << "character " << chars[i];
    }
    GameEnd();
    app.Mode = 0;
}

}  // namespace
