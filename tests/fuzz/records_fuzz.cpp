// records.txt on any bytes, read as the game reads it at start: the records kept are in range,
// written again they read back the same, and a round merged in never worsens a record.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "fuzz_input.h"
#include "records/records_store.h"
#include "records/records_table.h"

namespace {

bool InRange(const RecordEntry& e) {
    if (!e.set) return true;
    return e.Dasu >= 1 && e.Dasu <= 99999 && e.No >= 0 && e.No <= 3 && e.Date.size() == 10;
}

bool Same(const RecordEntry& a, const RecordEntry& b) {
    return a.set == b.set && (!a.set || (a.Dasu == b.Dasu && a.No == b.No && a.Date == b.Date));
}

// Never worse: a record stays set, with no more strokes; changed says whether it moved.
bool NotWorse(const RecordEntry& before, const RecordEntry& after, bool changed) {
    if (before.set && (!after.set || after.Dasu > before.Dasu)) return false;
    return changed == !Same(before, after);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The game's own folder: records.txt read through the store (a damaged one is moved aside).
    const std::string& dir = fuzz::ScratchPath(".records");
    std::filesystem::create_directories(dir);
    if (!fuzz::WriteInput(dir + "/records.txt", data, size)) return 0;
    UseRecordsFolder(dir);
    const RecordsTable table = recordsStore.Table;
    UseRecordsFolder("");
    std::filesystem::remove_all(dir);
    for (const auto& entries : {table.stages, table.missions})
        for (const auto& [key, e] : entries)
            if (!IsRecordKey(key) || !e.set || !InRange(e)) std::abort();

    const std::string text = FormatRecords(table);
    RecordsTable back;
    std::vector<std::string> notes;
    if (ParseRecords(text, &back, &notes) != RecordsRead::Ok || !notes.empty() || FormatRecords(back) != text)
        std::abort();

    // The second half of the input, read as records too, gives rounds' bests merged in: each
    // of its stage records with each of its missions (or none).
    const std::string input(reinterpret_cast<const char*>(data), size);
    RecordsTable other;
    ParseRecords("pomelane-records 2\n" + input.substr(size / 2), &other, &notes);
    std::vector<std::pair<std::string, RecordEntry>> missions(other.missions.begin(), other.missions.end());
    missions.emplace_back("", RecordEntry{});
    for (const auto& [stageKey, stageBest] : other.stages) {
        for (const auto& [course, missionBest] : missions) {
            const RoundBest best{stageKey, stageBest, course, missionBest};
            RecordsTable merged = table;
            bool stageChanged = false, missionChanged = false;
            MergeRound(&merged, best, &stageChanged, &missionChanged);
            for (const auto& [key, e] : merged.stages)
                if (!NotWorse(table.Stage(key), e, key == stageKey && stageChanged)) std::abort();
            for (const auto& [key, e] : merged.missions)
                if (!NotWorse(table.Mission(key), e, key == course && missionChanged)) std::abort();
            if (merged.stages.size() < table.stages.size() || merged.missions.size() < table.missions.size())
                std::abort();
        }
    }
    return 0;
}
