// The stage-clear step: once the current player has finished the stage, the next player
// continues it, a mission moves on to its next stage, or the round ends.
#pragma once

// Reset with missionClear = MissionClearState{}.
struct MissionClearState {
    int Flg = 0;  // 0 the stage goes on, 1 next stage of the mission, 2 the round is over
};
extern MissionClearState missionClear;

// Called every frame while the current player has holed out or retired: fades (black to hand
// over, white to change stage or end) and then carries the decision out. 1 on that frame.
int MissionClear();
// The mission's step to the next stage: fresh cans and turn state, the next stage loaded with
// new wind and its music playing, its intro to run before the first turn.
void NextMissionStage();
