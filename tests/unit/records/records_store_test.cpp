#include "records/records_store.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "unit/file_text.h"

namespace {

namespace fs = std::filesystem;

void Put(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

// A records folder of its own; the store is pointed back at nothing afterwards.
class RecordsStoreTest : public testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/pomelane-records-XXXXXX";
        dir_ = mkdtemp(tmpl);
    }
    void TearDown() override {
        UseRecordsFolder("");
        fs::remove_all(dir_);
    }
    static Replay OneKeyReplay() {
        Replay r;
        r.players[0] = ReplayPlayer{1, 0, 3, 3, 3, 5};
        r.keys = {0};
        return r;
    }
    static RoundBest StageBest(int stage, int dasu) {
        RoundBest b;
        b.stage = stage;
        b.stageBest = RecordEntry{true, dasu, 1, "2026-12-13"};
        return b;
    }
    fs::path dir_;
};

TEST_F(RecordsStoreTest, ARoundKeepsItsReplayAndSetsTheRecordWithIt) {
    UseRecordsFolder(dir_.string());
    bool stage = false, mission = false;
    SaveFinishedRound(OneKeyReplay(), StageBest(2, 9), &stage, &mission);
    EXPECT_TRUE(stage);
    EXPECT_FALSE(mission);
    EXPECT_EQ(FileText(dir_ / "records.txt"), "pomelane-records 1\nstage 2 9 1 2026-12-13\n");
    EXPECT_EQ(FileText(dir_ / "replays/stage2.rpl"), EncodeReplay(OneKeyReplay()));
    EXPECT_EQ(FileText(dir_ / "replays/last.rpl"), EncodeReplay(OneKeyReplay()));
    EXPECT_EQ((fs::status(dir_ / "replays").permissions() & fs::perms::all), fs::perms::owner_all);

    // A worse round: only last.rpl changes.
    Replay other = OneKeyReplay();
    other.seed = 77;
    SaveFinishedRound(other, StageBest(2, 10), &stage, &mission);
    EXPECT_FALSE(stage);
    EXPECT_EQ(FileText(dir_ / "replays/stage2.rpl"), EncodeReplay(OneKeyReplay()));
    EXPECT_EQ(FileText(dir_ / "replays/last.rpl"), EncodeReplay(other));
    EXPECT_EQ(recordsStore.Table.stage[2].Dasu, 9);
}

TEST_F(RecordsStoreTest, DamagedRecordsAreMovedAsideAndTheGameStartsWithout) {
    for (const char* damaged : {"pomelane-records 1\nstage 0 5", "\x7f" "ELF garbage", ""}) {
        SCOPED_TRACE(damaged);
        Put(dir_ / "records.txt", damaged);
        testing::internal::CaptureStderr();
        UseRecordsFolder(dir_.string());
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("records.txt is damaged"), std::string::npos) << said;
        EXPECT_NE(said.find("moved aside as " + (dir_ / "records.txt.bad").string()), std::string::npos) << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1);
        EXPECT_FALSE(fs::exists(dir_ / "records.txt"));
        EXPECT_EQ(FileText(dir_ / "records.txt.bad"), damaged);
        EXPECT_FALSE(recordsStore.Table.stage[0].set);
    }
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
        {"another format", "pomelane-replay 9\n", false, "is refused: its file format is 9"},
        {"another play", "pomelane-replay 1\ngame 2.0\nplay 2\n", false, "is refused: it was recorded by game 2.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = dir_ / (std::string(c.name) + ".rpl");
        Put(file, c.text);
        Replay r;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(LoadReplayFile(file.string(), &r));
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
        EXPECT_EQ(fs::exists(file), !c.movedAside);
        EXPECT_EQ(fs::exists(file.string() + ".bad"), c.movedAside);
    }
    Replay r;
    Put(dir_ / "good.rpl", good);
    EXPECT_TRUE(LoadReplayFile((dir_ / "good.rpl").string(), &r));
}

TEST_F(RecordsStoreTest, AFolderThatCannotBeWrittenKeepsThePreviousRecord) {
    fs::create_directories(dir_ / "replays");
    Put(dir_ / "records.txt", "pomelane-records 1\nstage 0 5 3 2026-12-01\n");
    Put(dir_ / "replays/stage0.rpl", "the old record's replay");
    UseRecordsFolder(dir_.string());
    // The replay cannot be written where the new record's file must go.
    fs::remove(dir_ / "replays/stage0.rpl");
    fs::create_directories(dir_ / "replays/stage0.rpl/blocked");
    bool stage = true, mission = true;
    testing::internal::CaptureStderr();
    SaveFinishedRound(OneKeyReplay(), StageBest(0, 3), &stage, &mission);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("cannot save " + (dir_ / "replays/stage0.rpl").string()), std::string::npos) << said;
    EXPECT_FALSE(stage);
    EXPECT_EQ(FileText(dir_ / "records.txt"), "pomelane-records 1\nstage 0 5 3 2026-12-01\n");
    EXPECT_EQ(recordsStore.Table.stage[0].Dasu, 5);

    // No folder at all (a file stands where it should be): nothing is kept, nothing breaks.
    Put(dir_ / "file", "x");
    UseRecordsFolder((dir_ / "file").string());
    testing::internal::CaptureStderr();
    SaveFinishedRound(OneKeyReplay(), StageBest(0, 1), &stage, &mission);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot create the folder"), std::string::npos);
    EXPECT_FALSE(stage);
    EXPECT_EQ(FileText(dir_ / "file"), "x");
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
            for (int n = 120; n >= 1; --n)
                if (n % 2 == k) {
                    RoundBest b = StageBest(0, n);
                    b.missionBest = RecordEntry{true, n + 100, k, "2026-12-13"};
                    SaveFinishedRound(OneKeyReplay(), b, &stage, &mission);
                }
            _exit(0);
        }
    }
    for (pid_t kid : kids) {
        int status = 0;
        waitpid(kid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    ReloadRecords();
    EXPECT_EQ(recordsStore.Table.stage[0].Dasu, 1);
    EXPECT_EQ(recordsStore.Table.mission.Dasu, 101);
    EXPECT_FALSE(fs::exists(dir_ / "records.txt.bad"));
    for (const auto& entry : fs::directory_iterator(dir_ / "replays"))
        EXPECT_EQ(entry.path().extension(), ".rpl") << "a temporary file left: " << entry.path();
}

}  // namespace
