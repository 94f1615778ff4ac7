// The ghost: the record's can flying beside the player's, translucent, stroke by stroke.
// When a human player takes stroke N, it flies the record's stroke N from where the record's
// can lay; after the record's last stroke it rests where that round left it (in the goal).
// Its path comes from the record's replay (ghost_sim.h), taken once a stage. It takes no part
// in the round: it is drawn, shown in the HUD and in the state dump, and nothing else. Seen from
// close by (the swing's close-up) it fades out rather than hide the player's own can.
#pragma once

#include <string>

#include "platform/geometry/math.h"
#include "records/replay.h"

// What the round races: the stage's record (the default), or one replay chosen for the run.
enum class GhostSource { Records, Chosen };

struct GhostView {
    bool Shown = false;  // a human is playing a stage the ghost has a path for
    plat::Vec3 Pos;
    int Stroke = 0;      // the record's strokes on the stage so far
    float Dir = 0, Spin = 0, Lean = 90;
};

// On or off, from the settings ([general] ghost).
void SetGhostOn(bool on);
bool GhostOn();

// The ghost races r on its own stage (--ghost, "race this record"); name is for messages.
void RaceReplay(const Replay& r, const std::string& name);
// Races a replay file: a round on its stage for one player, the replay's first human's
// character. False after one line on stderr when the file cannot be read or raced.
bool StartRaceFile(const std::string& path);
// The same with a replay at hand (the records screen's "race this record").
bool StartRace(const Replay& r, const std::string& name);
// Back to each stage's record (after the chosen replay's round is over).
void RaceRecords();
GhostSource CurrentGhostSource();
// Whether the chosen replay was refused for the round being played (another stage).
bool GhostRefused();

// The round's moments, hung on the round by the app: a new round begins; a frame of the
// frame loop ran (the path's next slice, at most 2 ms, outside the round's frame); the
// ghost's can in the 3-D pass; its mark in the HUD.
void GhostRoundBegins();
void GhostAfterFrame();
void GhostDrawInScene();
void GhostDrawOverHud();

// The real time the path's slice took after the last frame, in ms (0: none ran), and the game
// thread's processor time in it; for measuring.
double GhostSliceMs();
double GhostSliceCpuMs();
// Where the ghost is now (as drawn on the last round frame).
GhostView CurrentGhost();
// Frees the ghost's can and its path (at exit).
void ReleaseGhost();
