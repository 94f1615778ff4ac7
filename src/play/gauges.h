// The human player's shot input: aim, power, control and impact-angle gauges, then the swing.
#pragma once

// What the gauges keep between frames. Reset with gauges = GaugeState{}.
struct GaugeState {
    int GaugeMove = 1;   // the marker moves by -GaugeMove a frame; the angle by +GaugeMove
    float kasoku = 0;    // the swing's angular speed
};
extern GaugeState gauges;

// The steps the human's and the computer's gauges share, each on its own GaugeState.
// The power and control marker: falls to 0, turns, rises.
void StepGaugeMarker(GaugeState* g, int* Ber);
// A press: its sound, then the next phase of ParaMode 1..4 (the fourth press fires).
void PressGauge(GaugeState* g, int* PowerGauge, int* ControlGauge, int* Ber, int* Level, int* ImpactRot);
// One frame of the swing (ParaMode 5): 16 frames whatever the power; sets ShotFlg 5 at its end.
void StepSwing(GaugeState* g, int PowerGauge, int* ImpactColor);

// One frame of the gauges (ParaMode 1..5); at the end of the swing sets ShotFlg 5.
void Parameter(int* PowerGauge, int* ControlGauge, int* Ber, int* Level, int* ImpactRot,
               int* ImpactColor);
