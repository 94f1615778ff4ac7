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

// Takes the folder and reads its records.txt (a damaged line is dropped; a file that is not
// records is moved aside); under the folder's lock, the temporary files of a killed save and
// the replays no record goes with are removed.
void UseRecordsFolder(const std::string& dir);
// Reads records.txt again (another game may have written it).
void ReloadRecords();

// The replay of a stage's record (by its key, records_table.h) or of a course's mission
// record ("" without one).
std::string StageRecordReplayPath(const std::string& key);
// The record key of the stage at INDEX of the stage list, and of its course ("" for a stage
// of no course).
std::string StageRecordKey(int stage);
std::string CourseRecordKey(int stage);
std::string MissionRecordReplayPath(const std::string& course);
std::string LastReplayPath();

// A finished round: its replay becomes last.rpl; then, under the folder's lock, records.txt is
// read again and merged with the round's bests, each new record's replay is written under a
// name of its own, then the table, and only then are the beaten records' replays removed: a
// write that fails (or a kill) at any point leaves the previous records with their replays.
// Without the lock, or with a records.txt that must not be written (unreadable, a newer
// game's), no record is saved. *stageChanged and *missionChanged say which records it set.
void SaveFinishedRound(const Replay& replay, const RoundBest& best, bool* stageChanged, bool* missionChanged);

// A replay file: false after one message on stderr when it is missing, not a regular file,
// too large, damaged or of another format or play version, or of a stage this game does not
// have or has otherwise (its content hash differs) (refused). r->StageNo is the stage's place
// in the stage list. Only the game's own
// files are moved aside when damaged (as NAME.bad), and read without following a link; a
// file the player names is only read.
enum class ReplayFile { Own, Named };
bool LoadReplayFile(const std::string& path, Replay* r, ReplayFile whose);
