/*
 * Reads, writes and compares the records of records.txt. ParseRecords turns the file's text into a
 * RecordsTable of stage and mission entries keyed by record key, and FormatRecords turns a table
 * back into text, in the version 1 form whenever the table holds only the first course's records.
 * BestOfRound picks a finished round's best stage and mission entries, and MergeRound folds them
 * into a table. Both use Beats, so a record is replaced only by strictly fewer strokes.
 */
#include "records/records_table.h"

#include <cstdlib>
#include <sstream>
#include <vector>

const char* const kFirstCourseStages[3] = {"station", "bridge", "classroom"};
const char* const kFirstCourse = "town";

namespace {

// Base 10, and the whole word must be the number: "12x" fails because end stops at 'x', and ""
// fails before n is looked at.
bool ReadInt(const std::string& word, long lo, long hi, int* v) {
    char* end = nullptr;
    const long n = std::strtol(word.c_str(), &end, 10);
    if (word.empty() || *end != '\0' || n < lo || n > hi) return false;
    *v = int(n);
    return true;
}

// Only the shape is checked: ten characters, dashes at places 4 and 7, and ASCII digits everywhere
// else.
bool IsDate(const std::string& d) {
    if (d.size() != 10 || d[4] != '-' || d[7] != '-') return false;
    for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (d[i] < '0' || d[i] > '9') return false;
    return true;
}

bool Alnum(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The slot a version 1 file numbers the key with, or -1.
int FirstCourseSlot(const std::string& key) {
    for (int s = 0; s < 3; ++s)
        if (key == kFirstCourseStages[s]) return s;
    return -1;
}

// Only the first course's records: what a version 1 file can hold.
bool FitsVersionOne(const RecordsTable& t) {
    // Entries that are not set are ignored, so an empty table also fits version 1.
    for (const auto& [key, e] : t.stages)
        if (e.set && FirstCourseSlot(key) < 0) return false;
    for (const auto& [course, e] : t.missions)
        if (e.set && course != kFirstCourse) return false;
    return true;
}

// An entry that is not set writes nothing, so a table with no set entries writes the header line
// alone.
void Write(std::ostringstream& out, const std::string& what, const RecordEntry& e) {
    if (e.set) out << what << " " << e.Dasu << " " << e.No << " " << e.Date << "\n";
}

}  // namespace

// For example, id "station" with hash "ab12" gives "station@ab12", and an empty hash gives the
// bare id.
std::string StageKey(const std::string& id, const std::string& hash) { return hash.empty() ? id : id + "@" + hash; }

// An id of 1 to 64 letters, digits, '_' or '-', then optionally '@' and a hash of 1 to 128 letters
// or digits. Having no spaces, a key stays a single word when ParseRecords splits a line on
// whitespace.
bool IsRecordKey(const std::string& key) {
    const size_t at = key.find('@');
    const std::string id = key.substr(0, at);
    if (id.empty() || id.size() > 64) return false;
    for (char c : id)
        if (!Alnum(c) && c != '_' && c != '-') return false;
    if (at == std::string::npos) return true;
    const std::string hash = key.substr(at + 1);
    if (hash.empty() || hash.size() > 128) return false;
    for (char c : hash)
        if (!Alnum(c)) return false;
    return true;
}

const RecordEntry& RecordsTable::Stage(const std::string& key) const {
    // A missing key yields this shared empty entry, whose set is false, rather than inserting into
    // the map.
    static const RecordEntry kNone;
    const auto it = stages.find(key);
    return it == stages.end() ? kNone : it->second;
}

const RecordEntry& RecordsTable::Mission(const std::string& course) const {
    static const RecordEntry kNone;
    const auto it = missions.find(course);
    return it == missions.end() ? kNone : it->second;
}

std::string FormatRecords(const RecordsTable& t) {
    std::ostringstream out;
    if (FitsVersionOne(t)) {
        // Word for word as a game before version 2 writes it.
        out << "pomelane-records 1\n";
        for (int s = 0; s < 3; ++s) Write(out, "stage " + std::to_string(s), t.Stage(kFirstCourseStages[s]));
        Write(out, "mission", t.Mission(kFirstCourse));
        return out.str();
    }
    // Stages, then missions, each in the map's key order.
    out << "pomelane-records " << kRecordsVersion << "\n";
    for (const auto& [key, e] : t.stages) Write(out, "stage " + key, e);
    for (const auto& [course, e] : t.missions) Write(out, "mission " + course, e);
    return out.str();
}

// The first line must be the header. A bad later line is dropped with a note of the form "line N:
// ..." and reading goes on, so Ok can come back with notes.
RecordsRead ParseRecords(const std::string& text, RecordsTable* t, std::vector<std::string>* notes) {
    *t = RecordsTable{};
    notes->clear();
    std::istringstream in(text);
    std::string line;
    int lineNo = 0, version = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        std::istringstream ws(line);
        std::vector<std::string> w;
        for (std::string s; ws >> s;) w.push_back(s);
        auto drop = [&](const char* what) { notes->push_back("line " + std::to_string(lineNo) + ": " + what); };
        if (lineNo == 1) {
            if (w.size() != 2 || w[0] != "pomelane-records" || !ReadInt(w[1], 1, 1000000, &version)) {
                notes->push_back("not a records file");
                return RecordsRead::NotRecords;
            }
            if (version > kRecordsVersion) {
                notes->push_back("it is of version " + w[1] + ", from a newer game; this game reads version " +
                                 std::to_string(kRecordsVersion));
                return RecordsRead::Newer;
            }
            continue;
        }
        // Blank lines are skipped without a note.
        if (w.empty()) continue;
        // Version 1 numbers the first course's stages and has one mission; version 2 names
        // each stage and course.
        std::map<std::string, RecordEntry>* into = nullptr;
        std::string key;
        int slot = 0;
        if (version == 1 && w[0] == "stage" && w.size() == 5 && ReadInt(w[1], 0, 2, &slot)) {
            into = &t->stages;
            key = kFirstCourseStages[slot];
        } else if (version == 1 && w[0] == "mission" && w.size() == 4) {
            into = &t->missions;
            key = kFirstCourse;
            // The first course's id is inserted after the word "mission", so the four-word version
            // 1 line has the five-word form: strokes in w[2], the character in w[3], the date in
            // w[4].
            w.insert(w.begin() + 1, key);
        } else if (version >= 2 && (w[0] == "stage" || w[0] == "mission") && w.size() == 5 && IsRecordKey(w[1])) {
            into = w[0] == "stage" ? &t->stages : &t->missions;
            key = w[1];
        } else {
            drop("not a record");
            continue;
        }
        // When a key is given twice, the first entry is kept and later ones are dropped.
        if (into->count(key)) {
            drop("a record given again");
            continue;
        }
        RecordEntry e;
        if (!ReadInt(w[2], 1, 99999, &e.Dasu) || !ReadInt(w[3], 0, 3, &e.No) || !IsDate(w[4])) {
            drop("a record out of range");
            continue;
        }
        e.Date = w[4];
        e.set = true;
        (*into)[key] = e;
    }
    // Reached only for text with no lines at all. A file holding just the header is Ok with an
    // empty table.
    if (lineNo == 0) {
        notes->push_back("empty");
        return RecordsRead::NotRecords;
    }
    return RecordsRead::Ok;
}

// An entry that is not set never beats anything. A tie in strokes keeps the current record.
bool Beats(const RecordEntry& candidate, const RecordEntry& current) {
    return candidate.set && (!current.set || candidate.Dasu < current.Dasu);
}

// At most four players and kCourseSlots slots are counted, and only players whose Com is 0. A
// stage round counts the strokes of slot r.Slot for players who reached the goal. A mission round
// started from the first stage sums all slots: strokes 4, 3 and 5 give 12. Because Beats is
// strict, the first of several tied players is kept.
RoundBest BestOfRound(const RoundResult& r, const std::string& date) {
    RoundBest best;
    const int n = r.Ninzu < 4 ? r.Ninzu : 4;
    const int slots = r.Slots < kCourseSlots ? r.Slots : kCourseSlots;
    for (int i = 0; i < n; ++i) {
        const RoundResult::Player& p = r.players[i];
        if (p.Com != 0) continue;
        RecordEntry e;
        e.set = true;
        e.No = p.No;
        e.Date = date;
        if (r.SelectStageType == 0) {
            if (p.GoalFlg != 1) continue;  // a player who gave up did not hole out
            if (r.Slot < 0 || r.Slot >= kCourseSlots) continue;
            e.Dasu = p.Dasu[r.Slot];
            if (Beats(e, best.stageBest)) best.stageBest = e;
        } else if (r.FromFirstStage) {
            e.Dasu = 0;
            for (int s = 0; s < slots; ++s) e.Dasu += p.Dasu[s];
            if (Beats(e, best.missionBest)) best.missionBest = e;
        }
    }
    // A best whose key fails IsRecordKey is cleared and its key left empty, so MergeRound changes
    // nothing for it.
    if (best.stageBest.set && IsRecordKey(r.StageKey)) best.stage = r.StageKey;
    else best.stageBest = RecordEntry{};
    if (best.missionBest.set && IsRecordKey(r.Course)) best.course = r.Course;
    else best.missionBest = RecordEntry{};
    return best;
}

void MergeRound(RecordsTable* t, const RoundBest& best, bool* stageChanged, bool* missionChanged) {
    *stageChanged = !best.stage.empty() && Beats(best.stageBest, t->Stage(best.stage));
    if (*stageChanged) t->stages[best.stage] = best.stageBest;
    *missionChanged = !best.course.empty() && Beats(best.missionBest, t->Mission(best.course));
    if (*missionChanged) t->missions[best.course] = best.missionBest;
}
