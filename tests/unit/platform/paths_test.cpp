/*
 * Checks how `FindDataPaths` picks an asset tree, a folder holding the folders XFile, bitmap, Wave
 * and Mid. It tries the program's folder, its assets/ subfolder, an install path relative to the
 * program and a compiled-in install path. It also checks where the settings file goes: beside a
 * tree found next to the program, or in the user's config folder for an installed tree. Each case
 * is built in a fresh temporary folder.
 */
#include "platform/system/paths.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// A temporary folder with a games/ folder for the program, removed afterwards.
class DataPathsTest : public testing::Test {
protected:
    // `mkdtemp` replaces the XXXXXX in `tmpl` and creates that folder; games/ inside it serves as
    // the program's folder.
    void SetUp() override {
        char tmpl[] = "/tmp/pomelane-paths-XXXXXX";
        root_ = mkdtemp(tmpl);
        fs::create_directories(root_ / "games");
    }
    void TearDown() override { fs::remove_all(root_); }

    static void MakeTree(const fs::path& dir) {
        for (const char* sub : {"XFile", "bitmap", "Wave", "Mid"}) fs::create_directories(dir / sub);
    }
    // `installRelative` is taken from `exeDir`, so games/../share/games/pomelane is the
    // root/share/games/pomelane tree the tests build as a moved install.
    plat::DataSearch Search() const {
        plat::DataSearch s;
        s.exeDir = (root_ / "games").string();
        s.installRelative = "../share/games/pomelane";
        s.installCompiledIn = (root_ / "prefix/share/games/pomelane").string();
        s.home = (root_ / "home").string();
        return s;
    }
    fs::path root_;
};

TEST_F(DataPathsTest, LooksInOrderAndKeepsSettingsBesideOnlyAPortableTree) {
    const fs::path games = root_ / "games", relative = root_ / "share/games/pomelane",
                   compiled = root_ / "prefix/share/games/pomelane";
    const struct {
        const char* name;
        std::vector<fs::path> trees;
        fs::path found;
        bool installed;
    } cases[] = {
        {"portable beats every install", {games, relative, compiled}, games, false},
        {"build tree: assets/ beside the program", {games / "assets", relative}, games / "assets", false},
        {"moved install beats the compiled-in folder", {relative, compiled}, relative, true},
        {"compiled-in folder last", {compiled}, compiled, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case wipes the root and rebuilds only its own trees, so a tree left from the
        // previous case cannot win.
        fs::remove_all(root_);
        fs::create_directories(games);
        for (const fs::path& t : c.trees) MakeTree(t);
        const plat::DataPaths p = plat::FindDataPaths(Search());
        EXPECT_EQ(p.dataDir, c.found.string());
        EXPECT_EQ(p.installed, c.installed);
        EXPECT_EQ(p.settingsFile,
                  c.installed ? (root_ / "home/.config/pomelane/data.txt").string() : (c.found / "data.txt").string());
    }
}

TEST_F(DataPathsTest, AFolderMissingOneOfTheFourIsNoTree) {
    fs::create_directories(root_ / "games/XFile");
    fs::create_directories(root_ / "games/bitmap");
    fs::create_directories(root_ / "games/Wave");
    // Mid exists only as a file, so games/ falls one folder short of a tree and no candidate is
    // left.
    std::ofstream(root_ / "games/Mid") << "a file, not a folder";
    EXPECT_FALSE(plat::HoldsAssetTree((root_ / "games").string()));
    EXPECT_TRUE(plat::FindDataPaths(Search()).dataDir.empty());
}

TEST_F(DataPathsTest, NoTreeNamesEveryFolderLookedIn) {
    const plat::DataPaths p = plat::FindDataPaths(Search());
    EXPECT_TRUE(p.dataDir.empty());
    const std::string message = plat::NoAssetTreeMessage(p);
    // The message lists each of the four candidate folders on its own line, indented by two
    // spaces.
    for (const fs::path& dir : {root_ / "games", root_ / "games/assets", root_ / "share/games/pomelane",
                                root_ / "prefix/share/games/pomelane"})
        EXPECT_NE(message.find("  " + dir.string() + "\n"), std::string::npos) << message;
}

TEST_F(DataPathsTest, ConfigFolderFollowsXdgConfigHomeAndIgnoresRelativeFolders) {
    // An installed tree is needed so the settings go to a config folder at all rather than beside
    // the data.
    MakeTree(root_ / "share/games/pomelane");
    const std::string home = (root_ / "home").string(), pw = (root_ / "pw").string();
    const std::string inHome = home + "/.config/pomelane/data.txt", inPw = pw + "/.config/pomelane/data.txt";
    const struct {
        // An absolute `XDG_CONFIG_HOME` gives xdg/pomelane/data.txt; otherwise
        // `HOME`/.config/pomelane is used. A relative `HOME`, or "~", falls back to the password
        // file's home. `want` is empty when no absolute folder is left, and `ignored` lists what
        // the message names as not absolute.
        std::string xdg, home, passwdHome, want, ignored;
    } cases[] = {
        {"/elsewhere/cfg", home, pw, "/elsewhere/cfg/pomelane/data.txt", ""},
        {"", home, pw, inHome, ""},
        {"relative/cfg", home, pw, inHome, "XDG_CONFIG_HOME"},  // the XDG rules ignore a relative one
        // A relative home would be taken inside the data folder: it counts as unset.
        {"", "relhome", pw, inPw, "HOME"},
        {"", "~", pw, inPw, "HOME"},
        {"", "", pw, inPw, ""},
        {"/elsewhere/cfg", "relhome", pw, "/elsewhere/cfg/pomelane/data.txt", "HOME"},
        {"relative/cfg", "relhome", "", "", "HOME XDG_CONFIG_HOME"},  // nowhere to keep them
        {"", "", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("XDG_CONFIG_HOME='" + c.xdg + "' HOME='" + c.home + "' password file's home '" + c.passwdHome + "'");
        plat::DataSearch s = Search();
        s.xdgConfigHome = c.xdg;
        s.home = c.home;
        s.passwdHome = c.passwdHome;
        EXPECT_EQ(plat::FindDataPaths(s).settingsFile, c.want);
        std::string named;
        const std::string said = plat::IgnoredFoldersMessage(s);
        // Collects the named variables in this loop's order, separated by spaces, to compare
        // against `ignored`.
        for (const char* var : {"HOME", "XDG_CONFIG_HOME"})
            if (said.find(std::string("pomelane: ") + var + " is not an absolute path") != std::string::npos)
                named += named.empty() ? var : std::string(" ") + var;
        EXPECT_EQ(named, c.ignored) << said;
    }
}

}  // namespace
