// The records: each stage's best free-play round and each course's best mission, and which
// round's players set a new one. Pure data and rules; records_store.h keeps them on disk.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "stages/stage_description.h"

struct RecordEntry {
    bool set = false;
    int Dasu = 0;      // strokes (a mission: the total over its course's stages)
    int No = 0;        // the character who set it
    std::string Date;  // YYYY-MM-DD, local time
};

// A stage's record goes by its key: the stage's id, and for a stage with a content hash
// "id@hash", so a stage whose files change starts a record of its own. A mission's record
// goes by its course's id.
std::string StageKey(const std::string& id, const std::string& hash);
// Letters, digits, _ and - (at most 64), then optionally @ and a hash of letters and digits.
bool IsRecordKey(const std::string& key);

// The first course's stages and course, which files of version 1 number 0..2 and "mission".
extern const char* const kFirstCourseStages[3];
extern const char* const kFirstCourse;

struct RecordsTable {
    std::map<std::string, RecordEntry> stages;    // by stage key
    std::map<std::string, RecordEntry> missions;  // by course id
    // The record kept under the key, or an unset one.
    const RecordEntry& Stage(const std::string& key) const;
    const RecordEntry& Mission(const std::string& course) const;
};

// The version of records.txt this game reads (and the highest it writes); a file of a higher
// one is a newer game's, which this one neither reads nor writes. A table that holds only the
// first course's records is written as version 1, which a game before version 2 reads too.
constexpr int kRecordsVersion = 2;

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
    std::string StageKey;     // the stage it ended on
    int Slot = 0;             // that stage's place in its course: where its strokes are
    std::string Course;       // the course of the stage
    int Slots = 1;            // how many stages the course has
    bool FromFirstStage = false;  // a mission begun on its course's first stage
    int Ninzu = 1;
    struct Player {
        int No = 0, Com = 0;
        int Dasu[kCourseSlots] = {};
        int GoalFlg = 0;
    } players[4];
};

// The round's best human: in free play among those who holed out (a tie goes to the lower
// player number), in a mission from its course's first stage by the total over the course.
// Computers never count. stage is empty when the round sets no stage record, course when it
// sets no mission record.
struct RoundBest {
    std::string stage;
    RecordEntry stageBest;
    std::string course;
    RecordEntry missionBest;
};
RoundBest BestOfRound(const RoundResult& r, const std::string& date);

// Puts the round's bests into t where they beat what is there; says which changed.
void MergeRound(RecordsTable* t, const RoundBest& best, bool* stageChanged, bool* missionChanged);
