// Calls the round makes into parts of the game that other folders provide. Each group has
// a stand-in definition in src/round/pending_<group>.cpp that does nothing (or hands the turn
// on where doing nothing would stall it); the folder that brings the real functions deletes
// that file.
#pragma once

#include "platform/device.h"
#include "platform/math.h"
#include "round/round_state.h"

// Traffic (pending_traffic.cpp): places, moves and draws the cars on stage 1.
void Traffic();

// Out of bounds and can exchange (pending_ob.cpp).
void OB();             // the out-of-bounds display, one step a frame, in the sprite batch
void CanTrade();       // a fresh can: new mesh, Hekomi 0, new label
void FlightOBTest();   // the zone tests during flight; set ShotFlg -1
void RestOBTest();     // the stage-1 strip test for a can at rest; sets ShotFlg -1
// The dented-can notice, one step a frame; 1 on the frame its fade-out completes.
int HekomiNotice();
