#include "records/records_store.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <vector>

#include "platform/system/atomic_file.h"
#include "platform/system/file_store.h"
#include "stages/stage_list.h"

RecordsStore recordsStore;

namespace {

using plat::Links;

// A records.txt holds a short line a record; anything much larger is not one.
constexpr size_t kRecordsMostBytes = 64 * 1024;

std::string InDir(const std::string& name) { return recordsStore.Dir + "/" + name; }

// A record: a stage's (by its key) or a course's mission.
struct Ref {
    bool mission = false;
    std::string key;
};

const RecordEntry& EntryOf(const RecordsTable& t, const Ref& r) {
    return r.mission ? t.Mission(r.key) : t.Stage(r.key);
}

// The first part of a record's replay names. The first course's keep the names they had
// before stages had ids (stage0, mission), so a game before then still finds them.
std::string BaseName(const Ref& r) {
    if (r.mission) return r.key == kFirstCourse ? "mission" : "course-" + r.key;
    for (int s = 0; s < 3; ++s)
        if (r.key == kFirstCourseStages[s]) return "stage" + std::to_string(s);
    return "stage-" + r.key;
}
bool FirstCourseBase(const std::string& base) {
    return base.compare(0, 6, "stage-") != 0 && base.compare(0, 7, "course-") != 0;
}

// A record's replay is named after the record, so a new record's replay never replaces the
// one of the record still in records.txt: replays/stage0-5-3-2026-12-13.rpl.
std::string NamedReplay(const Ref& r, const RecordEntry& e) {
    return "replays/" + BaseName(r) + "-" + std::to_string(e.Dasu) + "-" + std::to_string(e.No) + "-" + e.Date + ".rpl";
}

std::vector<Ref> AllRecords(const RecordsTable& t) {
    std::vector<Ref> refs;
    for (const auto& entry : t.stages) refs.push_back(Ref{false, entry.first});
    for (const auto& entry : t.missions) refs.push_back(Ref{true, entry.first});
    return refs;
}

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

// The replay file of a record: its own name, or for the first course the name every record's
// replay had before (replays/stage0.rpl), which a table written then still goes with.
std::string ReplayPathOf(const RecordsTable& t, const Ref& r) {
    const RecordEntry& e = EntryOf(t, r);
    if (!e.set) return "";
    const std::string named = InDir(NamedReplay(r, e));
    const std::string base = BaseName(r);
    if (!FirstCourseBase(base) || access(named.c_str(), F_OK) == 0) return named;
    return InDir("replays/" + base + ".rpl");
}

// A name a record's replay has, or had before records were named: stage0-*.rpl, stage0.rpl,
// mission-*.rpl, mission.rpl, stage-*.rpl, course-*.rpl.
bool IsRecordReplayName(const std::string& name) {
    if (name.size() <= 4 || name.compare(name.size() - 4, 4, ".rpl") != 0) return false;
    const std::string stem = name.substr(0, name.size() - 4);
    for (const char* base : {"stage0", "stage1", "stage2", "mission"})
        if (stem == base || stem.compare(0, std::strlen(base) + 1, std::string(base) + "-") == 0) return true;
    return stem.compare(0, 6, "stage-") == 0 || stem.compare(0, 7, "course-") == 0;
}

// Removes the record replays that the table does not go with: a beaten record's, or one a
// save killed before records.txt was written left behind.
void RemoveStaleReplays(const RecordsTable& t) {
    std::set<std::string> kept;
    for (const Ref& r : AllRecords(t)) kept.insert(ReplayPathOf(t, r));
    std::vector<std::string> stale;
    if (DIR* d = opendir(InDir("replays").c_str())) {
        while (const dirent* e = readdir(d)) {
            const std::string path = InDir("replays/" + std::string(e->d_name));
            if (IsRecordReplayName(e->d_name) && !kept.count(path)) stale.push_back(path);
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

// The replay's stage in this game's list: the same id, with the same files (content hash),
// in a course of as many stages as the replay keeps strokes for.
bool PlaceOnStage(Replay* r, std::string* why) {
    const size_t at = r->Stage.find('@');
    const std::string id = r->Stage.substr(0, at), hash = at == std::string::npos ? "" : r->Stage.substr(at + 1);
    for (int i = 0; i < StageCount(); ++i) {
        const StageDescription& stage = StageAt(i);
        if (stage.Id != id) continue;
        if (stage.ContentHash != hash) {
            *why = "it is of stage \"" + id + "\" as it was before its files changed";
            return false;
        }
        const int course = CourseOf(i);
        const int slots = course < 0 ? 1 : int(CourseAt(course).Stages.size());
        if (slots != r->Slots) {
            *why = "it keeps the strokes of " + std::to_string(r->Slots) + " stages, and the course of stage \"" + id +
                   "\" has " + std::to_string(slots);
            return false;
        }
        r->StageNo = i;
        return true;
    }
    *why = "it is of stage \"" + id + "\", which this game does not have";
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

std::string StageRecordReplayPath(const std::string& key) {
    if (recordsStore.Dir.empty()) return "";
    return ReplayPathOf(recordsStore.Table, Ref{false, key});
}

std::string StageRecordKey(int stage) {
    const StageDescription& s = StageAt(stage);
    return StageKey(s.Id, s.ContentHash);
}

std::string CourseRecordKey(int stage) {
    const int course = CourseOf(stage);
    return course < 0 ? "" : CourseAt(course).Id;
}

std::string MissionRecordReplayPath(const std::string& course) {
    if (recordsStore.Dir.empty()) return "";
    return ReplayPathOf(recordsStore.Table, Ref{true, course});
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
    // A record whose replay cannot be written goes back to what it was (or to none).
    using Entries = std::map<std::string, RecordEntry>;
    auto keep = [&](const Ref& r, Entries* now, const Entries& was) {
        const std::string path = InDir(NamedReplay(r, EntryOf(table, r)));
        if (plat::WriteFileAtomically(path, bytes, Links::Refuse)) {
            written.push_back(path);
            return true;
        }
        const auto old = was.find(r.key);
        if (old == was.end()) now->erase(r.key);
        else (*now)[r.key] = old->second;
        return false;
    };
    if (stage) stage = keep(Ref{false, best.stage}, &table.stages, before.stages);
    if (mission) mission = keep(Ref{true, best.course}, &table.missions, before.missions);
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
        case ReplayRead::Ok:
            if (PlaceOnStage(r, &why)) return true;
            std::fprintf(stderr, "pomelane: replay %s is refused: %s\n", shown.c_str(), plat::Printable(why).c_str());
            return false;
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
