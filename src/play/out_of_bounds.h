// Out of bounds and the can exchange: the zone tests, the bouncing sign that puts the can
// back for a penalty stroke, the dented-can notice and the swap for a fresh can.
#pragma once

#include "platform/geometry/math.h"
#include "stages/stage_description.h"

// The out-of-bounds sign between frames; it rests at these start values between sequences.
// Reset with obSign = OBState{}.
struct OBState {
    plat::Vec2 OBPos{0, 200};  // the sign's top-left on the screen
    float Down = 15;           // upward speed, pixels a frame
    int OB_X = 1;              // sideways direction
    int OBFlg = 0;             // 0 bouncing, 1 flying off
    float Size = 1.8f;         // the sign's scale
    int OBAlpha = 255;
    int OBWaveFlg = 0;         // 1 once the sound has started
};
extern OBState obSign;

// Whether P lies in the zone Z (on its edges too, unless it is open).
bool InZone(const plat::Vec3& p, const OutZone& z);
// The stage's zones that end a flight (fallen off, off the road's ends, into a wrong bin):
// sets ShotFlg -1 when the current can is in one.
void FlightOBTest();
// The stage's zones where a can on the ground is out of bounds (the strip across the road),
// in any turn state.
void RestOBTest();
// One frame of the out-of-bounds sequence, inside the game's sprite batch: 130 frames of
// bouncing, 128 of flying off (the penalty stroke on the 75th), then the can goes back to
// CanPos for a new turn of the same player.
void OB();
// One frame of the dented-can notice; 1 on the frame its fade-out completes.
int HekomiNotice();
// A fresh can for the current player: the mesh reloaded, no dent, a spare label.
void CanTrade();
