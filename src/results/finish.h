// The holing-out display: 36 stars spiral in to a ring, the ring tumbles while the clear text
// fades in, then it bursts and the stars fall away. Its end marks the player as holed out.
#pragma once

#include "platform/geometry/math.h"

struct STAR {
    float Radius = 0;  // from the screen centre, pixels
    float Ang = 0;     // on the ring, degrees (screen y grows downwards)
    plat::Vec3 Pos;    // top-left corner of the sprite during the burst
    plat::Vec3 Move;   // velocity during the burst
};

constexpr int kStarCount = 36;

// Reset with finish = FinishState{}.
struct FinishState {
    STAR Star[kStarCount];
    int StarColor[3][kStarCount + 1] = {};  // red, green, blue rows; only the low 8 bits show
    int StarFlg = 0;       // 0 none, 1 spiral in, 2 ring tumbles, 3 burst
    int ClearAlpha = 0;    // the clear text's alpha, and the stars' during the burst
    int ClearWait = 0;     // frames the text has been held at full alpha
    plat::Vec3 RotAxis;    // the tumble's axis
    float CircleRot = 0;   // the tumble's angle, degrees
};
extern FinishState finish;

// One frame of the display while game.FinishFlg is not 0, in its own sprite batch; sets the
// current player's GoalFlg on the frame the burst has faded out (the 345th).
void Finish();
