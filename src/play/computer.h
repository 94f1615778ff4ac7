// The computer player: its waypoints and the plan of each turn, the gauges it drives towards
// that plan, the give-up rule, and the in-game menu walked on its behalf.
#pragma once

#include "play/gauges.h"
#include "round/round_state.h"

// What AI_Parameter keeps between frames, apart from the human's gauges.
// Reset with aiGauge = AiGaugeState{}.
struct AiGaugeState {
    GaugeState Gauge;   // the marker's direction and the swing's speed
    int SwitchFlg = 0;  // 1 = press in this frame
};
extern AiGaugeState aiGauge;

// What AI_GameMenu keeps between frames. Reset with aiMenu = AiMenuState{}.
struct AiMenuState {
    int Scene = 0;        // frames on the current item
    int MenuNo = 0;       // the cursor
    int DecisionFlg = 0;  // 1 = the item is chosen
};
extern AiMenuState aiMenu;

// Lays out the current stage's waypoints (CBox, turn.aaaa), Ai.Level and AverageDasu.
void AI_CheckPoints();
// Turn set-up: the waypoints when CheckFlg is 0, then PointNo, PointPos, Ai.PowerGauge,
// Ai.ControlGauge and Ai.RotY for the current player's can at CanPos.
void AI_TurnTargets();
// Reach estimate of a full-power shot at 45 degrees for the current character, in hundreds.
int CheckDistance(int Level);
// The yaw that turns the follow camera from the goal onto PointPos; not wrapped.
float AI_RotY();
// The steeper launch angle that carries the can to PointPos at launch speed Speed; 45 when
// out of reach.
int AI_RotX(float Speed);
// Sets turn.AI_MenuNo 2 once the player's strokes on the stage reach AverageDasu.
void AI_GiveUpTest();
// One frame of the computer's gauges (ParaMode 1..5), steering towards ai.
void AI_Parameter(_AI* ai, int* PowerGauge, int* ControlGauge, int* Ber, int* Level,
                  int* ImpactRot, int* ImpactColor);
// One frame of walking the in-game menu to item *GetNo; chooses it and sets *GetNo 0.
void AI_GameMenu(int* GetNo);
