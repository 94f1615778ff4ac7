/*
 * These tests run WriteFileAtomically, MakeFolders, RemoveLeftoverTemporaries and Printable
 * against real files in a fresh scratch folder for each test, under umask 022. The writes must
 * leave the whole new content with the right mode and no temporary beside it. They follow symbolic
 * links to their target unless Links::Refuse is given, and never follow a link planted at a
 * possible temporary name. On failure they print one line to stderr naming the path and the
 * system's reason, and keep the old file. A full disk is produced in a child process.
 */
#include "platform/system/atomic_file.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "unit/no_room_to_write.h"
#include "unit/file_text.h"

namespace {

namespace fs = std::filesystem;

// Only the permission and special bits are kept. If stat fails, the zeroed struct yields 0.
mode_t ModeOf(const fs::path& p) {
    struct stat st {};
    stat(p.c_str(), &st);
    return st.st_mode & 07777;
}

// Gives the entry names without "." and "..", so tests can prove that no temporary file was left
// behind.
std::set<std::string> Names(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
    return names;
}

// A scratch folder under a known umask, both put back afterwards.
class AtomicFile : public testing::Test {
protected:
    // mkdtemp makes a unique folder. Fixing the umask at 022 makes a new file's mode predictable:
    // 0666 & ~022 = 0644.
    void SetUp() override {
        char tmpl[] = "/tmp/pomelane-atomic-XXXXXX";
        dir_ = mkdtemp(tmpl);
        oldMask_ = umask(022);
    }
    void TearDown() override {
        umask(oldMask_);
        // remove_all takes the whole tree, deleting links themselves rather than the files they
        // point to.
        fs::remove_all(dir_);
    }
    fs::path dir_;
    mode_t oldMask_ = 0;
};

TEST_F(AtomicFile, WritesANewFileAndReplacesAnOldOneKeepingItsMode) {
    const fs::path file = dir_ / "data.txt";
    ASSERT_TRUE(plat::WriteFileAtomically(file.string(), "0 0\n"));
    EXPECT_EQ(FileText(file), "0 0\n");
    EXPECT_EQ(ModeOf(file), 0644u) << "a new file is made as fopen makes it";

    // A hand-set 0640 must survive the replacement, so the new file copies the old one's mode
    // instead of taking it from the umask.
    chmod(file.c_str(), 0640);
    // The content holds a NUL byte, so its length has to come from the string rather than a C
    // terminator.
    ASSERT_TRUE(plat::WriteFileAtomically(file.string(), std::string("1\0 1\n", 5)));
    EXPECT_EQ(FileText(file), std::string("1\0 1\n", 5));
    EXPECT_EQ(ModeOf(file), 0640u);
    // Empty content gives an empty file, not a failure.
    ASSERT_TRUE(plat::WriteFileAtomically(file.string(), ""));
    EXPECT_EQ(FileText(file), "");
    EXPECT_EQ(Names(dir_), std::set<std::string>{"data.txt"}) << "no temporary file is left";
}

TEST_F(AtomicFile, WritesThroughSymbolicLinksAndKeepsThemLinks) {
    // data.txt -> ../dots/link.txt -> real.txt, as dotfile managers lay them out; and a
    // dangling link, which names the file to make.
    fs::create_directories(dir_ / "cfg");
    fs::create_directories(dir_ / "dots");
    std::ofstream(dir_ / "dots/real.txt") << "1 1\n";
    fs::create_symlink("real.txt", dir_ / "dots/link.txt");
    fs::create_symlink("../dots/link.txt", dir_ / "cfg/data.txt");
    // This link is absolute and points at dots/new.txt, which does not exist yet.
    fs::create_symlink(dir_ / "dots/new.txt", dir_ / "cfg/dangling.txt");

    ASSERT_TRUE(plat::WriteFileAtomically((dir_ / "cfg/data.txt").string(), "0 1\n"));
    ASSERT_TRUE(plat::WriteFileAtomically((dir_ / "cfg/dangling.txt").string(), "1 0\n"));
    EXPECT_TRUE(fs::is_symlink(dir_ / "cfg/data.txt"));
    EXPECT_TRUE(fs::is_symlink(dir_ / "dots/link.txt"));
    EXPECT_TRUE(fs::is_symlink(dir_ / "cfg/dangling.txt"));
    // The content lands in the final target after both hops, and every link remains a link.
    EXPECT_EQ(FileText(dir_ / "dots/real.txt"), "0 1\n");
    EXPECT_EQ(FileText(dir_ / "dots/new.txt"), "1 0\n");
    EXPECT_EQ(Names(dir_ / "cfg"), (std::set<std::string>{"data.txt", "dangling.txt"}));
    EXPECT_EQ(Names(dir_ / "dots"), (std::set<std::string>{"link.txt", "real.txt", "new.txt"}));
}

TEST_F(AtomicFile, ALinkPlantedWhereATemporaryFileCouldGoIsNotFollowed) {
    const fs::path file = dir_ / "data.txt";
    std::ofstream(dir_ / "victim") << "keep";
    // These links point to the victim from names a temporary might take. The victim staying "keep"
    // and data.txt becoming a regular file show none of them was followed.
    for (const char* name : {"data.txt.tmp", "data.txt.tmp-", "data.txt~", ".data.txt"})
        fs::create_symlink(dir_ / "victim", dir_ / name);
    ASSERT_TRUE(plat::WriteFileAtomically(file.string(), "1 1\n"));
    EXPECT_EQ(FileText(file), "1 1\n");
    EXPECT_FALSE(fs::is_symlink(file));
    EXPECT_EQ(FileText(dir_ / "victim"), "keep");
}

TEST_F(AtomicFile, AFailureSaysWhyOnceAndLeavesTheOldFileAlone) {
    const fs::path file = dir_ / "data.txt";
    std::ofstream(file) << "1 1\n";
    fs::create_symlink("loop-b", dir_ / "loop-a");
    fs::create_symlink("loop-a", dir_ / "loop-b");
    fs::create_directories(dir_ / "afolder");
    // Each case fails before any writing: a missing parent folder, a two-link loop, and a folder
    // standing at the path.
    const struct {
        const char* name;
        std::string path;
        const char* reason;
    } cases[] = {
        {"missing folder", (dir_ / "none/data.txt").string(), "No such file or directory"},
        {"link loop", (dir_ / "loop-a").string(), "Too many levels of symbolic links"},
        {"a folder stands there", (dir_ / "afolder").string(), "Is a directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(plat::WriteFileAtomically(c.path, "0 0\n"));
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("cannot save " + c.path), std::string::npos) << said;
        EXPECT_NE(said.find(c.reason), std::string::npos) << said;
        // Exactly one newline means the failure is reported once.
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    }

    // No file may grow, as on a full disk: the write of the temporary file fails.
    EXPECT_TRUE(ReportsAWriteWithNoRoom([&] { return plat::WriteFileAtomically(file.string(), "0 0\n"); }));
    // The failed write leaves the old content and, as Names shows, no temporary file.
    EXPECT_EQ(FileText(file), "1 1\n");
    EXPECT_EQ(Names(dir_), (std::set<std::string>{"afolder", "data.txt", "loop-a", "loop-b"})) << "no temporary file is left";
}

TEST_F(AtomicFile, MakesEachMissingFolderPrivate) {
    fs::create_directories(dir_ / "home");
    chmod((dir_ / "home").c_str(), 0755);
    // The umask would take the owner's own bits: the folders are 0700 all the same.
    umask(0777);
    ASSERT_TRUE(plat::MakeFolders((dir_ / "home/.config/pomelane/records").string()));
    umask(022);
    EXPECT_EQ(ModeOf(dir_ / "home"), 0755u) << "a folder that was there keeps its mode";
    for (const char* made : {"home/.config", "home/.config/pomelane", "home/.config/pomelane/records"})
        EXPECT_EQ(ModeOf(dir_ / made), 0700u) << made;
    // A path that already exists, even with a trailing slash, succeeds, and so does the empty
    // string.
    EXPECT_TRUE(plat::MakeFolders((dir_ / "home/.config/pomelane/").string())) << "there already";
    EXPECT_TRUE(plat::MakeFolders(""));
}

TEST_F(AtomicFile, AFileInTheWayOfAFolderIsReportedAndKept) {
    std::ofstream(dir_ / "blocked") << "keep";
    // A regular file stands either at the folder itself or at its parent. Both cases fail with
    // ENOTDIR and the exact message, and the file's content is kept.
    for (const fs::path& want : {dir_ / "blocked", dir_ / "blocked/pomelane"}) {
        testing::internal::CaptureStderr();
        EXPECT_FALSE(plat::MakeFolders(want.string()));
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(said, "pomelane: cannot create the folder " + want.string() +
                            ": Not a directory; nothing is saved there\n");
    }
    EXPECT_EQ(FileText(dir_ / "blocked"), "keep");
}

TEST_F(AtomicFile, AGameFileThatIsALinkIsReplacedNotWrittenThrough) {
    std::ofstream(dir_ / "victim") << "keep";
    fs::create_symlink(dir_ / "victim", dir_ / "records.txt");
    // Links::Refuse replaces the link with a regular file and leaves its target untouched, unlike
    // the default, which writes through.
    ASSERT_TRUE(plat::WriteFileAtomically((dir_ / "records.txt").string(), "new", plat::Links::Refuse));
    EXPECT_FALSE(fs::is_symlink(dir_ / "records.txt"));
    EXPECT_EQ(FileText(dir_ / "records.txt"), "new");
    EXPECT_EQ(FileText(dir_ / "victim"), "keep");
}

TEST_F(AtomicFile, LeftoverTemporaryFilesAreRemovedButNotOneBeingWritten) {
    // Only data.txt.tmp-a1B2c3 and pomelane.ini.tmp-000000 go. Kept are the locked live00,
    // suffixes of 3 or 7 characters, one with an underscore, a name with nothing before ".tmp-",
    // and the folder and the link even though their suffixes fit.
    for (const char* name : {"data.txt.tmp-a1B2c3", "pomelane.ini.tmp-000000", "data.txt.tmp-live00",
                             "data.txt.tmp-abc", "data.txt.tmp-abcdefg", ".tmp-abcdef", "data.txt.tmp-ab_cd1", "data.txt"})
        std::ofstream(dir_ / name) << "x";
    fs::create_directories(dir_ / "folder.tmp-abcdef");
    fs::create_symlink("/dev/null", dir_ / "link.tmp-abcdef");
    const int live = open((dir_ / "data.txt.tmp-live00").c_str(), O_RDONLY);
    // An exclusive flock stands for a writer still at work. Closing the descriptor after the sweep
    // releases it.
    ASSERT_EQ(flock(live, LOCK_EX), 0);
    plat::RemoveLeftoverTemporaries(dir_.string());
    close(live);
    EXPECT_EQ(Names(dir_), (std::set<std::string>{"data.txt.tmp-live00", "data.txt.tmp-abc", "data.txt.tmp-abcdefg",
                                                  ".tmp-abcdef", "data.txt.tmp-ab_cd1", "data.txt", "folder.tmp-abcdef",
                                                  "link.tmp-abcdef"}));
    plat::RemoveLeftoverTemporaries((dir_ / "none").string());  // no folder: nothing to do
}

// Printable escapes control bytes, DEL and C1 CSI in both encodings as uppercase \xHH, doubles a
// backslash, and escapes ill-formed UTF-8 sequences byte by byte. Well-formed UTF-8 text is left
// as it is.
TEST(FileStore, PrintableEscapesWhatATerminalWouldObey) {
    const struct {
        std::string in, out;
    } cases[] = {
        {"1.0.0 ok", "1.0.0 ok"},
        {"\x1b[2J\x07\t\n\r\x7f", "\\x1B[2J\\x07\\x09\\x0A\\x0D\\x7F"},
        {"a\\b", "a\\\\b"},
        {"\xc2\x9b" "31m", "\\xC2\\x9B31m"},                       // C1 CSI written in UTF-8
        {"\x9b" "31m", "\\x9B31m"},                                // C1 CSI as one byte
        {"日本語 Ελληνικά ñ", "日本語 Ελληνικά ñ"},                     // UTF-8 text stays
        {"\xc0\xaf \xed\xa0\x80 \xf4\x90\x80\x80 \xe6\x97", "\\xC0\\xAF \\xED\\xA0\\x80 \\xF4\\x90\\x80\\x80 \\xE6\\x97"},
    };
    for (const auto& c : cases) EXPECT_EQ(plat::Printable(c.in), c.out) << c.out;
}

}  // namespace
