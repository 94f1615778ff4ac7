/*
 * Drives the global records store through its public calls against a temporary folder.
 * UseRecordsFolder points the store at a folder and reads records.txt. SaveFinishedRound writes
 * last.rpl, the replay of any record beaten and the merged table. LoadReplayFile reads a replay
 * back as the game's own or as one the player names. The tests check file text byte for byte,
 * which files exist afterwards, and each warning line on stderr. Because the store is global, each
 * fixture test detaches it again in TearDown.
 */
#include "records/records_store.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "unit/file_text.h"
#include "unit/without_privilege.h"

namespace {

namespace fs = std::filesystem;

// Writes the text exactly as given, in binary with no newline translation, truncating any earlier
// content. The stream closes at the end of the statement, so the file is complete before anything
// reads it.
void Put(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

// A records folder of its own; the store is pointed back at nothing afterwards.
class RecordsStoreTest : public testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/pomelane-records-XXXXXX";
        // mkdtemp gives each test a new, empty folder, so names like records.txt.bad and their
        // numbering start from nothing.
        dir_ = mkdtemp(tmpl);
    }
    void TearDown() override {
        // The store is detached before its folder is deleted, so the next test never starts with
        // this one's table.
        UseRecordsFolder("");
        fs::remove_all(dir_);
    }
    // The smallest replay: one player, one key. Tests compare files against EncodeReplay of this
    // same value, so both sides must be built by this function. Changing seed is how a test makes
    // a second replay whose encoding differs.
    static Replay OneKeyReplay() {
        Replay r;
        r.Stage = "station";
        r.players[0] = ReplayPlayer{1, 0, 3, 3, 3, 5};
        r.keys = {0};
        return r;
    }
    // A round's best on the first course's stage at SLOT.
    static RoundBest StageBest(int slot, int dasu) {
        RoundBest b;
        // Slot indexes the first course's stages. A version 1 records.txt writes such a stage by
        // its slot number, so slot 2 appears as "stage 2 9 1 …".
        b.stage = kFirstCourseStages[slot];
        b.stageBest = RecordEntry{true, dasu, 1, "2026-12-13"};
        return b;
    }
    fs::path dir_;
};

TEST_F(RecordsStoreTest, ARoundKeepsItsReplayAndSetsTheRecordWithIt) {
    UseRecordsFolder(dir_.string());
    bool stage = false, mission = false;
    // The folder is empty, so any stage best is a record. The mission part of the RoundBest is
    // left default and is not taken.
    SaveFinishedRound(OneKeyReplay(), StageBest(2, 9), &stage, &mission);
    EXPECT_TRUE(stage);
    EXPECT_FALSE(mission);
    EXPECT_EQ(FileText(dir_ / "records.txt"), "pomelane-records 1\nstage 2 9 1 2026-12-13\n");
    // The replay's name carries the slot, strokes, the entry's third field and its date. A new
    // record therefore gets a new file instead of writing over the one it beats.
    EXPECT_EQ(StageRecordReplayPath(kFirstCourseStages[2]), (dir_ / "replays/stage2-9-1-2026-12-13.rpl").string());
    EXPECT_EQ(FileText(StageRecordReplayPath(kFirstCourseStages[2])), EncodeReplay(OneKeyReplay()));
    EXPECT_EQ(FileText(dir_ / "replays/last.rpl"), EncodeReplay(OneKeyReplay()));
    // The replays folder is expected to be owner-only: read, write and search for the owner,
    // nothing for anyone else.
    EXPECT_EQ((fs::status(dir_ / "replays").permissions() & fs::perms::all), fs::perms::owner_all);

    // A worse round: only last.rpl changes.
    Replay other = OneKeyReplay();
    // A different seed gives a different encoding, so the checks below can tell which round's
    // replay ended up in which file.
    other.seed = 77;
    // 10 strokes does not beat the 9 held. The record file and the table keep 9, and only last.rpl
    // takes the new round.
    SaveFinishedRound(other, StageBest(2, 10), &stage, &mission);
    EXPECT_FALSE(stage);
    EXPECT_EQ(FileText(StageRecordReplayPath(kFirstCourseStages[2])), EncodeReplay(OneKeyReplay()));
    EXPECT_EQ(FileText(dir_ / "replays/last.rpl"), EncodeReplay(other));
    EXPECT_EQ(recordsStore.Table.Stage(kFirstCourseStages[2]).Dasu, 9);

    // A better one: its replay under its own name, the beaten one's gone.
    SaveFinishedRound(other, StageBest(2, 8), &stage, &mission);
    // 8 beats 9. The new replay is written under a name with 8, and the file named with 9 is
    // deleted, so the stage keeps one record replay.
    EXPECT_TRUE(stage);
    EXPECT_EQ(FileText(dir_ / "replays/stage2-8-1-2026-12-13.rpl"), EncodeReplay(other));
    EXPECT_FALSE(fs::exists(dir_ / "replays/stage2-9-1-2026-12-13.rpl"));
}

// A table of today's game (version 1, the station's record with its replay under an older
// name) takes a record of the second course: the file becomes version 2 with every record,
// the station's replay stays where it was, the new one is named after the car park; the
// second course's mission goes under its course.
TEST_F(RecordsStoreTest, AnOlderTableTakesTheSecondCoursesRecordsAndKeepsItsOwn) {
    fs::create_directories(dir_ / "replays");
    Put(dir_ / "records.txt", "pomelane-records 1\nstage 0 5 3 2026-12-01\nmission 31 0 2026-12-02\n");
    // stage0.rpl is the older naming, without strokes or date. StageRecordReplayPath must still
    // resolve the station's record to it after the upgrade.
    Put(dir_ / "replays/stage0.rpl", "the station's, by an older game");
    Put(dir_ / "replays/mission-31-0-2026-12-02.rpl", "the first mission's");
    UseRecordsFolder(dir_.string());
    RoundBest b;
    b.stage = "carpark";
    b.stageBest = RecordEntry{true, 2, 1, "2026-12-13"};
    b.course = "neighbourhood";
    b.missionBest = RecordEntry{true, 60, 1, "2026-12-13"};
    bool stage = false, mission = false;
    Replay r = OneKeyReplay();
    r.Stage = "carpark";
    // This replay is of a second-course stage. The reload below expects it to load back with
    // StageNo 4.
    r.Slots = 6;
    SaveFinishedRound(r, b, &stage, &mission);
    EXPECT_TRUE(stage && mission);
    // Version 2 writes stages and courses by name. The old "stage 0" line becomes station, and the
    // old mission line is filed under town.
    EXPECT_EQ(FileText(dir_ / "records.txt"),
              "pomelane-records 2\nstage carpark 2 1 2026-12-13\nstage station 5 3 2026-12-01\n"
              "mission neighbourhood 60 1 2026-12-13\nmission town 31 0 2026-12-02\n");
    // Version 2 replay names carry their kind and name: "stage-carpark-…" and
    // "course-neighbourhood-…".
    EXPECT_EQ(StageRecordReplayPath("carpark"), (dir_ / "replays/stage-carpark-2-1-2026-12-13.rpl").string());
    EXPECT_EQ(MissionRecordReplayPath("neighbourhood"),
              (dir_ / "replays/course-neighbourhood-60-1-2026-12-13.rpl").string());
    EXPECT_EQ(FileText(StageRecordReplayPath("station")), "the station's, by an older game");
    EXPECT_EQ(FileText(MissionRecordReplayPath("town")), "the first mission's");
    // Read back at the next start: nothing is taken for stale, and the new replay plays.
    UseRecordsFolder(dir_.string());
    EXPECT_EQ(recordsStore.Table.Stage("carpark").Dasu, 2);
    EXPECT_TRUE(fs::exists(dir_ / "replays/stage0.rpl"));
    Replay back;
    ASSERT_TRUE(LoadReplayFile(StageRecordReplayPath("carpark"), &back, ReplayFile::Own));
    EXPECT_EQ(back.StageNo, 4);
}

TEST_F(RecordsStoreTest, AFileThatIsNotRecordsIsMovedAsideNeverOverAnEarlierOne) {
    // Three kinds of damage: bytes that are not text, an empty file, and a record line with no
    // header line.
    const char* damaged[] = {"\x7f" "ELF garbage", "", "stage 0 5 3 2026-12-13\n"};
    const char* aside[] = {"records.txt.bad", "records.txt.bad2", "records.txt.bad3"};
    // The files moved aside are never removed between rounds. So round i finds .bad through
    // .bad(i) already taken and must use the next free name: .bad, then .bad2, then .bad3.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(damaged[i]);
        Put(dir_ / "records.txt", damaged[i]);
        testing::internal::CaptureStderr();
        UseRecordsFolder(dir_.string());
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("records.txt is damaged"), std::string::npos) << said;
        EXPECT_NE(said.find("moved aside as " + (dir_ / aside[i]).string()), std::string::npos) << said;
        // Exactly one newline, so the damage and the move aside are reported together in a single
        // line.
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1);
        EXPECT_FALSE(fs::exists(dir_ / "records.txt"));
        // Once the file is moved aside, the store holds no records at all.
        EXPECT_FALSE(recordsStore.Table.Stage(kFirstCourseStages[0]).set);
    }
    for (int i = 0; i < 3; ++i) EXPECT_EQ(FileText(dir_ / aside[i]), damaged[i]) << "an earlier one was replaced";
}

TEST_F(RecordsStoreTest, ABadLineIsDroppedAndTheGoodOnesKept) {
    const std::string text =
        "pomelane-records 1\nstage 0 5 3 2026-12-13\nstage 1 five 3 2026-12-13\nmission 31 0 2026-12-24\n"
        "stage 0 2 3 2026-12-14\n";
    Put(dir_ / "records.txt", text);
    testing::internal::CaptureStderr();
    UseRecordsFolder(dir_.string());
    // Reading the same file again must not repeat the warnings, so the captured text holds each
    // bad line once.
    ReloadRecords();  // said once, however often it is read
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, "pomelane: " + (dir_ / "records.txt").string() + " line 3: a record out of range; that line is dropped\n" +
                        "pomelane: " + (dir_ / "records.txt").string() + " line 5: a record given again; that line is dropped\n");
    EXPECT_EQ(recordsStore.Table.Stage(kFirstCourseStages[0]).Dasu, 5);
    EXPECT_EQ(recordsStore.Table.Mission("town").Dasu, 31);
    EXPECT_FALSE(recordsStore.Table.Stage(kFirstCourseStages[1]).set);
    // Dropping bad lines only happens in memory. The file on disk stays as it was until a record
    // is written.
    EXPECT_EQ(FileText(dir_ / "records.txt"), text) << "read, not rewritten";

    // Written over at the next record, the file as it was is kept aside first.
    Put(dir_ / "records.txt.bad", "an earlier one");
    bool stage = false, mission = false;
    testing::internal::CaptureStderr();
    SaveFinishedRound(OneKeyReplay(), StageBest(1, 7), &stage, &mission);
    // Captured only to keep the test's output quiet. What is said here is not checked.
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(stage);
    // The rewrite leaves out both dropped lines and puts the new stage 1 record between stage 0
    // and the mission.
    EXPECT_EQ(FileText(dir_ / "records.txt"), "pomelane-records 1\nstage 0 5 3 2026-12-13\nstage 1 7 1 2026-12-13\n"
                                              "mission 31 0 2026-12-24\n");
    EXPECT_EQ(FileText(dir_ / "records.txt.bad2"), text);
    EXPECT_EQ(FileText(dir_ / "records.txt.bad"), "an earlier one");
}

TEST_F(RecordsStoreTest, ANewerGamesRecordsAreLeftAlone) {
    // The header's version 3 is newer than the store writes. The ghost line must not be read as
    // damage or dropped.
    const std::string text = "pomelane-records 3\nstage 0 5 3 2026-12-13\nghost 0 x\n";
    Put(dir_ / "records.txt", text);
    testing::internal::CaptureStderr();
    UseRecordsFolder(dir_.string());
    // The flags start true, so the expectation of false shows the call cleared them rather than
    // leaving them alone.
    bool stage = true, mission = true;
    SaveFinishedRound(OneKeyReplay(), StageBest(0, 1), &stage, &mission);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("records.txt is left as it is and no record is saved: it is of version 3, from a newer game"),
              std::string::npos)
        << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    // No record is taken, the file is not moved aside, yet last.rpl is still written.
    EXPECT_FALSE(stage);
    EXPECT_EQ(FileText(dir_ / "records.txt"), text);
    EXPECT_FALSE(fs::exists(dir_ / "records.txt.bad"));
    EXPECT_EQ(FileText(dir_ / "replays/last.rpl"), EncodeReplay(OneKeyReplay())) << "the round is kept all the same";
}

TEST_F(RecordsStoreTest, ReplayFilesDamagedTruncatedOrForeign) {
    UseRecordsFolder(dir_.string());
    const std::string good = EncodeReplay(OneKeyReplay());
    const struct {
        const char* name;
        std::string text;
        bool movedAside;
        const char* said;
    } cases[] = {
        {"damaged", "pomelane-replay 1\ngame x\nplay one\n", true, "is damaged (no play version)"},
        {"truncated", good.substr(0, good.size() - 4), true, "is damaged (truncated: no end line)"},
        {"a game version with control bytes", "pomelane-replay 1\ngame 1\x1b[2J\\\x9b" "0\nplay 2\n", false,
         "is refused: it was recorded by game 1\\x1B[2J\\\\\\x9B0, which plays version 2"},
        {"another format", "pomelane-replay 9\n", false, "is refused: its file format is 9"},
        {"another play", "pomelane-replay 1\ngame 2.0\nplay 2\n", false, "is refused: it was recorded by game 2.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = dir_ / (std::string(c.name) + ".rpl");
        Put(file, c.text);
        Replay r;
        // A file the player names is only read, whatever it holds.
        testing::internal::CaptureStderr();
        // A named file is only read: it keeps its text and gets no .bad beside it, whatever is
        // wrong with it.
        EXPECT_FALSE(LoadReplayFile(file.string(), &r, ReplayFile::Named));
        std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_EQ(FileText(file), c.text);
        EXPECT_FALSE(fs::exists(file.string() + ".bad"));
        // The game's own is moved aside when damaged.
        testing::internal::CaptureStderr();
        // The same file loaded as the game's own gives the same message, but damaged ones are now
        // renamed to .bad.
        EXPECT_FALSE(LoadReplayFile(file.string(), &r, ReplayFile::Own));
        said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
        EXPECT_EQ(fs::exists(file), !c.movedAside);
        EXPECT_EQ(fs::exists(file.string() + ".bad"), c.movedAside);
    }
    Replay r;
    Put(dir_ / "good.rpl", good);
    // A good replay loads in both modes, so every refusal above comes from the file's content and
    // not from the mode.
    EXPECT_TRUE(LoadReplayFile((dir_ / "good.rpl").string(), &r, ReplayFile::Own));
    EXPECT_TRUE(LoadReplayFile((dir_ / "good.rpl").string(), &r, ReplayFile::Named));
}

TEST_F(RecordsStoreTest, OnlyRegularFilesOfBoundedSizeAreRead) {
    // Links to a device or outside the folder, a FIFO (with no writer: it must not hang), a
    // folder, a file too large: each refused with one line, before anything is allocated, and
    // none moved aside. A file the player names may be a link to a replay.
    const std::string good = EncodeReplay(OneKeyReplay());
    Put(dir_ / "outside.rpl", good);
    fs::create_directories(dir_ / "replays");
    fs::create_symlink("/dev/zero", dir_ / "replays/zero.rpl");
    fs::create_symlink(dir_ / "outside.rpl", dir_ / "replays/outside.rpl");
    ASSERT_EQ(mkfifo((dir_ / "replays/fifo.rpl").c_str(), 0600), 0);
    fs::create_directories(dir_ / "replays/folder.rpl");
    Put(dir_ / "replays/huge.rpl", good);
    // The file is one byte over kReplayMostBytes. The expected message gives that limit as
    // 16777216.
    fs::resize_file(dir_ / "replays/huge.rpl", kReplayMostBytes + 1);
    const struct {
        const char* name;
        ReplayFile whose;
        const char* said;  // "" when it plays
    } cases[] = {
        {"zero.rpl", ReplayFile::Own, "it is a symbolic link, which is not followed here"},
        {"zero.rpl", ReplayFile::Named, "it is not a regular file"},
        {"outside.rpl", ReplayFile::Own, "it is a symbolic link, which is not followed here"},
        {"outside.rpl", ReplayFile::Named, ""},
        {"fifo.rpl", ReplayFile::Own, "it is not a regular file"},
        {"fifo.rpl", ReplayFile::Named, "it is not a regular file"},
        {"folder.rpl", ReplayFile::Own, "it is not a regular file"},
        {"huge.rpl", ReplayFile::Named, "it is larger than 16777216 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.whose == ReplayFile::Own ? " (own)" : " (named)"));
        const fs::path file = dir_ / "replays" / c.name;
        Replay r;
        testing::internal::CaptureStderr();
        // The load succeeds exactly when the case expects no message.
        EXPECT_EQ(LoadReplayFile(file.string(), &r, c.whose), *c.said == '\0');
        const std::string said = testing::internal::GetCapturedStderr();
        // The message must be the whole of stderr, one line naming the path and the reason.
        if (*c.said) EXPECT_EQ(said, "pomelane: cannot read " + file.string() + ": " + c.said + "\n");
        // symlink_status checks the entry itself, so a link counts as present even if its target
        // is not, and no case may remove or replace it.
        EXPECT_TRUE(fs::exists(fs::symlink_status(file)));
        EXPECT_FALSE(fs::exists(file.string() + ".bad"));
    }

    // Written: a link in the game's folder is replaced, never written through.
    fs::create_symlink(dir_ / "outside.rpl", dir_ / "replays/last.rpl");
    UseRecordsFolder(dir_.string());
    bool stage = false, mission = false;
    Replay other = OneKeyReplay();
    other.seed = 5;
    SaveFinishedRound(other, RoundBest{}, &stage, &mission);
    EXPECT_FALSE(fs::is_symlink(dir_ / "replays/last.rpl"));
    EXPECT_EQ(FileText(dir_ / "replays/last.rpl"), EncodeReplay(other));
    EXPECT_EQ(FileText(dir_ / "outside.rpl"), good);

    // records.txt a link: not read, not written.
    Put(dir_ / "elsewhere.txt", "pomelane-records 1\n");
    // With records.txt a link, the save sets no record, and the file it points to keeps its text.
    fs::create_symlink(dir_ / "elsewhere.txt", dir_ / "records.txt");
    testing::internal::CaptureStderr();
    SaveFinishedRound(other, StageBest(0, 3), &stage, &mission);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("symbolic link"), std::string::npos);
    EXPECT_FALSE(stage);
    EXPECT_EQ(FileText(dir_ / "elsewhere.txt"), "pomelane-records 1\n");
}

TEST_F(RecordsStoreTest, AReplayThatCannotBeWrittenKeepsThePreviousRecord) {
    // Stage and mission alike: the record whose replay cannot be written is rolled back, the
    // other set. A folder stands where each new replay must go.
    Put(dir_ / "records.txt", "pomelane-records 1\nstage 0 5 3 2026-12-01\nmission 200 2 2026-12-01\n");
    UseRecordsFolder(dir_.string());
    for (bool stageBlocked : {true, false}) {
        SCOPED_TRACE(stageBlocked ? "stage blocked" : "mission blocked");
        fs::create_directories(dir_ / "replays");
        RoundBest b = StageBest(0, 3);
        b.course = "town";
        b.missionBest = RecordEntry{true, 101, 0, "2026-12-13"};
        // A folder at the exact name the new replay needs makes that one write fail while the
        // other record's replay can still be written.
        const fs::path blocked =
            dir_ / (stageBlocked ? "replays/stage0-3-1-2026-12-13.rpl" : "replays/mission-101-0-2026-12-13.rpl");
        // The folder is given something inside it, so it cannot simply be removed or renamed over.
        fs::create_directories(blocked / "in-the-way");
        // Both flags start true, so each one reports for itself whether its record was kept.
        bool stage = true, mission = true;
        testing::internal::CaptureStderr();
        SaveFinishedRound(OneKeyReplay(), b, &stage, &mission);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("cannot save " + blocked.string()), std::string::npos) << said;
        EXPECT_EQ(stage, !stageBlocked);
        EXPECT_EQ(mission, stageBlocked);
        EXPECT_EQ(FileText(dir_ / "records.txt"),
                  stageBlocked ? "pomelane-records 1\nstage 0 5 3 2026-12-01\nmission 101 0 2026-12-13\n"
                               : "pomelane-records 1\nstage 0 3 1 2026-12-13\nmission 200 2 2026-12-01\n");
        EXPECT_EQ(recordsStore.Table.Stage(kFirstCourseStages[0]).Dasu, stageBlocked ? 5 : 3);
        EXPECT_EQ(recordsStore.Table.Mission("town").Dasu, stageBlocked ? 101 : 200);
        // Files and table are reset, so the second round starts from the same records as the
        // first.
        fs::remove_all(dir_ / "replays");
        Put(dir_ / "records.txt", "pomelane-records 1\nstage 0 5 3 2026-12-01\nmission 200 2 2026-12-01\n");
        ReloadRecords();
    }

    // No folder at all (a file stands where it should be): nothing is kept, nothing breaks.
    bool stage = true, mission = true;
    Put(dir_ / "file", "x");
    // The records folder is pointed at a regular file, so the folder can never be created. The
    // save must give up without touching that file.
    UseRecordsFolder((dir_ / "file").string());
    testing::internal::CaptureStderr();
    SaveFinishedRound(OneKeyReplay(), StageBest(0, 1), &stage, &mission);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot create the folder"), std::string::npos);
    EXPECT_FALSE(stage);
    EXPECT_EQ(FileText(dir_ / "file"), "x");
}

// Runs inside WithoutPrivilege and gathers every failed expectation into one string, which must
// come back empty.
TEST(RecordsStore, ARecordAndItsReplayChangeTogetherOrNotAtAll) {
    // records.txt cannot be written (its folder is read-only, the replays folder is not): the
    // old record must keep the replay it had, and the new replay must not stay behind.
    const std::string found = WithoutPrivilege([] {
        char tmpl[] = "/tmp/pomelane-records-XXXXXX";
        const fs::path dir = mkdtemp(tmpl);
        std::string wrong;
        UseRecordsFolder(dir.string());
        Replay first;
        first.Stage = "station";
        first.keys = {0};
        first.seed = 1;
        bool stage = false, mission = false;
        RoundBest b;
        b.stage = "station";
        b.stageBest = RecordEntry{true, 5, 1, "2026-12-13"};
        SaveFinishedRound(first, b, &stage, &mission);
        if (!stage) wrong += "the first record was not set; ";
        const std::string records = FileText(dir / "records.txt");
        // With the folder read-only, records.txt cannot be replaced, while replays, made earlier,
        // stays writable. So the new replay can be written but its record cannot.
        chmod(dir.c_str(), 0500);
        Replay second = first;
        second.seed = 2;
        b.stageBest.Dasu = 3;
        SaveFinishedRound(second, b, &stage, &mission);
        if (stage) wrong += "the second record was set; ";
        if (FileText(dir / "records.txt") != records) wrong += "records.txt changed; ";
        if (recordsStore.Table.Stage(kFirstCourseStages[0]).Dasu != 5) wrong += "the table changed; ";
        if (FileText(StageRecordReplayPath(kFirstCourseStages[0])) != EncodeReplay(first)) wrong += "the record's replay is not its own; ";
        int replays = 0;
        // Counts record replays, leaving out last.rpl. Exactly one, the first round's, may remain:
        // the second's must be gone again.
        for (const auto& e : fs::directory_iterator(dir / "replays")) replays += e.path().filename() != "last.rpl";
        if (replays != 1) wrong += std::to_string(replays) + " record replays; ";
        // Write permission is given back before cleanup, or remove_all could not delete the
        // folder's entries.
        chmod(dir.c_str(), 0700);
        UseRecordsFolder("");
        fs::remove_all(dir);
        return wrong;
    });
    EXPECT_EQ(found, "");
}

TEST_F(RecordsStoreTest, WhatAKilledSaveLeftIsRemovedAtTheNextStart) {
    // A killed save leaves a temporary file, or a new record's replay that records.txt never
    // came to name. An older game's replay name still goes with its record.
    fs::create_directories(dir_ / "replays");
    Put(dir_ / "records.txt", "pomelane-records 1\nstage 0 5 3 2026-12-01\nstage 1 9 2 2026-12-02\n");
    Put(dir_ / "replays/stage0-5-3-2026-12-01.rpl", "stage 0's");
    // Stage 0's record names its 5-stroke replay, so this 4-stroke one was never named and is
    // expected to go.
    Put(dir_ / "replays/stage0-4-3-2026-12-13.rpl", "never named");
    // stage 0 already has a replay under the newer name, so this older-named one is stale.
    Put(dir_ / "replays/stage0.rpl", "an older game's, beaten since");
    // Stage 1's record has no replay under the newer name, so this older-named one is still its
    // replay and stays.
    Put(dir_ / "replays/stage1.rpl", "stage 1's, by an older game");
    Put(dir_ / "replays/mission-3-0-2026-12-13.rpl", "no mission record");
    // Each name is a file of ours plus ".tmp-" and six characters, as a killed write leaves it.
    // All three are expected to be removed.
    for (const char* tmp : {"records.txt.tmp-a1B2c3", "replays/last.rpl.tmp-ZZZZZZ", "replays/stage2-1-0-2026-12-13.rpl.tmp-000000"})
        Put(dir_ / tmp, "half");
    // keep.tmp-abc is not one of the game's own names with that suffix, so the cleanup must leave
    // it.
    Put(dir_ / "replays/keep.tmp-abc", "not one of ours");
    // One a running game is writing holds its lock.
    Put(dir_ / "records.txt.tmp-live00", "being written");
    // Holding an exclusive flock on this file stands in for a running game still writing it. The
    // cleanup is expected to skip it.
    const int live = open((dir_ / "records.txt.tmp-live00").c_str(), O_RDONLY);
    ASSERT_EQ(flock(live, LOCK_EX), 0);
    UseRecordsFolder(dir_.string());
    // The lock is kept only across the start-up cleanup.
    close(live);
    std::set<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(dir_)) names.insert(fs::relative(e.path(), dir_).string());
    // records.lock is among the names expected after UseRecordsFolder.
    EXPECT_EQ(names, (std::set<std::string>{"records.txt", "records.lock", "records.txt.tmp-live00", "replays",
                                             "replays/stage0-5-3-2026-12-01.rpl", "replays/stage1.rpl",
                                             "replays/keep.tmp-abc"}));
    EXPECT_EQ(FileText(StageRecordReplayPath(kFirstCourseStages[0])), "stage 0's");
    EXPECT_EQ(FileText(StageRecordReplayPath(kFirstCourseStages[1])), "stage 1's, by an older game");
    // Slot 2 has no record, so there is no replay path for it.
    EXPECT_EQ(StageRecordReplayPath(kFirstCourseStages[2]), "");
}

TEST_F(RecordsStoreTest, WithoutTheLockNoRecordIsWritten) {
    // A folder where the lock file goes makes the lock fail with "Is a directory".
    fs::create_directories(dir_ / "records.lock");
    testing::internal::CaptureStderr();
    UseRecordsFolder(dir_.string());
    bool stage = true, mission = true;
    // Two saves are attempted, yet the expected stderr below holds a single line.
    for (int n : {5, 4}) SaveFinishedRound(OneKeyReplay(), StageBest(0, n), &stage, &mission);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, "pomelane: cannot lock " + (dir_ / "records.lock").string() +
                        ": Is a directory; no record is saved\n");
    EXPECT_FALSE(stage);
    EXPECT_FALSE(fs::exists(dir_ / "records.txt"));
    // Without the lock, records.txt is never created, but last.rpl is still written.
    EXPECT_EQ(FileText(dir_ / "replays/last.rpl"), EncodeReplay(OneKeyReplay())) << "the round is kept all the same";
}

TEST_F(RecordsStoreTest, TwoGamesSavingAtOnceLoseNoRecord) {
    // Two processes save rounds at once, each improving on its own; without the lock one's
    // read-merge-write would overwrite the other's better record.
    UseRecordsFolder(dir_.string());
    pid_t kids[2];
    for (int k = 0; k < 2; ++k) {
        kids[k] = fork();
        ASSERT_GE(kids[k], 0);
        if (kids[k] == 0) {
            bool stage = false, mission = false;
            // Child 0 saves the even counts 120 down to 2 and child 1 the odd ones 119 down to 1,
            // each always improving on its own last. The best overall is child 1's last save:
            // stage 1, mission 1+100 = 101.
            for (int n = 120; n >= 1; --n)
                if (n % 2 == k) {
                    RoundBest b = StageBest(0, n);
                    b.course = "town";
                    b.missionBest = RecordEntry{true, n + 100, k, "2026-12-13"};
                    SaveFinishedRound(OneKeyReplay(), b, &stage, &mission);
                }
            // _exit ends the forked child without running the parent's copied test teardown or
            // exit handlers.
            _exit(0);
        }
    }
    for (pid_t kid : kids) {
        int status = 0;
        waitpid(kid, &status, 0);
        // A child that crashed or exited non-zero fails the test, since its saves may have stopped
        // early.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    ReloadRecords();
    EXPECT_EQ(recordsStore.Table.Stage(kFirstCourseStages[0]).Dasu, 1);
    EXPECT_EQ(recordsStore.Table.Mission("town").Dasu, 101);
    // No .bad shows neither process ever read a half-written records.txt as damaged.
    EXPECT_FALSE(fs::exists(dir_ / "records.txt.bad"));
    // Only .rpl files may remain, so no save left a temporary file behind.
    for (const auto& entry : fs::directory_iterator(dir_ / "replays"))
        EXPECT_EQ(entry.path().extension(), ".rpl") << "a temporary file left: " << entry.path();
}

}  // namespace
