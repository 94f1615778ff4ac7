#include "records/records_store.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

#include "platform/system/atomic_file.h"
#include "platform/system/file_store.h"

RecordsStore recordsStore;

namespace {

using plat::Links;

// A records.txt holds four short lines; anything much larger is not one.
constexpr size_t kRecordsMostBytes = 64 * 1024;

std::string InDir(const std::string& name) { return recordsStore.Dir + "/" + name; }

std::string SlotName(int slot) { return slot == kMissionSlot ? "mission" : "stage" + std::to_string(slot); }

// A record's replay is named after the record, so a new record's replay never replaces the
// one of the record still in records.txt: replays/stage0-5-3-2026-12-13.rpl.
std::string NamedReplay(int slot, const RecordEntry& e) {
    return "replays/" + SlotName(slot) + "-" + std::to_string(e.Dasu) + "-" + std::to_string(e.No) + "-" + e.Date +
           ".rpl";
}

const RecordEntry& EntryOf(const RecordsTable& t, int slot) { return slot == kMissionSlot ? t.mission : t.stage[slot]; }

// Said once for the same file text, however often it is read again.
void SayOnce(const std::string& text, const std::vector<std::string>& lines) {
    static std::string lastText;
    static bool said = false;
    if (said && text == lastText) return;
    said = true;
    lastText = text;
    for (const std::string& line : lines) std::fprintf(stderr, "%s\n", line.c_str());
}

struct TableRead {
    RecordsTable table;
    bool writable = true;  // false: records.txt must never be written over
    bool dropped = false;  // lines were dropped: a copy is kept before it is written over
    bool whole = false;    // read as it is, every line understood
};

TableRead ReadTable() {
    TableRead r;
    if (recordsStore.Dir.empty()) return r;
    const std::string path = InDir("records.txt");
    std::string text;
    const plat::ReadResult read = plat::ReadWholeFile(path, &text, kRecordsMostBytes, Links::Refuse);
    r.writable = read != plat::ReadResult::Failed;
    if (read != plat::ReadResult::Ok) return r;
    std::vector<std::string> notes;
    const std::string shown = plat::Printable(path);
    switch (ParseRecords(text, &r.table, &notes)) {
        case RecordsRead::NotRecords: plat::MoveAside(path, notes[0]); break;
        case RecordsRead::Newer:
            r.writable = false;
            SayOnce(text, {"pomelane: " + shown + " is left as it is and no record is saved: " + notes[0]});
            break;
        case RecordsRead::Ok: {
            r.dropped = !notes.empty();
            r.whole = notes.empty();
            std::vector<std::string> lines;
            for (const std::string& note : notes)
                lines.push_back("pomelane: " + shown + " " + plat::Printable(note) + "; that line is dropped");
            if (!lines.empty()) SayOnce(text, lines);
            break;
        }
    }
    return r;
}

// The replay file of the slot's record: its own name, or the name every record's replay had
// before (replays/stage0.rpl), which a table written then still goes with.
std::string ReplayPathOf(const RecordsTable& t, int slot) {
    const RecordEntry& e = EntryOf(t, slot);
    if (!e.set) return "";
    const std::string named = InDir(NamedReplay(slot, e));
    if (access(named.c_str(), F_OK) == 0) return named;
    return InDir("replays/" + SlotName(slot) + ".rpl");
}

// Removes each slot's record replays that the table does not go with: a beaten record's, or
// one a save killed before records.txt was written left behind.
void RemoveStaleReplays(const RecordsTable& t) {
    std::vector<std::string> stale;
    if (DIR* d = opendir(InDir("replays").c_str())) {
        while (const dirent* e = readdir(d)) {
            const std::string name = e->d_name;
            for (int slot = 0; slot <= kMissionSlot; ++slot) {
                const std::string base = SlotName(slot);
                const bool named = name.compare(0, base.size() + 1, base + "-") == 0 && name.size() > 4 &&
                                   name.compare(name.size() - 4, 4, ".rpl") == 0;
                const bool old = name == base + ".rpl";
                if (!named && !old) continue;
                const std::string path = InDir("replays/" + name);
                if (path != ReplayPathOf(t, slot)) stale.push_back(path);
            }
        }
        closedir(d);
    }
    for (const std::string& path : stale) unlink(path.c_str());
}

// Holds the folder's lock; when it cannot be had it says so (once for the folder) and holds
// nothing.
bool TakeLock(plat::FolderLock& lock) {
    if (lock.Held()) return true;
    static std::string saidFor;
    if (saidFor != lock.Path())
        std::fprintf(stderr, "pomelane: cannot lock %s: %s; no record is saved\n",
                     plat::Printable(lock.Path()).c_str(), lock.Why().c_str());
    saidFor = lock.Path();
    return false;
}

}  // namespace

void UseRecordsFolder(const std::string& dir) {
    recordsStore.Dir = dir;
    recordsStore.Table = RecordsTable{};
    if (dir.empty()) return;
    struct stat st {};
    if (stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return;  // made (or reported) at the first save
    plat::FolderLock lock(dir, "records");
    if (!TakeLock(lock)) {
        ReloadRecords();
        return;
    }
    // What saves killed half-way left behind.
    plat::RemoveLeftoverTemporaries(dir);
    plat::RemoveLeftoverTemporaries(InDir("replays"));
    const TableRead read = ReadTable();
    if (read.whole) RemoveStaleReplays(read.table);
    recordsStore.Table = read.table;
}

void ReloadRecords() { recordsStore.Table = ReadTable().table; }

std::string RecordReplayPath(int slot) {
    if (recordsStore.Dir.empty()) return "";
    return ReplayPathOf(recordsStore.Table, slot);
}

std::string LastReplayPath() { return recordsStore.Dir.empty() ? "" : InDir("replays/last.rpl"); }

void SaveFinishedRound(const Replay& replay, const RoundBest& best, bool* stageChanged, bool* missionChanged) {
    *stageChanged = *missionChanged = false;
    if (recordsStore.Dir.empty()) return;
    if (!plat::MakeFolders(InDir("replays"))) return;
    const std::string bytes = EncodeReplay(replay);
    plat::WriteFileAtomically(LastReplayPath(), bytes, Links::Refuse);

    plat::FolderLock lock(recordsStore.Dir, "records");
    if (!TakeLock(lock)) return;  // the round is kept as the last replay only
    const TableRead read = ReadTable();
    if (!read.writable) return;  // likewise
    RecordsTable table = read.table;
    const RecordsTable before = table;
    bool stage = false, mission = false;
    MergeRound(&table, best, &stage, &mission);
    // A record without its replay is not set: the old one stays. The new replay goes under a
    // name of its own, so until records.txt names the new record the old one keeps its replay.
    std::vector<std::string> written;
    auto writeReplay = [&](int slot) {
        const std::string path = InDir(NamedReplay(slot, EntryOf(table, slot)));
        if (!plat::WriteFileAtomically(path, bytes, Links::Refuse)) return false;
        written.push_back(path);
        return true;
    };
    if (stage && !writeReplay(best.stage)) {
        table.stage[best.stage] = before.stage[best.stage];
        stage = false;
    }
    if (mission && !writeReplay(kMissionSlot)) {
        table.mission = before.mission;
        mission = false;
    }
    if (stage || mission) {
        // The lines dropped on reading stay in a copy of the file.
        if (read.dropped) plat::KeepACopyAside(InDir("records.txt"));
        if (plat::WriteFileAtomically(InDir("records.txt"), FormatRecords(table), Links::Refuse)) {
            RemoveStaleReplays(table);
        } else {
            for (const std::string& path : written) unlink(path.c_str());
            table = before;
            stage = mission = false;
        }
    }
    recordsStore.Table = table;
    *stageChanged = stage;
    *missionChanged = mission;
}

bool LoadReplayFile(const std::string& path, Replay* r, ReplayFile whose) {
    const bool own = whose == ReplayFile::Own;
    const std::string shown = plat::Printable(path);
    std::string text, why;
    const plat::ReadResult read =
        plat::ReadWholeFile(path, &text, kReplayMostBytes, own ? Links::Refuse : Links::Follow);
    if (read == plat::ReadResult::Missing) {
        std::fprintf(stderr, "pomelane: no replay %s\n", shown.c_str());
        return false;
    }
    if (read != plat::ReadResult::Ok) return false;
    switch (DecodeReplay(text, r, &why)) {
        case ReplayRead::Ok: return true;
        case ReplayRead::Foreign:
            std::fprintf(stderr, "pomelane: replay %s is refused: %s\n", shown.c_str(), why.c_str());
            return false;
        case ReplayRead::Damaged:
            // Only the game's own files are moved aside; one the player named is only read.
            if (own) plat::MoveAside(path, why);
            else std::fprintf(stderr, "pomelane: replay %s is damaged (%s)\n", shown.c_str(), plat::Printable(why).c_str());
            return false;
    }
    return false;
}
