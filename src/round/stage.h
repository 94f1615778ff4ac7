// Loading a stage and setting up and tearing down a round.
#pragma once

#include "gfx/xfile.h"

// Loads stage StageNo of the stage list into Stage, as its description says: the mesh, the
// cars of its traffic, its music (not started), goal box, mini-map scale and lens-flare
// source, and draws its chime's time. A number outside the list only recomputes GoalPos.
void LoadStageInit(XFILE* Stage, int StageNo);
// What loading a stage does to the state of play alone (its random draws): LoadStageInit's
// first step, for a copy of the round that must match it without loading anything.
void StagePlayInit(int StageNo);
// A new wind for the current stage (none where its description has none).
void WindInit();
// Deals the ten can labels in a new random order.
void CanTexShuffle();
// Prepares the round for the chosen players, after the stage has been loaded.
void GameInit();
// GameInit's part that touches only the state of play (flags, wind, labels, the players'
// strokes and cans), without loading anything.
void GameInitPlay();
// Releases everything the round loaded; safe to call more than once.
void GameEnd();
