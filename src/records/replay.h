// A replay: the round's set-up, the random generator's state when the stage was loaded, and
// the game keys held on each frame of round play. The game is deterministic, so these replay
// the round exactly. Text file, documented in docs/records.md.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/geometry/math.h"
#include "stages/stage_description.h"

// Bump kReplayFormat when the file's layout changes, kPlayVersion when anything changes how
// a round plays out from the same keys (physics, rules, the random draws). Replays of another
// format or play version are refused, never played wrongly.
// Format 1 numbers the first course's stages 0..2; format 2 names the stage by its record key
// (records_table.h). A replay of the first course is still written in format 1, which a
// game before format 2 plays too.
constexpr int kReplayFormat = 2;
constexpr int kPlayVersion = 1;

// A replay is input from anyone: what a reader takes is bounded before anything is allocated.
// The longest round a replay holds: about 4 h 26 min of round play at 16 ms a frame. A round
// that runs longer is not recorded.
constexpr int kReplayMostFrames = 1000000;
// Every line is short; the key runs are at most one a frame ("k 1 1ffff" is 10 bytes).
constexpr size_t kReplayMostLine = 256;
constexpr size_t kReplayMostBytes = 16u << 20;

struct ReplayPlayer {
    int No = 0;  // character
    int Com = 0;
    int Power = 0, Control = 0, PowerShot = 0, Luck = 0;
};

// Latches and counters a round inherits from what came before it.
struct ReplayCarry {
    int KeyFlg = 0, EnterKeyFlg = 0, SpaceKeyFlg = 0;
    int GaugeMove = 1, AiGaugeMove = 1, GetMenuFlg = 0;
    int FadeOutCount = 0, FadeInCount = 255;
    int TailScene = 0;  // which flight frames drop a trail sprite (its colours are random)
};

// How the round stood on its last frame: playing it back must give the same.
struct ReplayOutcome {
    int FinishFlg = 0;
    uint32_t RandState = 0;
    struct Player {
        int Dasu[kCourseSlots] = {};  // as many as the course has stages, in its order
        int GoalFlg = 0, GiveUpFlg = 0;
        plat::Vec3 CanPos;
    } players[4];
};

struct Replay {
    std::string gameVersion;
    int format = kReplayFormat, play = kPlayVersion;
    uint32_t seed = 0;
    int SelectStageType = 0, Ninzu = 1;
    std::string Stage;  // the first stage's record key: its id, and @ and its hash if it has one
    int Slots = 3;      // the strokes kept per player: how many stages its course has
    // The stage's place in this game's list: set by LoadReplayFile (records_store.h), which
    // refuses a replay of a stage the game does not have.
    int StageNo = -1;
    ReplayPlayer players[4];
    ReplayCarry carry;
    std::vector<uint32_t> keys;  // one game-key mask a frame (plat::GameKeyMask)
    ReplayOutcome outcome;
};

std::string EncodeReplay(const Replay& r);

enum class ReplayRead { Ok, Damaged, Foreign };
// Foreign: a format or play version this game does not play; *why says which. Text over
// kReplayMostBytes, a line over kReplayMostLine or more than kReplayMostFrames frames is damaged.
ReplayRead DecodeReplay(const std::string& text, Replay* r, std::string* why);

bool SameOutcome(const ReplayOutcome& a, const ReplayOutcome& b, int ninzu);
