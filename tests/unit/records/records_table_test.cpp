#include "records/records_table.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct P {
    int no, com, dasu, goal;
};

RoundResult Round(int type, int stage, std::initializer_list<P> players, int startStage = -1) {
    RoundResult r;
    r.SelectStageType = type;
    r.StageNo = stage;
    r.StartStage = startStage < 0 ? stage : startStage;
    r.Ninzu = int(players.size());
    int i = 0;
    for (const P& p : players) {
        r.players[i].No = p.no;
        r.players[i].Com = p.com;
        r.players[i].Dasu[stage] = p.dasu;
        r.players[i].GoalFlg = p.goal;
        ++i;
    }
    return r;
}

RecordEntry Entry(int dasu, int no, const char* date = "2026-01-01") { return RecordEntry{true, dasu, no, date}; }

TEST(RecordsTable, FreePlayKeepsTheBestHumanWhoHoledOut) {
    const struct {
        const char* name;
        RoundResult round;
        RecordEntry before;
        bool changed;
        int dasu, no;
    } cases[] = {
        {"first record", Round(0, 1, {{2, 0, 7, 1}}), {}, true, 7, 2},
        {"fewer strokes beat it", Round(0, 1, {{2, 0, 4, 1}}), Entry(5, 0), true, 4, 2},
        {"a tie keeps the earlier", Round(0, 1, {{2, 0, 5, 1}}), Entry(5, 0), false, 5, 0},
        {"more strokes do not", Round(0, 1, {{2, 0, 6, 1}}), Entry(5, 0), false, 5, 0},
        {"two humans: each on their own, the better counts", Round(0, 1, {{0, 0, 6, 1}, {3, 0, 4, 1}}), Entry(5, 1),
         true, 4, 3},
        {"two humans tied: the lower player number", Round(0, 1, {{0, 0, 4, 1}, {3, 0, 4, 1}}), {}, true, 4, 0},
        {"a computer never sets one", Round(0, 1, {{1, 1, 1, 1}, {2, 0, 9, 1}}), Entry(5, 0), false, 5, 0},
        {"a computer alone sets none", Round(0, 1, {{1, 1, 1, 1}}), {}, false, 0, 0},
        {"giving up is no record", Round(0, 1, {{1, 0, 3, 0}}), {}, false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordsTable t;
        t.stage[1] = c.before;
        bool stage = false, mission = false;
        MergeRound(&t, BestOfRound(c.round, "2026-12-13"), &stage, &mission);
        EXPECT_EQ(stage, c.changed);
        EXPECT_FALSE(mission);
        EXPECT_FALSE(t.stage[0].set || t.stage[2].set || t.mission.set);
        EXPECT_EQ(t.stage[1].set, c.changed || c.before.set);
        if (!t.stage[1].set) continue;
        EXPECT_EQ(t.stage[1].Dasu, c.dasu);
        EXPECT_EQ(t.stage[1].No, c.no);
        EXPECT_EQ(t.stage[1].Date, c.changed ? "2026-12-13" : "2026-01-01");
    }
}

TEST(RecordsTable, MissionFromStageZeroCountsTheTotalOfHumansOnly) {
    RoundResult r = Round(1, 2, {{0, 0, 0, 1}, {1, 1, 0, 1}, {2, 0, 0, 0}}, 0);
    const int dasu[3][3] = {{10, 3, 9}, {1, 1, 1}, {8, 4, 8}};  // the computer's 3 never counts
    for (int i = 0; i < 3; ++i)
        for (int s = 0; s < 3; ++s) r.players[i].Dasu[s] = dasu[i][s];
    RecordsTable t;
    bool stage = false, mission = false;
    MergeRound(&t, BestOfRound(r, "2026-12-13"), &stage, &mission);
    EXPECT_TRUE(mission);
    EXPECT_FALSE(stage);  // a mission's stages set no stage record
    EXPECT_EQ(t.mission.Dasu, 20);
    EXPECT_EQ(t.mission.No, 2);

    r.StartStage = 1;  // not all three stages: no mission record
    RecordsTable fresh;
    MergeRound(&fresh, BestOfRound(r, "2026-12-13"), &stage, &mission);
    EXPECT_FALSE(mission || fresh.mission.set);
}

TEST(RecordsTable, FileTextRoundTrips) {
    RecordsTable t;
    t.stage[0] = Entry(5, 3, "2026-12-13");
    t.stage[2] = Entry(12, 1, "2027-02-01");
    t.mission = Entry(31, 0, "2026-12-24");
    const std::string text = FormatRecords(t);
    EXPECT_EQ(text, "pomelane-records 1\nstage 0 5 3 2026-12-13\nstage 2 12 1 2027-02-01\nmission 31 0 2026-12-24\n");
    RecordsTable back;
    std::vector<std::string> notes;
    ASSERT_EQ(ParseRecords(text, &back, &notes), RecordsRead::Ok);
    EXPECT_TRUE(notes.empty());
    EXPECT_EQ(FormatRecords(back), text);
    EXPECT_FALSE(back.stage[1].set);
}

TEST(RecordsTable, EachBadLineIsDroppedAndTheRestKept) {
    const struct {
        std::string text;
        RecordsRead read;
        const char* kept;  // the table as it is written back; nullptr when nothing is read
        std::vector<std::string> notes;
    } cases[] = {
        {"", RecordsRead::NotRecords, nullptr, {"empty"}},
        {"stage 0 5 3 2026-12-13\n", RecordsRead::NotRecords, nullptr, {"not a records file"}},
        {"pomelane-records one\n", RecordsRead::NotRecords, nullptr, {"not a records file"}},
        {"pomelane-records 2\nstage 0 5 3 2026-12-13\n", RecordsRead::Newer, nullptr,
         {"it is of version 2, from a newer game; this game reads version 1"}},
        {"pomelane-records 1\nstage 3 5 3 2026-12-13\nstage 1 5 3 2026-12-13\n", RecordsRead::Ok,
         "stage 1 5 3 2026-12-13\n", {"line 2: not a record"}},
        {"pomelane-records 1\nstage 0 five 3 2026-12-13\nstage 0 5 4 2026-12-13\nstage 0 5 3 13-12-2026\n"
         "stage 0 0 3 2026-12-13\nmission 0 1 2026-12-13\nstage 0 7 3 2026-12-13\n",
         RecordsRead::Ok, "stage 0 7 3 2026-12-13\n",
         {"line 2: a record out of range", "line 3: a record out of range", "line 4: a record out of range",
          "line 5: a record out of range", "line 6: a record out of range"}},
        {"pomelane-records 1\nstage 0 5 3\nbest 5\n\nmission 9 1 2026-12-13", RecordsRead::Ok,
         "mission 9 1 2026-12-13\n", {"line 2: not a record", "line 3: not a record"}},
        // The first of a record given twice counts.
        {"pomelane-records 1\nstage 0 5 3 2026-12-13\nstage 0 4 3 2026-12-14\n", RecordsRead::Ok,
         "stage 0 5 3 2026-12-13\n", {"line 3: a record given again"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        RecordsTable t;
        std::vector<std::string> notes;
        EXPECT_EQ(ParseRecords(c.text, &t, &notes), c.read);
        EXPECT_EQ(notes, c.notes);
        EXPECT_EQ(FormatRecords(t), std::string("pomelane-records 1\n") + (c.kept ? c.kept : ""));
    }
}

}  // namespace
