#include "records/records_store.h"

#include <cstdio>

#include "platform/system/atomic_file.h"
#include "platform/system/file_store.h"

RecordsStore recordsStore;

namespace {

std::string InDir(const std::string& name) { return recordsStore.Dir + "/" + name; }

// The table on disk, or an empty one (a damaged file moved aside first). *unreadable is set
// when records.txt is there but cannot be read: it must then never be written over.
RecordsTable ReadTable(bool* unreadable = nullptr) {
    RecordsTable t;
    if (unreadable) *unreadable = false;
    if (recordsStore.Dir.empty()) return t;
    const std::string path = InDir("records.txt");
    std::string text, why;
    const plat::ReadResult read = plat::ReadWholeFile(path, &text);
    if (unreadable) *unreadable = read == plat::ReadResult::Failed;
    if (read != plat::ReadResult::Ok) return t;
    if (!ParseRecords(text, &t, &why)) {
        plat::MoveAside(path, why);
        t = RecordsTable{};
    }
    return t;
}

}  // namespace

void UseRecordsFolder(const std::string& dir) {
    recordsStore.Dir = dir;
    ReloadRecords();
}

void ReloadRecords() { recordsStore.Table = ReadTable(); }

std::string RecordReplayPath(int slot) {
    if (recordsStore.Dir.empty()) return "";
    return InDir(slot == kMissionSlot ? "replays/mission.rpl" : "replays/stage" + std::to_string(slot) + ".rpl");
}

std::string LastReplayPath() { return recordsStore.Dir.empty() ? "" : InDir("replays/last.rpl"); }

void SaveFinishedRound(const Replay& replay, const RoundBest& best, bool* stageChanged, bool* missionChanged) {
    *stageChanged = *missionChanged = false;
    if (recordsStore.Dir.empty()) return;
    if (!plat::MakeFolders(InDir("replays"))) return;
    const std::string bytes = EncodeReplay(replay);
    plat::WriteFileAtomically(LastReplayPath(), bytes);

    plat::FolderLock lock(recordsStore.Dir, "records");
    bool unreadable = false;
    RecordsTable table = ReadTable(&unreadable);
    if (unreadable) return;  // the round is kept as the last replay only
    const RecordsTable before = table;
    bool stage = false, mission = false;
    MergeRound(&table, best, &stage, &mission);
    // A record without its replay is not set: the old one stays.
    if (stage && !plat::WriteFileAtomically(RecordReplayPath(best.stage), bytes)) {
        table.stage[best.stage] = before.stage[best.stage];
        stage = false;
    }
    if (mission && !plat::WriteFileAtomically(RecordReplayPath(kMissionSlot), bytes)) {
        table.mission = before.mission;
        mission = false;
    }
    if ((stage || mission) && !plat::WriteFileAtomically(InDir("records.txt"), FormatRecords(table))) {
        table = before;
        stage = mission = false;
    }
    recordsStore.Table = table;
    *stageChanged = stage;
    *missionChanged = mission;
}

bool LoadReplayFile(const std::string& path, Replay* r) {
    std::string text, why;
    const plat::ReadResult read = plat::ReadWholeFile(path, &text);
    if (read == plat::ReadResult::Missing) {
        std::fprintf(stderr, "pomelane: no replay %s\n", path.c_str());
        return false;
    }
    if (read != plat::ReadResult::Ok) return false;
    switch (DecodeReplay(text, r, &why)) {
        case ReplayRead::Ok: return true;
        case ReplayRead::Foreign:
            std::fprintf(stderr, "pomelane: replay %s is refused: %s\n", path.c_str(), why.c_str());
            return false;
        case ReplayRead::Damaged: plat::MoveAside(path, why); return false;
    }
    return false;
}
