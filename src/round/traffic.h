// The cars of a stage with traffic (the road stage): up to four lanes as its description
// lays them out, placed at every turn start, each car waiting for a gap to the car ahead,
// wrapping at the ends of the road.
#pragma once

// Cars in use per lane for the current player's luck: 6 - Luck, so 5 down to 1.
int CarsPerLane();

// One frame of the current stage's traffic: placement when CarInitFlg is 0, then each car moves
// and is drawn with its lane's mesh (lighting as the stage left it).
void Traffic();
// The same frame's placement and moves alone, drawing nothing (the planning computer's worker).
void MoveTraffic();
