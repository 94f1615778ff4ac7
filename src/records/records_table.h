// The records: each stage's best free-play round and the best mission, and which round's
// players set a new one. Pure data and rules; records_store.h keeps them on disk.
#pragma once

#include <string>
#include <vector>

struct RecordEntry {
    bool set = false;
    int Dasu = 0;      // strokes (the mission: the total over the three stages)
    int No = 0;        // the character who set it
    std::string Date;  // YYYY-MM-DD, local time
};

struct RecordsTable {
    RecordEntry stage[3];
    RecordEntry mission;
};

// The version of records.txt this game writes and reads; a file of a higher one is a newer
// game's, which this one neither reads nor writes.
constexpr int kRecordsVersion = 1;

std::string FormatRecords(const RecordsTable& t);
// Line by line: a line it does not understand (or a record given again) is dropped, the rest
// kept, and *notes gets "line N: why" for each. NotRecords when the first line is not a
// records header (nothing is read), Newer when it is a higher version's (nothing is read);
// *notes then holds the one reason.
enum class RecordsRead { Ok, NotRecords, Newer };
RecordsRead ParseRecords(const std::string& text, RecordsTable* t, std::vector<std::string>* notes);

// Fewer strokes beat a record; a tie keeps the earlier one.
bool Beats(const RecordEntry& candidate, const RecordEntry& current);

// A finished round as the records see it.
struct RoundResult {
    int SelectStageType = 0;  // 0 free play, 1 mission
    int StartStage = 0;       // the stage the round began on
    int StageNo = 0;          // the stage it ended on
    int Ninzu = 1;
    struct Player {
        int No = 0, Com = 0;
        int Dasu[3] = {};
        int GoalFlg = 0;
    } players[4];
};

// The round's best human: in free play among those who holed out (a tie goes to the lower
// player number), in a mission from stage 0 by the total of the three stages. Computers never
// count. stage is -1 when the round sets no stage record.
struct RoundBest {
    int stage = -1;
    RecordEntry stageBest;
    RecordEntry missionBest;
};
RoundBest BestOfRound(const RoundResult& r, const std::string& date);

// Puts the round's bests into t where they beat what is there; says which changed.
void MergeRound(RecordsTable* t, const RoundBest& best, bool* stageChanged, bool* missionChanged);
