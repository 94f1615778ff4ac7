// The turn flow: one frame of round play, in the order the game's timing rests on.
#include "round/game.h"

#include "app/app_state.h"
#include "app/frame_gate.h"
#include "app/render_init.h"
#include "effects/shot_sparks.h"
#include "effects/trail.h"
#include "gfx/gfx.h"
#include "play/angles.h"
#include "play/camera.h"
#include "play/computer.h"
#include "play/flight.h"
#include "play/game_menu.h"
#include "play/gauges.h"
#include "play/out_of_bounds.h"
#include "play/planner.h"
#include "play/window_crash.h"
#include "results/finish.h"
#include "results/mission_clear.h"
#include "results/mission_intro.h"
#include "round/round_hooks.h"
#include "round/round_sound.h"
#include "round/round_state.h"
#include "round/screen.h"
#include "round/stage.h"
#include "round/traffic.h"
#include "title/start.h"
#include "stages/stage_list.h"

using plat::Vec3;

namespace {

plat::Device* Dev() { return app.lpD3DDevice; }

// This is the top shot: power 0, control 100 and level 2. ShotRelease and FlightStep both test it,
// so it sets the zoom and effects for the whole flight.
bool PerfectPowerShot() {
    return turn.PowerGauge == 0 && turn.ControlGauge == 100 && turn.Level == 2;
}

// Every turn costs a stroke; the can lies where it stopped and the character stands by it.
void TurnSetUp() {
    // TurnSetUp sets ShotFlg to 1, so the ready phase (FadeRedy) already runs later in the same
    // GameFrame.
    game.RotY = 0;
    game.RotX = 0;
    game.Zoom = 7;
    game.ShotFlg = 1;
    turn.AI_MenuNo = 0;
    turn.NiceMojiAlpha = 255;
    game.CharEfeFlg = 0;
    turn.Level = 1;
    turn.BerGauge = 0;
    turn.PowerGauge = 0;
    turn.ImpactRot = 45;
    turn.ImpactColor = 0;
    game.MissShotFlg = 0;
    _CAN& can = game.Can[game.PlayerNo];
    can.Spin = 0;
    can.Lean = 90;
    if (CurrentStage().Traffic.On) game.CarInitFlg = 0;
    turn.CharScale = 1.1f;
    turn.CharAlpha = 1.0f;
    game.SwingRot = 30;
    // The stroke is counted before the ready phase reads it, so the first turn on a stage sees 1
    // there.
    game.CharBox[game.PlayerNo].Dasu[StageSlot()] += 1;
    game.CanPos = can.Pos;
    turn.CharPos = can.Pos - Vec3(0, 7, 0);
    AI_TurnTargets();
    PlannerTurnStart();
}

void ShotRelease() {
    if (PerfectPowerShot()) {
        game.Zoom += 1;
        // This branch leaves ShotFlg at 5, so while it stays there the zoom widens by 1 a frame up
        // to 179 and five more effects start each frame.
        if (game.Zoom > 179) game.Zoom = 179;
        for (int i = 0; i < 5; i++) PowerShotFullEfeInit();
    } else {
        // Otherwise the flight starts at once: ShotFlg 6 and GoFlg 1 let the sparks and the flight
        // step below run in this same frame.
        game.Kyori = 500;
        game.ShotFlg = 6;
        game.GoFlg = 1;
        game.RotX = 0;
    }
}

void FlightStep() {
    game.SwingRot -= 10;
    if (game.SwingRot < -60) game.SwingRot = -60;
    // The toggle starts a trail piece every other frame, and none while the can rolls.
    turn.TailScene = turn.TailScene == 0 ? 1 : 0;
    if (turn.TailScene == 0 && game.CanRollingFlg == 0)
        TailEfeInit(game.Can[game.PlayerNo].Pos, turn.Level, turn.PowerGauge);
    if (PerfectPowerShot()) {
        game.Zoom -= 1;
        if (game.Zoom < 60) game.Zoom = 60;
    } else if (CurrentStage().CloseFlightCamera) {
        game.CameraConditionFlg = 2;
    }
    tama(turn.ImpactRot, turn.PowerGauge, turn.ControlGauge, turn.Level);
    // The goal is tested only until it first hits; NextPlayer clears FinishFlg for the next turn.
    if (game.FinishFlg == 0) game.FinishFlg = Goal();
    FlightOBTest();
}

// The can has stopped: the camera closes in for 90 frames, then the turn passes, through
// the can exchange when the can is dented past the player's limit. True when the frame ends.
bool AtRestStep() {
    // Change counts the frames at rest, while the camera closes in by one zoom step a frame down
    // to 7 and tilts up to 0.
    turn.Change += 1;
    game.Zoom -= 1;
    if (game.Zoom < 7) game.Zoom = 7;
    game.RotX += 1;
    if (game.RotX > 0) game.RotX = 0;
    if (turn.Change <= 90) return false;
    // The dent limit grows with luck: Luck 3 gives 2.5, so a Hekomi of 2.4 passes straight on
    // while 2.5 goes through the notice.
    if (game.Can[game.PlayerNo].Hekomi < 1 + float(game.Character.Luck) / 2) {
        if (FadeOut(0) == 1) {
            turn.Change = 0;
            NextPlayer();
            Dev()->EndScene();
            return true;
        }
        // While the fade is still running, false lets the rest of the frame draw.
        return false;
    }
    if (HekomiNotice() == 1) {
        turn.HMYFlg = 0;
        turn.Change = 0;
        // Exchanging the can costs an extra stroke.
        game.CharBox[game.PlayerNo].Dasu[StageSlot()] += 1;
        CanTrade();
        NextPlayer();
        Dev()->EndScene();
        return true;
    }
    return false;
}

void EndAndPresent() {
    Dev()->EndScene();
    PresentFrame(GameSetLight);
}

}  // namespace

int Goal() {
    const Vec3& p = game.Can[game.PlayerNo].Pos;
    const _JUDGE& j = game.Judge;
    // The bounds are strict, so a can lying exactly on a face of the judge box counts as outside.
    if (j.Min.x < p.x && p.x < j.Max.x && j.Min.y < p.y && p.y < j.Max.y && j.Min.z < p.z &&
        p.z < j.Max.z) {
        PlayRoundSound(RoundSound::lpSGoal);
        return 1;
    }
    return 0;
}

void NextPlayer() {
    // Character.PowerShot, loaded from this record at the start of the turn, is written back
    // before the turn passes.
    game.CharGet[game.PlayerNo].PowerShot = game.Character.PowerShot;
    // Clearing these makes the next frame reload the abilities, reset the camera and set up a
    // fresh turn.
    game.CharParaInit = 0;
    game.Iniflg = 0;
    game.ShotFlg = 0;
    game.FinishFlg = 0;
    game.CameraConditionFlg = 0;
    // Callers make sure someone is still playing; the step count guards against a stall.
    const int n = game.Ninzu < 1 ? 1 : game.Ninzu;
    // The loop takes at most n steps, so if everyone has finished, the turn comes back to the same
    // player. For example, with n 3, player 0 and player 1 goaled, the loop passes 1 and stops on
    // 2.
    for (int step = 0; step < n; step++) {
        game.PlayerNo = (game.PlayerNo + 1) % n;
        const CHARBOX& b = game.CharBox[game.PlayerNo];
        if (b.GiveUpFlg == 0 && b.GoalFlg == 0) break;
    }
}

void Game() {
    if (!PassFrameGate(&turn.Gate)) return;
    GameFrame();
}

void GameFrame() {
    CHARBOX& box = game.CharBox[game.PlayerNo];
    const bool human = game.CharGet[game.PlayerNo].Com == 0;

    // 1-3: clear, the player's abilities, the camera defaults.
    Dev()->SetViewport(app.GameScreen);
    Dev()->Clear(plat::CLEAR_TARGET | plat::CLEAR_ZBUFFER, 0xFF002333, 1.0f);
    Dev()->BeginScene();
    // This runs once per turn: NextPlayer clears the flag, so each player's abilities are copied
    // from its record when its turn begins.
    if (game.CharParaInit == 0) {
        game.CharParaInit = 1;
        const CharParameter& g = game.CharGet[game.PlayerNo];
        game.Character.Power = g.Power;
        game.Character.Control = g.Control;
        game.Character.PowerShot = g.PowerShot;
        game.Character.Luck = g.Luck;
    }
    if (game.Iniflg == 0) {
        game.Iniflg = 1;
        game.Kyori = 200;
        game.H = Vec3(0, 80, 0);
        game.RotY = 0;
        game.RotX = -20;
        game.Zoom = 60;
        // When CameraConditionFlg is 1, the starting yaw comes from KakudoYnosa of LookPos and Pos
        // instead of 0.
        if (game.CameraConditionFlg == 1) game.RotY = KakudoYnosa(game.LookPos, game.Pos);
    }
    // 4-6: turn set-up, camera keys, gauges.
    if (game.ShotFlg == 0) TurnSetUp();
    if (game.ShotFlg == 2 && turn.Menu == 0 && game.ParaMode == 1) CameraWork(turn.Level);
    // The gauges run only while aiming (ShotFlg 2), with the menu shut, the normal camera and the
    // player still in.
    if (game.CameraConditionFlg == 0 && turn.Menu == 0 && game.ShotFlg == 2 && box.GiveUpFlg == 0) {
        if (human) {
            Parameter(&turn.PowerGauge, &turn.ControlGauge, &turn.BerGauge, &turn.Level,
                      &turn.ImpactRot, &turn.ImpactColor);
        } else {
            // Every computer gives up at the stage's count, whichever way it shoots.
            AI_GiveUpTest();
            const bool plans = PlansShots(game.CharGet[game.PlayerNo].Com);
            // A give-up request from AI_GiveUpTest makes AI_MenuNo nonzero, which skips both gauge
            // branches this frame.
            if (turn.AI_MenuNo == 0 && plans)
                PlannerParameter(&turn.PowerGauge, &turn.ControlGauge, &turn.BerGauge, &turn.Level,
                                 &turn.ImpactRot, &turn.ImpactColor);
            if (turn.AI_MenuNo == 0 && !plans)
                AI_Parameter(&game.Ai, &turn.PowerGauge, &turn.ControlGauge, &turn.BerGauge,
                             &turn.Level, &turn.ImpactRot, &turn.ImpactColor);
        }
    }
    // 7-9: camera, sky, the stage intro (nothing below runs while it shows).
    SetUpCamera();
    // The same answer decides whether the sky is drawn here first or left to DrawStage.
    const bool skyAfterStage = SkyAfterStage();
    if (!skyAfterStage) DrawSky();
    if (game.DrawMissionFlg == 0) {
        // Until the stage intro returns 1, each frame stops after it and is presented. On the
        // frame it returns 1, the turn flags are cleared and that frame is ended without being
        // presented.
        game.DrawMissionFlg = DrawMission();
        if (game.DrawMissionFlg == 1) {
            game.ShotFlg = 0;
            game.Iniflg = 0;
            game.CharParaInit = 0;
            Dev()->EndScene();
            return;
        }
        EndAndPresent();
        return;
    }
    // 10-14: window and chime, stage, traffic, spin, cans, character, shadows.
    const StageDescription& stage = CurrentStage();
    if (stage.Window.On) {
        Dev()->SetRenderState(plat::RS_LIGHTING, 0);
        WindowCrash();
    }
    if (stage.Chime.On) {
        // ChaimFlg counts frames down: a value of 3 sounds the chime on the third frame, and then
        // -1 keeps it silent.
        if (game.ChaimFlg != -1) {
            game.ChaimFlg -= 1;
            if (game.ChaimFlg <= 0) {
                game.ChaimFlg = -1;
                PlayRoundSound(RoundSound::lpSChaim);
            }
        }
    }
    DrawStage(skyAfterStage);
    if (stage.Traffic.On) Traffic();
    if (game.jumpFlg == 1) CanSpin(turn.PowerGauge);
    DrawCansAndCharacter();
    // 15-20: ready phase, shot release, sparks, flight, trail, road test.
    if (game.ShotFlg == 1) FadeRedy();
    if (game.ShotFlg == 5) ShotRelease();
    PowerShotFullEfe();
    if (game.GoFlg == 1 && game.MissShotFlg == 0) ShotEfe(turn.PowerGauge, turn.Level, turn.ImpactRot);
    if (game.ShotFlg == 6 && game.MissShotFlg == 0) FlightStep();
    TailEfeDraw(turn.PowerGauge, turn.Level);
    RestOBTest();
    AnnounceDrawInScene();
    // 21: the 2-D pass.
    DrawFreeCameraFrame();
    DrawWindArrow();
    DrawGameSprites();
    AnnounceDrawOverHud();
    // 22-24: at rest, the clear display, the stage-clear step.
    if (game.ShotFlg == 7 && game.FinishFlg == 0 && AtRestStep()) return;
    Finish();
    {
        const CHARBOX& b = game.CharBox[game.PlayerNo];
        // Only a player who has goaled, or whose GiveUpFlg is 2, runs the clear step; a result of
        // 1 ends the frame without presenting it.
        if ((b.GoalFlg == 1 || b.GiveUpFlg == 2) && MissionClear() == 1) {
            Dev()->EndScene();
            return;
        }
    }
    // 25-27: the in-game menu, texture filters.
    if (turn.Menu == 0 && game.ShotFlg == 2 && game.ParaMode == 1) GameMenuKey();
    if (turn.Menu == 1) game.TitleFlg = GameMenu(&turn.Menu, &turn.EnterKeyFlg);
    if (turn.AI_MenuNo != 0) AI_GameMenu(&turn.AI_MenuNo);
    Dev()->SetSamplerState(0, plat::SAMP_MINFILTER, plat::TEXF_LINEAR);
    Dev()->SetSamplerState(0, plat::SAMP_MAGFILTER, plat::TEXF_LINEAR);
    // 28: back to the title once the fade-out is over.
    if (game.TitleFlg == 1 && FadeOut(0) == 1) {
        app.Mode = 0;
        GameEnd();
        StartInit();
        if (app.PlayMusicFlg == 0) SwitchMusic("Mid/Opening2.mid");
        Dev()->EndScene();
        return;
    }
    EndAndPresent();
}
