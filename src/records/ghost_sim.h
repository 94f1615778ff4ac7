// The ghost's path: the record's round played again on a copy of the round's state, headless
// (a null device, no sound, no rumble), a slice of frames at a time between the real round's
// frames, taking each human player's can stroke by stroke. The real round's state, random
// generator, device and keys are put back after every slice exactly as they were.
#pragma once

#include <vector>

#include "gfx/xfile.h"
#include "platform/geometry/math.h"
#include "records/replay.h"

struct GhostPose {
    plat::Vec3 Pos = plat::Vec3(0, 7, 0);
    float Dir = 0, Spin = 0, Lean = 90;
};

struct GhostStroke {
    GhostPose From;                // where the can lay when the stroke began
    std::vector<GhostPose> Flight;  // each frame from the swing until the turn passed
    int Dasu = 0;                   // the player's strokes on the stage once it was taken
};

struct GhostTrack {
    std::vector<GhostStroke> Strokes;
    GhostPose End;    // where the can was when the record's round was done with it
    int EndDasu = 0;
    bool Holed = false;
};

class GhostSim {
public:
    GhostSim() = default;
    GhostSim(const GhostSim&) = delete;
    GhostSim& operator=(const GhostSim&) = delete;
    ~GhostSim() { Release(); }

    // Sets the copy up from the real round as it stands (its stage loaded and set up on the
    // replay's stage): the copy shares the round's meshes and pictures and dents cans of
    // its own; its can exchanges take copies of freshCan (an undented can). False when r
    // cannot be raced here (another stage, no human player).
    bool Begin(const Replay& r, const XFILE& freshCan);
    // Plays the record's frames until budgetMs of real time has passed or it is done.
    void Slice(double budgetMs);
    bool Running() const { return running_; }
    bool Done() const { return done_; }
    // The human player the ghost follows: the record's best who holed out (the lower
    // number on a tie), else its first human; -1 before Begin.
    int Player() const { return player_; }
    const GhostTrack& Track() const { return tracks_[player_ < 0 ? 0 : player_]; }
    long FramesRun() const { return long(next_); }
    void Release();

    struct Copy;  // the copy of the round's state (ghost_sim.cpp)

private:
    void Frame();
    void Finish();

    Copy* copy_ = nullptr;
    void* device_ = nullptr;  // the copy's null device
    std::vector<uint32_t> keys_;
    XFILE freshCan_;
    size_t next_ = 0;
    double longestFrameMs_ = 0;  // of the path so far
    int stage_ = 0, ninzu_ = 0;
    bool human_[4] = {};
    bool following_[4] = {};
    GhostTrack tracks_[4];
    int player_ = -1;
    bool running_ = false, done_ = false;
};
