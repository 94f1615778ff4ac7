/*
 * Checks how round results become best-stroke records and how the records table is written as text
 * and read back. Each merge test builds a RoundResult, turns it into the round's best with
 * BestOfRound and a date, and folds that into a RecordsTable with MergeRound, which reports
 * through two flags whether a stage or a mission record changed. FormatRecords and ParseRecords
 * must round-trip. Version 1 is written when only first-course records are present, and version 2
 * otherwise. ParseRecords drops each bad line with a numbered note and keeps every good one.
 */
#include "records/records_table.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// One player for Round: player number, computer flag (1 in the computer cases), strokes on the
// round's slot, and whether they holed out.
struct P {
    int no, com, dasu, goal;
};

// A round on the first course's stage at SLOT (free play, or a mission from its first stage).
RoundResult Round(int type, int slot, std::initializer_list<P> players, bool fromFirst = true) {
    // Strokes go only into Dasu[slot], so a free-play round leaves the other slots as a default
    // RoundResult has them. Players fill players[0..n-1] in list order, and their No is set apart
    // from that index, so a case can give players 0 and 3 side by side.
    RoundResult r;
    r.SelectStageType = type;
    r.StageKey = kFirstCourseStages[slot];
    r.Slot = slot;
    r.Course = kFirstCourse;
    r.Slots = 3;
    r.FromFirstStage = fromFirst;
    r.Ninzu = int(players.size());
    int i = 0;
    for (const P& p : players) {
        r.players[i].No = p.no;
        r.players[i].Com = p.com;
        r.players[i].Dasu[slot] = p.dasu;
        r.players[i].GoalFlg = p.goal;
        ++i;
    }
    return r;
}

// The default date marks a record that was there before the round, so a test can tell it apart
// from one rewritten with the round's date.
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
        // Slot 1 of the first course is read back as "bridge", so a prior record is planted under
        // that key.
        if (c.before.set) t.stages["bridge"] = c.before;
        bool stage = false, mission = false;
        MergeRound(&t, BestOfRound(c.round, "2026-12-13"), &stage, &mission);
        EXPECT_EQ(stage, c.changed);
        EXPECT_FALSE(mission);
        EXPECT_TRUE(t.missions.empty());
        // A round that sets nothing must not add an unset entry to the map, so the count is one
        // only when a record existed or was just made.
        EXPECT_EQ(t.stages.size(), c.changed || c.before.set ? 1u : 0u);
        // Stage on a missing key returns an entry whose set is false, as in the computer-alone
        // case, where the map stays empty.
        const RecordEntry& e = t.Stage("bridge");
        EXPECT_EQ(e.set, c.changed || c.before.set);
        if (!e.set) continue;
        EXPECT_EQ(e.Dasu, c.dasu);
        EXPECT_EQ(e.No, c.no);
        // The date changes only when the record is replaced, and a tie or a worse round leaves the
        // old date.
        EXPECT_EQ(e.Date, c.changed ? "2026-12-13" : "2026-01-01");
    }
}

TEST(RecordsTable, MissionFromStageZeroCountsTheTotalOfHumansOnly) {
    // Mission (type 1) played from slot 0, ending on slot 2. Player 1 is the computer, and player
    // 2 did not hole out.
    RoundResult r = Round(1, 2, {{0, 0, 0, 1}, {1, 1, 0, 1}, {2, 0, 0, 0}});
    // Human totals: player 0 makes 10+3+9 = 22 and player 2 makes 8+4+8 = 20, so player 2 holds
    // the record at 20 although its GoalFlg is 0. The computer's 3 would beat both.
    const int dasu[3][3] = {{10, 3, 9}, {1, 1, 1}, {8, 4, 8}};  // the computer's 3 never counts
    for (int i = 0; i < 3; ++i)
        for (int s = 0; s < 3; ++s) r.players[i].Dasu[s] = dasu[i][s];
    RecordsTable t;
    bool stage = false, mission = false;
    MergeRound(&t, BestOfRound(r, "2026-12-13"), &stage, &mission);
    EXPECT_TRUE(mission);
    EXPECT_FALSE(stage);  // a mission's stages set no stage record
    EXPECT_EQ(t.Mission("town").Dasu, 20);
    EXPECT_EQ(t.Mission("town").No, 2);

    // The flags are reused, and MergeRound must clear mission itself for this check to mean
    // anything.
    r.FromFirstStage = false;  // not all three stages: no mission record
    RecordsTable fresh;
    MergeRound(&fresh, BestOfRound(r, "2026-12-13"), &stage, &mission);
    EXPECT_FALSE(mission || fresh.Mission("town").set);
}

// The second course: six stages, strokes kept in the stage's slot, records under the ids.
TEST(RecordsTable, EveryCourseKeepsItsOwnStageAndMissionRecords) {
    RoundResult r;
    r.SelectStageType = 1;
    r.StageKey = "platform";
    r.Slot = 5;
    r.Course = "neighbourhood";
    r.Slots = 6;
    r.FromFirstStage = true;
    r.Ninzu = 1;
    // Strokes 1 through 6 fill all six slots of the second course, totalling 21.
    for (int s = 0; s < 6; ++s) r.players[0].Dasu[s] = s + 1;  // 21 in all
    RecordsTable t;
    t.missions["town"] = Entry(30, 1);
    bool stage = false, mission = false;
    MergeRound(&t, BestOfRound(r, "2026-12-13"), &stage, &mission);
    EXPECT_TRUE(mission);
    EXPECT_FALSE(stage);
    EXPECT_EQ(t.Mission("neighbourhood").Dasu, 21);
    EXPECT_EQ(t.Mission("town").Dasu, 30) << "another course's mission is left alone";

    // Free play on the rooftop (slot 2): its strokes are in that slot.
    r = RoundResult{};
    r.StageKey = "rooftop";
    r.Slot = 2;
    r.Course = "neighbourhood";
    r.Slots = 6;
    r.players[0].Dasu[2] = 4;
    r.players[0].GoalFlg = 1;
    MergeRound(&t, BestOfRound(r, "2026-12-13"), &stage, &mission);
    EXPECT_TRUE(stage);
    EXPECT_FALSE(mission);
    EXPECT_EQ(t.Stage("rooftop").Dasu, 4);
    EXPECT_FALSE(t.Stage("classroom").set) << "slot 2 of another course is another stage";

    // A player's stage: its key carries its hash; a changed stage is another record.
    r.StageKey = StageKey("desk", "0a1b2c");
    r.Slot = 0;
    r.Course = "";
    r.Slots = 1;
    r.players[0].Dasu[0] = 3;
    MergeRound(&t, BestOfRound(r, "2026-12-13"), &stage, &mission);
    EXPECT_TRUE(stage);
    EXPECT_EQ(t.Stage("desk@0a1b2c").Dasu, 3);
    EXPECT_FALSE(t.Stage("desk").set);
}

// Only the first course's records: version 1, as a game before version 2 writes and reads it.
// Any other record: version 2, every stage and course by its key.
TEST(RecordsTable, FileTextRoundTripsInTheOldestVersionThatHoldsIt) {
    // In version 1, stage records are written by their slot number in the first course ("station"
    // 0, "classroom" 2), and the one mission line carries no name.
    RecordsTable t;
    t.stages["station"] = Entry(5, 3, "2026-12-13");
    t.stages["classroom"] = Entry(12, 1, "2027-02-01");
    t.missions["town"] = Entry(31, 0, "2026-12-24");
    const std::string one =
        "pomelane-records 1\nstage 0 5 3 2026-12-13\nstage 2 12 1 2027-02-01\nmission 31 0 2026-12-24\n";
    RecordsTable more = t;
    more.stages["shrine"] = Entry(7, 2, "2026-12-30");
    more.stages["desk@0a1b2c"] = Entry(3, 0, "2026-12-31");
    more.missions["neighbourhood"] = Entry(60, 1, "2027-01-02");
    // Version 2 names every record and writes stages, then missions, each sorted by key.
    const std::string two =
        "pomelane-records 2\nstage classroom 12 1 2027-02-01\nstage desk@0a1b2c 3 0 2026-12-31\n"
        "stage shrine 7 2 2026-12-30\nstage station 5 3 2026-12-13\nmission neighbourhood 60 1 2027-01-02\n"
        "mission town 31 0 2026-12-24\n";
    // Each text must be produced exactly, parse without notes, and re-format unchanged.
    for (const auto& [table, text] : {std::pair{t, one}, std::pair{more, two}}) {
        EXPECT_EQ(FormatRecords(table), text);
        RecordsTable back;
        std::vector<std::string> notes;
        ASSERT_EQ(ParseRecords(text, &back, &notes), RecordsRead::Ok);
        EXPECT_TRUE(notes.empty());
        EXPECT_EQ(FormatRecords(back), text);
        // Parsing invents no record for a key the text lacks.
        EXPECT_FALSE(back.Stage("bridge").set);
    }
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
        {"pomelane-records 3\nstage 0 5 3 2026-12-13\n", RecordsRead::Newer, nullptr,
         {"it is of version 3, from a newer game; this game reads version 2"}},
        // Version 2 names stages and courses; numbers and the one mission are version 1's.
        {"pomelane-records 2\nmission 9 1 2026-12-13\nstage a@b@c 5 3 2026-12-13\n"
         "stage st.ation 5 3 2026-12-13\nstage x@ 5 3 2026-12-13\nmission town 9 1 2026-12-13\n"
         "stage bridge 5 3 2026-12-13\n",
         RecordsRead::Ok, "stage 1 5 3 2026-12-13\nmission 9 1 2026-12-13\n",
         {"line 2: not a record", "line 3: not a record", "line 4: not a record", "line 5: not a record"}},
        // A record of stage "0" (a stage of that id) is not stage 0.
        {"pomelane-records 1\nstage station 5 3 2026-12-13\n", RecordsRead::Ok, "", {"line 2: not a record"}},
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
    // Cases: in version 2, unnamed missions and keys like "a@b@c", "st.ation" or "x@" are not
    // records, while "bridge" and "town" are kept, and the kept table is written back as version
    // 1. Slot 3 does not exist in the three-stage first course. Strokes given as a word or as 0,
    // player number 4, and a date in the wrong shape are out of range. A line with too few fields
    // is not a record, a blank line draws no note, and a missing final newline is accepted.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        RecordsTable t;
        std::vector<std::string> notes;
        EXPECT_EQ(ParseRecords(c.text, &t, &notes), c.read);
        EXPECT_EQ(notes, c.notes);
        // An empty table formats as the bare version-1 header, so a file that yields nothing
        // writes back as just that line.
        EXPECT_EQ(FormatRecords(t), std::string("pomelane-records 1\n") + (c.kept ? c.kept : ""));
    }
}

}  // namespace
