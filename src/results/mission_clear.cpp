/*
 * Decides, on each frame after a player holes out or retires, whether the stage goes on, the
 * mission moves to its next stage or the round ends. It then waits for the fade to finish before
 * acting. NextMissionStage resets the turn and can state and loads the next stage in place of the
 * current one.
 */
#include "results/mission_clear.h"

#include "gfx/gfx.h"
#include "gfx/xfile.h"
#include "results/results_step.h"
#include "round/game.h"
#include "round/round_sound.h"
#include "round/round_state.h"
#include "round/stage.h"
#include "stages/stage_list.h"

using plat::Vec3;

MissionClearState missionClear;

namespace {

bool Finished(const CHARBOX& b) { return b.GoalFlg == 1 || b.GiveUpFlg == 2; }

// Returns 0 as soon as any player, up to the fourth, has not finished. Otherwise it returns 1 when
// a course stage has a next stage, and 2 when it has not. With no players it returns 0.
int Decide() {
    int flg = 0;
    for (int i = 0; i < game.Ninzu && i < 4; i++) {
        if (!Finished(game.CharBox[i])) return 0;
        flg = (game.SelectStageType == 1 && NextInCourse(game.StageNo) >= 0) ? 1 : 2;
    }
    return flg;
}

}  // namespace

void NextMissionStage() {
    // The turn that finished the stage does not pass through NextPlayer: keep its power shots.
    game.CharGet[game.PlayerNo].PowerShot = game.Character.PowerShot;
    game.RotY = 0;
    game.RotX = -20;
    game.Iniflg = -1;
    game.CharParaInit = -1;
    game.ShotFlg = -1;  // no turn starts while the next intro runs
    game.PlayerNo = 0;
    game.CameraConditionFlg = 0;
    game.DrawMissionFlg = 0;
    game.FinishFlg = 0;
    game.FlyPos = Vec3(0, 0, 0);
    const int next = NextInCourse(game.StageNo);
    // Without a next stage, the cans start again at the current stage's start.
    const Vec3 start = StageAt(next < 0 ? game.StageNo : next).Start;
    for (int i = 0; i < game.Ninzu && i < 4; i++) {
        _CAN& can = game.Can[i];
        CHARBOX& box = game.CharBox[i];
        can.Hekomi = 0;
        can.Pos = start;
        box.GoalFlg = 0;
        box.OBFlg = 0;
        box.GiveUpFlg = 0;
        ReleaseMesh(&can.Mesh);
        LoadMesh(&can.Mesh, "XFile/Can.x");  // a fresh can: no dents
    }
    game.CanPos = start;
    game.CheckFlg = 0;
    for (int i = 0; i < 4; i++) game.CBox[i].Pos = Vec3(0, 0, 0);
    // The stage and its traffic meshes are released before StageNo changes, so CurrentStage still
    // describes the stage being left.
    ReleaseMesh(&game.Stage);
    if (CurrentStage().Traffic.On)
        for (XFILE& t : game.Track) ReleaseMesh(&t);
    if (next >= 0) game.StageNo = next;
    WindInit();
    StopMusic();
    LoadStageInit(&game.Stage, game.StageNo);
    PlayLoadedMusic();
}

int MissionClear() {
    int& Flg = missionClear.Flg;
    // The decision is taken afresh on every frame of the fade.
    Flg = Decide();
    if (Flg == 0) {
        if (FadeOut(0) == 1) {
            NextPlayer();
            return 1;
        }
    } else if (Flg == 1) {
        if (FadeOut(255) == 1) {
            NextMissionStage();
            return 1;
        }
    } else if (FadeOut(255) == 1) {
        ResultsStep();
        return 1;
    }
    return 0;
}
