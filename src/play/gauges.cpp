/*
 * Steps the human's shot gauges each frame through game.ParaMode: 1 aiming, 2 power, 3 control, 4
 * impact angle, 5 swing. The shared steps act on a GaugeState passed in, and game.KeyFlg keeps a
 * held Z or Shift from counting twice.
 */
#include "play/gauges.h"

#include "platform/input/keys.h"
#include "play/angles.h"
#include "round/round_sound.h"
#include "round/round_state.h"

GaugeState gauges;

namespace {

bool Down(int vk) { return (plat::GetAsyncKeyState(vk) & 0x8000) != 0; }

int StepTowards(int v, int target) { return v < target ? v + 1 : v > target ? v - 1 : v; }

float StepTowards(float v, float target) {
    if (v < target) return v + 1 > target ? target : v + 1;
    if (v > target) return v - 1 < target ? target : v - 1;
    return v;
}

}  // namespace

// The turn test runs before the step. From 100 with GaugeMove 1, Ber runs 100, 99 … 0, then 1, 2
// …, climbing past 100 until Parameter stops it.
void StepGaugeMarker(GaugeState* g, int* Ber) {
    if (game.ParaMode != 2 && game.ParaMode != 3) return;
    if (*Ber <= 0) g->GaugeMove = -g->GaugeMove;
    *Ber -= g->GaugeMove;
}

void PressGauge(GaugeState* g, int* PowerGauge, int* ControlGauge, int* Ber, int* Level, int* ImpactRot) {
    PlayRoundSound(RoundSound::lpSParaEnter);
    switch (game.ParaMode) {
    case 1:
        game.ParaMode = 2;
        *Ber = 100;
        *ImpactRot = 0;
        break;
    case 2:
        game.ParaMode = 3;
        break;
    case 3:
        game.ParaMode = 4;
        if (g->GaugeMove == -1) g->GaugeMove = 1;
        if (*PowerGauge == 0 && *ControlGauge == 100 && *Level == 2) game.CharEfeFlg = 1;
        break;
    case 4:
        game.ParaMode = 5;
        // Control must stop within 90..110, or the shot misses.
        if (*ControlGauge <= 89 || *ControlGauge >= 111) game.MissShotFlg = 1;
        if (*Level == 2) game.Character.PowerShot -= 1;
        game.Can[game.PlayerNo].Dir = KakudoYnosa(game.LookPos, game.Pos);
        game.CanRollingFlg = 0;
        break;
    default:
        break;
    }
}

// The swing takes 16 frames whatever the power; power 100 is over at once.
void StepSwing(GaugeState* g, int PowerGauge, int* ImpactColor) {
    if (game.ParaMode != 5) return;
    // SwingRot starts at 1.3 × (100 − power) and the speed grows by (100 − power)/100 a frame, so
    // after n frames it has covered n(n+1)/2 steps. The swing ends once n(n+1)/2 ≥ 130, which is n
    // = 16.
    g->kasoku += float(100 - PowerGauge) / 100.0f;
    if (g->kasoku > 20) g->kasoku = 20;
    game.SwingRot -= g->kasoku;
    if (game.SwingRot <= 0) {
        *ImpactColor = 1;
        g->GaugeMove = 1;
        g->kasoku = 0;
        game.SwingRot = 0;
        game.ShotFlg = 5;
        game.ParaMode = 1;
    }
}

void Parameter(int* PowerGauge, int* ControlGauge, int* Ber, int* Level, int* ImpactRot,
               int* ImpactColor) {
    int& GaugeMove = gauges.GaugeMove;

    StepGaugeMarker(&gauges, Ber);
    // Level toggle while idle; with no power shots left only the refusal sounds.
    if (game.ParaMode == 1 && Down(plat::VK_SHIFT) && game.KeyFlg == 0) {
        if (game.Character.PowerShot != 0) {
            PlayRoundSound(RoundSound::lpSShotSwitch);
            game.KeyFlg = 1;
            *Level += 1;
            if (*Level == 3) *Level = 1;
        } else {
            PlayRoundSound(RoundSound::lpSNotPowerShot);
        }
    }
    // Once a gauge runs, undo the zoom and pitch the player set while aiming.
    if (game.ParaMode != 1) {
        game.Zoom = StepTowards(game.Zoom, 60);
        game.RotX = StepTowards(game.RotX, -20.0f);
    }
    if (game.ParaMode == 2) {
        *PowerGauge = *Ber;
        game.SwingRot = float(100 - *PowerGauge) * 1.3f;
        // Pressing X, or letting the marker climb past 100, cancels the power gauge back to
        // aiming.
        if (Down('X') || *Ber > 100) {
            if (GaugeMove == -1) GaugeMove = 1;
            *Ber = 0;
            *PowerGauge = 0;
            game.ParaMode = 1;
            game.SwingRot = 0;
        }
    }
    if (game.ParaMode == 3) {
        // A control marker left running reaches 115 and hands over to the angle gauge by itself.
        // ControlGauge keeps that 115, so the firing press misses.
        if (*Ber >= 115) {
            game.ParaMode = 4;
            GaugeMove = -GaugeMove;
        }
        *ControlGauge = *Ber;
    }
    if (game.ParaMode == 4) {
        *ImpactRot += GaugeMove;
        // Reaching 90 turns the angle back down; falling back to 0 starts the swing without a
        // press.
        if (*ImpactRot >= 90)
            GaugeMove = -GaugeMove;
        else if (*ImpactRot <= 0)
            game.ParaMode = 5;
    }
    if (Down('Z') && game.KeyFlg == 0) {
        game.KeyFlg = 1;
        // The phase is read before PressGauge advances it, so only the firing press snaps the
        // zoom.
        const int phase = game.ParaMode;
        PressGauge(&gauges, PowerGauge, ControlGauge, Ber, Level, ImpactRot);
        if (phase == 4) game.Zoom = 60;
    }
    if (!Down('Z') && !Down(plat::VK_SHIFT)) game.KeyFlg = 0;

    StepSwing(&gauges, *PowerGauge, ImpactColor);
}
