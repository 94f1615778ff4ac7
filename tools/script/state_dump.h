// The game's state as one JSON object, for scripts and tests.
#pragma once

#include <string>

// What the driver itself saw of the run, dumped with the game's state.
struct DriverRun {
    long Frame = 0;       // passes of the frame loop run so far
    long ScoreFrame = 0;  // the first pass that showed the score screen; 0 = none yet
    long CreditFrame = 0; // the first pass of the credits after it; 0 = none yet
    long TitleFrame = 0;  // the pass that came back to the title after it; 0 = none yet
};
extern DriverRun driverRun;

std::string DumpState();
