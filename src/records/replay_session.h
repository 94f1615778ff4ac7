// Recording every round and playing replays back. A replay feeds its keys where the game reads
// the key state and restores the generator's state, so the round cannot tell it from a player.
#pragma once

#include <cstddef>

#include "records/records_table.h"
#include "records/replay.h"

enum class ReplayOrigin { CommandLine, RecordsScreen };

struct ReplaySession {
    // Recording the round being played.
    bool Recording = false;
    bool InRound = false;   // the round's first frame has run
    Replay Rec;
    // The last finished round's records, for the score table and the stage finish.
    bool SetStageRecord = false, SetMissionRecord = false;
    int RoundsSaved = 0;  // finished rounds recorded in this run
    // Playing a replay back.
    bool Playing = false;
    Replay Play;
    size_t Next = 0;        // the next frame's keys
    ReplayOrigin Origin = ReplayOrigin::CommandLine;
    bool WentWrong = false;  // the last replay ended other than recorded
};
extern ReplaySession replaySession;

// A new round's stage is about to load: the generator's state and the players are noted.
void RecordRoundBegins();
// Around every frame a mode function runs (the frame gate and the frame loop call these).
void ReplayFrameBegins();
void ReplayFrameEnds();

// Plays r from its first frame as a fresh round; keys are fed until its last frame, then the
// replay ends: a command-line replay quits the game, one from the records screen goes back
// there. X ends it early.
void StartReplay(const Replay& r, ReplayOrigin origin);
// The same from a file; false (with a message) when it cannot be played.
bool StartReplayFile(const char* path, ReplayOrigin origin);

// What a replay's round starts from (the ghost's copy of the round uses them too): the turn's
// and the effects' state as a newly started game has it, and the latches the round inherits.
void FreshReplayRoundState();
void PutReplayCarry(const ReplayCarry& c);

// The frame gate's pace: 16 ms, 4 while the player holds Z during a replay.
unsigned FrameIntervalMs();

// Whether human player i's strokes on the current stage beat the stage's record, counting
// the round's earlier finishers (free play only).
bool BeatsStageRecord(int player);
