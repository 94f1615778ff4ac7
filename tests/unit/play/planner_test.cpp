// The planning computer on the real stages, on the null device: what its search sees is what
// the game then does, and trying shots leaves the game as it was.
#include <cmath>

#include "gfx/gfx.h"
#include "platform/system/rand.h"
#include "play/planner.h"
#include "round/game.h"
#include "round/round_start.h"
#include "stages/stage_list.h"
#include "unit/round/round_fixture.h"

namespace {

class PlannerRound : public test::AssetRoundTest {
protected:
    void Start(int stage, int com, unsigned seed) {
        test::ResetRound();
        gfx = GfxState{};
        planner = PlannerState{};
        plat::SRand(seed);
        const int chars[1] = {1}, coms[1] = {com};
        ASSERT_TRUE(StartRoundForTest(1, chars, coms, stage));
    }
    // Frames until the search's choice is applied; false when it never is.
    bool UntilApplied() {
        for (int f = 0; f < 3000; f++) {
            if (game.ShotFlg == 2 && planner.Applied == 1) return true;
            GameFrame();
        }
        return false;
    }
};

// The search plays its shot from a copy of the aiming state; the game then plays it from the
// real one after the aim has turned and the gauges have run, the cars moving all the while.
// Both must agree, or the plan is a guess.
TEST_F(PlannerRound, TheShotEndsWhereTheSearchSawItEnd) {
    for (int stage = 0; stage < 3; stage++) {
        Start(stage, kComExpert, 3);
        for (int stroke = 0; stroke < 2 && game.FinishFlg == 0; stroke++) {
            ASSERT_TRUE(UntilApplied()) << "stage " << stage;
            const plat::Vec3 seen = planner.BestEnd;
            const bool holes = planner.BestHoles == 1;
            int f = 0;
            for (; f < 5000 && game.ShotFlg != 7 && game.ShotFlg != -1 && game.FinishFlg == 0; f++) GameFrame();
            ASSERT_LT(f, 5000) << "stage " << stage << ": the shot never ended";
            EXPECT_EQ(game.FinishFlg != 0, holes) << "stage " << stage << " stroke " << stroke;
            if (!holes) {
                const plat::Vec3 at = game.Can[0].Pos;
                EXPECT_NEAR(at.x, seen.x, 0.01f) << "stage " << stage << " stroke " << stroke;
                EXPECT_NEAR(at.y, seen.y, 0.01f) << "stage " << stage << " stroke " << stroke;
                EXPECT_NEAR(at.z, seen.z, 0.01f) << "stage " << stage << " stroke " << stroke;
            }
            for (int g = 0; g < 3000 && game.ShotFlg != 0 && game.ShotFlg != 1 && game.FinishFlg == 0; g++) GameFrame();
        }
        GameEnd();
    }
}

// Every computer gives up at the start of the turn that reaches the stage's count, without a
// shot, and the give-up's own strokes follow.
TEST_F(PlannerRound, EveryComputerGivesUpAtTheStagesCount) {
    for (int com : {kComOriginal, kComGood, kComExpert}) {
        SCOPED_TRACE(com);
        Start(0, com, 4);
        for (int f = 0; f < 3000 && game.ShotFlg != 2; f++) GameFrame();
        ASSERT_EQ(game.ShotFlg, 2);
        const int count = game.AverageDasu;
        ASSERT_GT(count, 1);
        CHARBOX& box = game.CharBox[0];
        box.Dasu[StageSlot()] = count;
        bool shot = false;
        for (int f = 0; f < 3000 && box.GiveUpFlg != 2; f++) {
            GameFrame();
            shot = shot || game.ShotFlg >= 5;
        }
        EXPECT_EQ(box.GiveUpFlg, 2);
        EXPECT_FALSE(shot);
        EXPECT_EQ(box.Dasu[StageSlot()], count + 9);
        GameEnd();
    }
}

// On the supermarket the can can come to rest against the side of the open checkout's
// counter, under the basket that is the goal: every shot towards the goal hits the counter,
// and the nearest end is the spot itself. The expert must turn away and come back.
TEST_F(PlannerRound, TheExpertGetsOutFromBesideTheCounter) {
    Start(6, kComExpert, 1);
    for (int f = 0; f < 3000 && game.ShotFlg != 2; f++) GameFrame();
    ASSERT_EQ(game.ShotFlg, 2);
    ASSERT_EQ(planner.Frame, 0);
    // Where the first full straight shot from the start comes to rest.
    game.Can[0].Pos = plat::Vec3(334.893f, 10, 2064.646f);
    const CHARBOX& box = game.CharBox[0];
    for (int f = 0; f < 20000 && box.GoalFlg == 0 && box.GiveUpFlg == 0; f++) GameFrame();
    EXPECT_EQ(box.GoalFlg, 1);
    EXPECT_LE(box.Dasu[StageSlot()], 3);
    GameEnd();
}

TEST_F(PlannerRound, TryingShotsLeavesTheGameAsItWas) {
    Start(1, kComGood, 5);
    for (int f = 0; f < 3000 && game.ShotFlg != 2; f++) GameFrame();
    ASSERT_EQ(game.ShotFlg, 2);
    const GameState before = game;
    const unsigned rand = plat::RandState();
    const RoundSoundLog sounds = roundSounds;
    const PlannedShot shot = PlanShotNow();
    EXPECT_GT(planner.Candidates, 100);
    EXPECT_EQ(plat::RandState(), rand);
    EXPECT_EQ(game.ShotFlg, before.ShotFlg);
    EXPECT_EQ(game.jumpFlg, before.jumpFlg);
    EXPECT_EQ(game.RotY, before.RotY);
    EXPECT_EQ(game.Can[0].Pos, before.Can[0].Pos);
    EXPECT_EQ(game.Can[0].Hekomi, before.Can[0].Hekomi);
    EXPECT_EQ(game.Can[0].Mesh.lpMesh, before.Can[0].Mesh.lpMesh);
    EXPECT_EQ(game.FlyPos, before.FlyPos);
    for (int l = 0; l < 4; l++) EXPECT_EQ(game.Lane[l][0].Pos, before.Lane[l][0].Pos) << "lane " << l;
    for (int s = 0; s < int(RoundSound::Count); s++)
        EXPECT_EQ(roundSounds.Triggered[s], sounds.Triggered[s]) << "nothing heard while trying, sound " << s;
    EXPECT_FALSE(roundQuiet);
    EXPECT_GE(shot.Angle, 1);
    GameEnd();
}

}  // namespace
