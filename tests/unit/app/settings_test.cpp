/*
 * Checks ReadSettings and WriteSettings on data.txt, which holds two flags, full screen then
 * music. Reading takes each number as zero or not zero, complains on stderr naming the file when
 * the text is short or malformed, and marks as unreadable anything there that is not a regular
 * file. Writing puts "F M\n", follows a link to its target, and on failure leaves the old file and
 * nothing beside it. Each test works in its own folder made by mkdtemp.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/settings.h"
#include "unit/file_text.h"
#include "unit/without_privilege.h"

namespace {

// mkdtemp fills in the XXXXXX of tmpl in place and returns it, so the template must be a writable
// array.
std::string TempDir() {
    char tmpl[] = "/tmp/pomelane-settings-XXXXXX";
    return mkdtemp(tmpl);
}

// Binary mode keeps \r, control bytes and the byte-order mark exactly as given.
void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Only data.txt is in dir: no temporary file was left.
bool OnlyDataTxtIn(const std::string& dir) {
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().filename() != "data.txt") return false;
    return true;
}

// Once the first flag is read and the second is not, the first is kept and the second is 0. So
// "0x1 1" reads 0, then fails on "x1". Only one byte-order mark is skipped: a second one fails the
// whole read.
TEST(Settings, ReadsEachFlagAsZeroOrNotAndWritesItBackAsZeroOrOne) {
    const struct {
        const char* text;
        int full, music;
        bool complaint;
        const char* written;
    } cases[] = {
        {"1 0", 1, 0, false, "1 0\n"},
        {"0 1", 0, 1, false, "0 1\n"},
        {"1\n1\n", 1, 1, false, "1 1\n"},
        {"0 0\n", 0, 0, false, "0 0\n"},
        {" \t\r\n+0\f-0\v", 0, 0, false, "0 0\n"},
        // Any number but 0 is the other state: nothing wraps round to 0 or past 1.
        {"256 257", 1, 1, false, "1 1\n"},
        {"-1 -1", 1, 1, false, "1 1\n"},
        {"2 0", 1, 0, false, "1 0\n"},
        // Numbers of more than one digit, each read whole.
        {"10 20", 1, 1, false, "1 1\n"},
        {"100 0", 1, 0, false, "1 0\n"},
        {"00 01", 0, 1, false, "0 1\n"},
        {"2147483648 1", 1, 1, false, "1 1\n"},
        {"-99999999999999999999999999 000000000000000000000000000", 1, 0, false, "1 0\n"},
        {"\xEF\xBB\xBF" "1 1\n", 1, 1, false, "1 1\n"},  // a byte-order mark, as some editors save
        {"1 1 and then some", 1, 1, false, "1 1\n"},
        {"1", 1, 0, true, "1 0\n"},
        {"1 x", 1, 0, true, "1 0\n"},
        {"7 - 1", 1, 0, true, "1 0\n"},
        {"0x1 1", 0, 0, true, "0 0\n"},
        {"", 0, 0, true, "0 0\n"},
        {"garbage", 0, 0, true, "0 0\n"},
        {"x 1", 0, 0, true, "0 0\n"},
        {"\xEF\xBB\xBF\xEF\xBB\xBF" "1 1", 0, 0, true, "0 0\n"},
        {"\x01\xff\x10", 0, 0, true, "0 0\n"},
    };
    const std::string dir = TempDir();
    const std::string path = dir + "/data.txt";
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
        WriteFile(path, c.text);
        testing::internal::CaptureStderr();
        // A complaint is told apart by the file name appearing on stderr.
        const SettingsRead read = ReadSettings(path.c_str());
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(read.settings.FullScreenFlg, c.full);
        EXPECT_EQ(read.settings.PlayMusicFlg, c.music);
        EXPECT_FALSE(read.unreadable);
        EXPECT_EQ(said.find("data.txt") != std::string::npos, c.complaint) << said;
        ASSERT_TRUE(WriteSettings(path.c_str(), read.settings));
        // Writing back turns every non-zero flag into 1, as the written column shows.
        EXPECT_EQ(FileText(path), c.written);
    }
    std::remove(path.c_str());
    testing::internal::CaptureStderr();
    // A file that is not there reads as 0 0 with no complaint and is not marked unreadable.
    const SettingsRead missing = ReadSettings(path.c_str());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "a missing file is made at exit without a word";
    EXPECT_EQ(missing.settings.FullScreenFlg, 0);
    EXPECT_EQ(missing.settings.PlayMusicFlg, 0);
    EXPECT_FALSE(missing.unreadable);
    rmdir(dir.c_str());
}

TEST(Settings, AFileThatIsThereButCannotBeReadIsNotToBeWrittenOver) {
    // A folder or a FIFO in its place is refused even for root (mode 000 is not); the FIFO,
    // which has no writer, must not hang the start.
    const std::string dir = TempDir();
    const std::string path = dir + "/data.txt";
    for (const char* what : {"folder", "fifo"}) {
        SCOPED_TRACE(what);
        // The same path is a folder on one pass and a FIFO on the next, each removed before the
        // next is made.
        ASSERT_EQ(std::string(what) == "folder" ? mkdir(path.c_str(), 0755) : mkfifo(path.c_str(), 0644), 0);
        testing::internal::CaptureStderr();
        const SettingsRead read = ReadSettings(path.c_str());
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(read.unreadable);
        EXPECT_EQ(said, "pomelane: cannot read " + path +
                            ": it is not a regular file; it is kept as it is and the settings are not saved\n");
        std::filesystem::remove(path);
    }
    rmdir(dir.c_str());
}

TEST(Settings, ALinkedDataTxtIsUpdatedThroughItsLink) {
    const std::string dir = TempDir();
    const std::string path = dir + "/data.txt";
    mkdir((dir + "/dots").c_str(), 0755);
    WriteFile(dir + "/dots/pomelane.txt", "1 1\n");
    // The link is relative, so it resolves against data.txt's own folder.
    ASSERT_EQ(symlink("dots/pomelane.txt", path.c_str()), 0);
    ASSERT_TRUE(WriteSettings(path.c_str(), Settings{0, 1}));
    struct stat st {};
    // lstat rather than stat, so the mode read is the link's own.
    lstat(path.c_str(), &st);
    EXPECT_TRUE(S_ISLNK(st.st_mode)) << "data.txt is still the link";
    EXPECT_EQ(FileText(dir + "/dots/pomelane.txt"), "0 1\n");
    std::filesystem::remove_all(dir);
}

TEST(Settings, WritesExactlyTwoNumbersAndALineFeed) {
    const std::string dir = TempDir();
    const std::string path = dir + "/data.txt";
    ASSERT_TRUE(WriteSettings(path.c_str(), Settings{0, 0}));
    EXPECT_EQ(FileText(path), "0 0\n");
    ASSERT_TRUE(WriteSettings(path.c_str(), Settings{1, 0}));
    EXPECT_EQ(FileText(path), "1 0\n");
    EXPECT_TRUE(OnlyDataTxtIn(dir)) << "temporary file left behind";
    std::remove(path.c_str());
    rmdir(dir.c_str());
}

TEST(Settings, AFailedWriteKeepsTheOldFile) {
    // In a folder that cannot be written, checked where permission bits hold (not as root).
    const std::string found = WithoutPrivilege([] {
        const std::string dir = TempDir();
        const std::string path = dir + "/data.txt";
        WriteFile(path, "1 1\n");
        if (FileText(path) != "1 1\n") return std::string("no old file to keep");
        chmod(dir.c_str(), 0555);
        std::string wrong;
        if (WriteSettings(path.c_str(), Settings{0, 0})) wrong += "the write did not fail; ";
        // Write permission is given back before the checks, so the folder can be listed and
        // removed.
        chmod(dir.c_str(), 0755);
        if (FileText(path) != "1 1\n") wrong += "the old file was not kept; ";
        if (!OnlyDataTxtIn(dir)) wrong += "a file was left beside it; ";
        std::filesystem::remove_all(dir);
        return wrong;
    });
    EXPECT_EQ(found, "");
    // A folder that does not exist makes the write fail too.
    EXPECT_FALSE(WriteSettings("/nonexistent-folder/data.txt", Settings{1, 1}));
}

}  // namespace
