#include "play/computer.h"

#include <cmath>

#include "platform/input/keys.h"
#include "platform/system/rand.h"
#include "play/angles.h"
#include "play/flight.h"
#include "play/game_menu.h"
#include "round/round_sound.h"
#include "stages/stage_list.h"

using plat::Vec3;

AiGaugeState aiGauge;
AiMenuState aiMenu;

namespace {

bool Down(int vk) { return (plat::GetAsyncKeyState(vk) & 0x8000) != 0; }

// Past the last waypoint the computer aims at the goal itself; the unused entries of CBox
// are never read.
Vec3 WaypointPos(int no) { return no < turn.aaaa ? game.CBox[no].Pos : game.GoalPos; }
float WaypointGoalKyori(int no) { return no < turn.aaaa ? game.CBox[no].GoalKyori : 0.0f; }

// The camera keys keep the yaw in [-180, 180); a target outside it would never be met.
float WrapYaw(float a) {
    while (a >= 180) a -= 360;
    while (a < -180) a += 360;
    return a;
}

float Horizontal(Vec3 a, Vec3 b) {
    a.y = 0;
    b.y = 0;
    return plat::Vec3Length(a - b);
}

}  // namespace

void AI_CheckPoints() {
    _CHECKBOX* cb = game.CBox;
    const StageDescription& stage = CurrentStage();
    // Laid out one by one: the order of the rand calls is part of the stage.
    turn.aaaa = 0;
    for (const Waypoint& w : stage.Waypoints) {
        Vec3 p = w.FromGoal ? game.GoalPos + w.Pos : w.Pos;
        if (w.RandomX > 0) p.x += float(plat::Rand() % w.RandomX);
        cb[turn.aaaa++].Pos = p;
    }
    game.Ai.Level = stage.AiLevel;
    game.AverageDasu = stage.GiveUp;
    for (int i = 0; i < turn.aaaa; i++) cb[i].GoalKyori = plat::Vec3Length(cb[i].Pos - game.GoalPos);
}

void AI_TurnTargets() {
    if (game.CheckFlg == 0) {
        AI_CheckPoints();
        game.CheckFlg = 1;
    }
    const Vec3 can = game.CanPos;
    // Aim at the next waypoint beyond the can, one further when the can already lies by it.
    const float d = plat::Vec3Length(can - game.GoalPos);
    turn.PointNo = 0;
    for (int k = 0; k < turn.aaaa; k++) {
        if (WaypointGoalKyori(k) >= d && d >= WaypointGoalKyori(k + 1)) {
            turn.PointNo = k + 1;
            break;
        }
    }
    if (plat::Vec3Length(can - WaypointPos(turn.PointNo)) < 150) turn.PointNo += 1;
    game.PointPos = WaypointPos(turn.PointNo);

    // Power in proportion to the distance, full power from 100 times the divisor on.
    const int c = CheckDistance(1);
    const int power = game.Character.Power;
    float ratio = plat::Vec3Length(game.PointPos - can) / (float(c) * 0.75f - float(power - 3) * 0.5f);
    if (ratio >= 100) ratio = 100;
    game.Ai.PowerGauge = 100 - int(ratio);

    const int n = (plat::Rand() % 1300 + 100) / 100;
    int e = plat::Rand() % n;
    if (plat::Rand() % 2 == 0) e = -e;
    game.Ai.ControlGauge = 100 + e;

    game.Ai.RotY = WrapYaw(AI_RotY());
}

int CheckDistance(int Level) {
    const float v = std::sin(45 * plat::kDegToRad) * Speed(0, Level, game.Character.Power);
    const float R = v * (v / 0.15f);
    return int(R) / 100;
}

float AI_RotY() {
    const Vec3& can = game.Can[game.PlayerNo].Pos;
    return KakudoYnosa(game.PointPos, can) - KakudoYnosa(game.GoalPos, can);
}

int AI_RotX(float Speed) {
    if (Speed == 0) return 45;
    const float h = Horizontal(game.Can[game.PlayerNo].Pos, game.PointPos);
    const float x = h * game.G / (Speed * Speed);
    if (x < -1 || x > 1) return 45;
    return int(90 - std::asin(x) * plat::kRadToDeg / 2);
}

void AI_GiveUpTest() {
    const CHARBOX& box = game.CharBox[game.PlayerNo];
    if (box.Dasu[StageSlot()] - box.DasuBase >= game.AverageDasu) turn.AI_MenuNo = 2;
}

void AI_Parameter(_AI* ai, int* PowerGauge, int* ControlGauge, int* Ber, int* Level,
                  int* ImpactRot, int* ImpactColor) {
    int& GaugeMove = aiGauge.Gauge.GaugeMove;
    int& SwitchFlg = aiGauge.SwitchFlg;

    StepGaugeMarker(&aiGauge.Gauge, Ber);
    // Aim: turn one degree a frame until the yaw is met, then choose the level and start.
    if (game.ParaMode == 1) {
        if (game.RotY == ai->RotY) {
            if (game.Character.PowerShot != 0 && ai->Level == 2) {
                PlayRoundSound(RoundSound::lpSShotSwitch);
                game.KeyFlg = 1;
                *Level = 2;
            }
            SwitchFlg = 1;
        } else if (game.RotY < ai->RotY) {
            game.RotY = game.RotY + 1 > ai->RotY ? ai->RotY : game.RotY + 1;
        } else {
            game.RotY = game.RotY - 1 < ai->RotY ? ai->RotY : game.RotY - 1;
        }
    }
    if (game.ParaMode == 2) {
        *PowerGauge = *Ber;
        game.SwingRot = float(100 - *PowerGauge) * 1.3f;
        if (*PowerGauge == ai->PowerGauge) {
            ai->ImpactRot = AI_RotX(Speed(*PowerGauge, *Level, game.Character.Power));
            SwitchFlg = 1;
        }
    }
    if (game.ParaMode == 3) {
        // A power fixed on the marker's way back up can leave the control target behind it:
        // the marker then runs out at 115, a miss, as the human's does.
        if (*Ber >= 115) {
            game.ParaMode = 4;
            GaugeMove = 1;
            *ControlGauge = 115;
        } else {
            *ControlGauge = *Ber;
            if (*ControlGauge == ai->ControlGauge) SwitchFlg = 1;
        }
    }
    if (game.ParaMode == 4) {
        *ImpactRot += GaugeMove;
        if (*ImpactRot == ai->ImpactRot) SwitchFlg = 1;
    }
    if (SwitchFlg == 1) {
        PressGauge(&aiGauge.Gauge, PowerGauge, ControlGauge, Ber, Level, ImpactRot);
        SwitchFlg = 0;
    }
    if (!Down('Z') && !Down(plat::VK_SHIFT)) game.KeyFlg = 0;

    StepSwing(&aiGauge.Gauge, *PowerGauge, ImpactColor);
}

void AI_GameMenu(int* GetNo) {
    if (aiMenu.DecisionFlg == 0) {
        aiMenu.Scene += 1;
        if (aiMenu.Scene >= 25) {
            if (aiMenu.MenuNo == *GetNo) {
                aiMenu.DecisionFlg = 1;
            } else {
                aiMenu.Scene = 0;
                PlayRoundSound(RoundSound::lpSMenuSelect);
                aiMenu.MenuNo = aiMenu.MenuNo >= 3 ? 0 : aiMenu.MenuNo + 1;
            }
        }
    }
    if (aiMenu.DecisionFlg == 1) {
        PlayRoundSound(RoundSound::lpSMenuEnter);
        // The same restart as the player's: the can lies at rest height, 7.
        if (aiMenu.MenuNo == 1) RestartFromStart();
        if (aiMenu.MenuNo == 2) game.CharBox[game.PlayerNo].GiveUpFlg = 1;
        aiMenu = AiMenuState{};
        *GetNo = 0;
        return;
    }
    GameMenuDraw(aiMenu.MenuNo);
}
