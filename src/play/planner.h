// The planning computer: before each shot it tries candidate shots through the game's own
// flight from a copy of the state, then drives the gauges to the best one. It needs nothing
// from a stage but its mesh, its goal box and the game's own rules of play.
#pragma once

#include <memory>
#include <vector>

#include "play/gauges.h"
#include "round/round_state.h"

// What CharParameter::Com holds: 0 a human, 1 the original computer, 2 and 3 the planners.
constexpr int kComOriginal = 1;
constexpr int kComGood = 2;
constexpr int kComExpert = 3;
constexpr int kComLast = kComExpert;
inline bool PlansShots(int com) { return com == kComGood || com == kComExpert; }

// A shot as the gauges stop it.
struct PlannedShot {
    int RotY = 0;       // aim in whole degrees from the goal line
    int Power = 50;     // the power gauge's stop, 0 = full power
    int Control = 100;  // 100 dead straight
    int Angle = 45;     // the impact angle's stop, 1..90
    int Level = 1;      // 2 = a power shot
};

// The aiming frame at which the plan is taken up. The search runs on a worker thread from the
// first aiming frame; one not finished by then is waited for in that frame, so the shot
// never depends on the machine's speed.
constexpr int kPlanFrame = 90;

struct PlannerSearch;  // the candidates and the copies of the state they start from

// Reset at every turn's set-up with planner = PlannerState{}.
struct PlannerState {
    int Frame = 0;       // aiming frames of this turn so far
    int Applied = 0;     // 1 once the shot is chosen: the aim turns and the gauges run
    PlannedShot Best;    // the search's choice
    plat::Vec3 BestEnd;  // where the search saw Best's can stop (or enter the goal)
    int BestHoles = 0;   // 1 when the search saw Best hole out
    PlannedShot Shot;    // what the gauges stop at: Best, with Good's error
    GaugeState Gauge;    // the marker's direction and the swing's speed
    int SwitchFlg = 0;   // 1 = press in this frame
    double PlanMs = 0;     // the search's time (measurements only; play never reads them)
    double PlanCpuMs = 0;  // the worker's processor time on it
    int Candidates = 0;  // shots tried
    std::shared_ptr<PlannerSearch> Search;
};
extern PlannerState planner;

// How far below the game thread's the worker's scheduling priority stands (a nice increment).
// Left at 0: ten below made the frames beside the search a little shorter under load, but
// other busy programs then starve the worker, and the frame that takes up the plan waits
// for it for seconds. Only a benchmark changes it.
extern int plannerWorkerNice;

// Every plan's search time and shots tried, for the benchmark and the driver's dump; play
// never reads it. Reset with plannerLog = PlannerLog{}.
struct PlannerLog {
    std::vector<double> PlanMs;     // from the first aiming frame to the search's end
    std::vector<double> PlanCpuMs;  // the worker's own processor time
    std::vector<int> Candidates;
};
extern PlannerLog plannerLog;

// Turn set-up of a planning computer.
void PlannerTurnStart();
// One frame of the planning computer's gauges (ParaMode 1..5).
void PlannerParameter(int* PowerGauge, int* ControlGauge, int* Ber, int* Level, int* ImpactRot,
                      int* ImpactColor);
// The whole search at once from the current aiming state, waited for (tests); the game's
// state stays as it was.
PlannedShot PlanShotNow();
