// The records and replays on disk: records.txt and replays/ in the records folder (beside
// data.txt, or $XDG_DATA_HOME/pomelane/ when installed).
#pragma once

#include <string>

#include "records/records_table.h"
#include "records/replay.h"

struct RecordsStore {
    std::string Dir;     // the records folder; empty: nothing is kept
    RecordsTable Table;  // as last read or written
};
extern RecordsStore recordsStore;

// Takes the folder and reads its records.txt; a damaged one is moved aside and the game
// starts with no records.
void UseRecordsFolder(const std::string& dir);
// Reads records.txt again (another game may have written it).
void ReloadRecords();

// Slots 0..2 are the stages, 3 the mission.
constexpr int kMissionSlot = 3;
std::string RecordReplayPath(int slot);
std::string LastReplayPath();

// A finished round: its replay becomes last.rpl; then, under the folder's lock, records.txt is
// read again, merged with the round's bests, and each beaten record's replay and the table
// are replaced atomically. A write that fails keeps the previous record. *stageChanged and
// *missionChanged say which records the round set.
void SaveFinishedRound(const Replay& replay, const RoundBest& best, bool* stageChanged, bool* missionChanged);

// A replay file: false after one message on stderr when it is missing, damaged (then moved
// aside as NAME.bad) or of another format or play version (refused, left as it is).
bool LoadReplayFile(const std::string& path, Replay* r);
