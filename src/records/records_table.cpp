#include "records/records_table.h"

#include <iterator>
#include <cstdlib>
#include <sstream>
#include <vector>

namespace {

bool ReadInt(const std::string& word, long lo, long hi, int* v) {
    char* end = nullptr;
    const long n = std::strtol(word.c_str(), &end, 10);
    if (word.empty() || *end != '\0' || n < lo || n > hi) return false;
    *v = int(n);
    return true;
}

bool IsDate(const std::string& d) {
    if (d.size() != 10 || d[4] != '-' || d[7] != '-') return false;
    for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (d[i] < '0' || d[i] > '9') return false;
    return true;
}

void Write(std::ostringstream& out, const char* what, const RecordEntry& e) {
    if (e.set) out << what << " " << e.Dasu << " " << e.No << " " << e.Date << "\n";
}

}  // namespace

std::string FormatRecords(const RecordsTable& t) {
    std::ostringstream out;
    out << "pomelane-records " << kRecordsVersion << "\n";
    for (int s = 0; s < 3; ++s) Write(out, ("stage " + std::to_string(s)).c_str(), t.stage[s]);
    Write(out, "mission", t.mission);
    return out.str();
}

RecordsRead ParseRecords(const std::string& text, RecordsTable* t, std::vector<std::string>* notes) {
    *t = RecordsTable{};
    notes->clear();
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    bool seen[4] = {};
    while (std::getline(in, line)) {
        ++lineNo;
        std::istringstream ws(line);
        std::vector<std::string> w;
        for (std::string s; ws >> s;) w.push_back(s);
        auto drop = [&](const char* what) { notes->push_back("line " + std::to_string(lineNo) + ": " + what); };
        if (lineNo == 1) {
            int version = 0;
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
        if (w.empty()) continue;
        int slot = 0;
        size_t at = 1;
        if (w[0] == "stage" && w.size() == 5 && ReadInt(w[1], 0, 2, &slot)) at = 2;
        else if (w[0] == "mission" && w.size() == 4) slot = 3;
        else {
            drop("not a record");
            continue;
        }
        if (seen[slot]) {
            drop("a record given again");
            continue;
        }
        RecordEntry e;
        if (!ReadInt(w[at], 1, 99999, &e.Dasu) || !ReadInt(w[at + 1], 0, 3, &e.No) || !IsDate(w[at + 2])) {
            drop("a record out of range");
            continue;
        }
        e.Date = w[at + 2];
        e.set = true;
        seen[slot] = true;
        (slot == 3 ? t->mission : t->stage[slot]) = e;
    }
    if (lineNo == 0) {
        notes->push_back("empty");
        return RecordsRead::NotRecords;
    }
    return RecordsRead::Ok;
}

bool Beats(const RecordEntry& candidate, const RecordEntry& current) {
    return candidate.set && (!current.set || candidate.Dasu < current.Dasu);
}

RoundBest BestOfRound(const RoundResult& r, const std::string& date) {
    RoundBest best;
    const int n = r.Ninzu < 4 ? r.Ninzu : 4;
    for (int i = 0; i < n; ++i) {
        const RoundResult::Player& p = r.players[i];
        if (p.Com != 0) continue;
        RecordEntry e;
        e.set = true;
        e.No = p.No;
        e.Date = date;
        if (r.SelectStageType == 0) {
            if (p.GoalFlg != 1) continue;  // a player who gave up did not hole out
            if (r.StageNo < 0 || r.StageNo >= int(std::size(r.players[i].Dasu))) continue;
            e.Dasu = p.Dasu[r.StageNo];
            if (Beats(e, best.stageBest)) best.stageBest = e;
            best.stage = r.StageNo;
        } else if (r.StartStage == 0) {
            e.Dasu = p.Dasu[0] + p.Dasu[1] + p.Dasu[2];
            if (Beats(e, best.missionBest)) best.missionBest = e;
        }
    }
    if (!best.stageBest.set) best.stage = -1;
    return best;
}

void MergeRound(RecordsTable* t, const RoundBest& best, bool* stageChanged, bool* missionChanged) {
    *stageChanged = best.stage >= 0 && Beats(best.stageBest, t->stage[best.stage]);
    if (*stageChanged) t->stage[best.stage] = best.stageBest;
    *missionChanged = Beats(best.missionBest, t->mission);
    if (*missionChanged) t->mission = best.missionBest;
}
