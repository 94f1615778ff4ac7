// A computer player alone on each real stage, on the null device: it aims, shoots and plays
// turn after turn until it holes out, gives up, or has taken four shots.
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "gfx/gfx.h"
#include "platform/system/rand.h"
#include "round/game.h"
#include "round/round_start.h"
#include "unit/round/round_fixture.h"

namespace {

class ComputerRound : public test::AssetRoundTest {};

TEST_F(ComputerRound, PlaysTurnAfterTurnOnEveryStage) {
    for (int stage = 0; stage < 3; stage++) {
        test::ResetRound();
        gfx = GfxState{};
        plat::SRand(1);
        const int chars[1] = {0}, com[1] = {1};
        ASSERT_TRUE(StartRoundForTest(1, chars, com, stage));
        const CHARBOX& box = game.CharBox[0];
        int shots = 0, turns = 0, since = 0, aiming = 0, lastShot = game.ShotFlg;
        for (int f = 0; f < 20000 && shots < 4 && game.FinishFlg == 0 && box.GiveUpFlg != 2; f++) {
            GameFrame();
            since++;
            if (game.ShotFlg == 2 && lastShot != 2) {
                turns++;
                aiming = 0;
            }
            if (game.ShotFlg == 2 && box.GiveUpFlg == 0) {
                ASSERT_LT(++aiming, 1000) << "stage " << stage << ": turn " << turns << " never fires";
            }
            if (game.ShotFlg == 6 && lastShot != 6) {
                shots++;
                since = 0;
            }
            ASSERT_LT(since, 3000) << "stage " << stage << ": the round stalled";
            lastShot = game.ShotFlg;
        }
        EXPECT_GE(shots, 1) << stage;
        EXPECT_TRUE(shots == 4 || game.FinishFlg != 0 || box.GiveUpFlg == 2) << stage;
        EXPECT_GE(box.Dasu[stage], turns) << stage << ": every turn costs a stroke";
        GameEnd();
    }
}

}  // namespace
