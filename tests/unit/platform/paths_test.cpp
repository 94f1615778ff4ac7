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
    void SetUp() override {
        char tmpl[] = "/tmp/pomelane-paths-XXXXXX";
        root_ = mkdtemp(tmpl);
        fs::create_directories(root_ / "games");
    }
    void TearDown() override { fs::remove_all(root_); }

    static void MakeTree(const fs::path& dir) {
        for (const char* sub : {"XFile", "bitmap", "Wave", "Mid"}) fs::create_directories(dir / sub);
    }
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
    std::ofstream(root_ / "games/Mid") << "a file, not a folder";
    EXPECT_FALSE(plat::HoldsAssetTree((root_ / "games").string()));
    EXPECT_TRUE(plat::FindDataPaths(Search()).dataDir.empty());
}

TEST_F(DataPathsTest, NoTreeNamesEveryFolderLookedIn) {
    const plat::DataPaths p = plat::FindDataPaths(Search());
    EXPECT_TRUE(p.dataDir.empty());
    const std::string message = plat::NoAssetTreeMessage(p);
    for (const fs::path& dir : {root_ / "games", root_ / "games/assets", root_ / "share/games/pomelane",
                                root_ / "prefix/share/games/pomelane"})
        EXPECT_NE(message.find("  " + dir.string() + "\n"), std::string::npos) << message;
}

TEST_F(DataPathsTest, ConfigFolderFollowsXdgConfigHome) {
    MakeTree(root_ / "share/games/pomelane");
    const std::string fallback = (root_ / "home/.config/pomelane/data.txt").string();
    const struct {
        std::string xdg, home, want;
    } cases[] = {
        {"/elsewhere/cfg", (root_ / "home").string(), "/elsewhere/cfg/pomelane/data.txt"},
        {"", (root_ / "home").string(), fallback},
        {"relative/cfg", (root_ / "home").string(), fallback},  // the XDG rules ignore a relative one
        {"", "", ""},                                           // nowhere to keep them
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("XDG_CONFIG_HOME='" + c.xdg + "' HOME='" + c.home + "'");
        plat::DataSearch s = Search();
        s.xdgConfigHome = c.xdg;
        s.home = c.home;
        EXPECT_EQ(plat::FindDataPaths(s).settingsFile, c.want);
    }
}

TEST_F(DataPathsTest, MakesTheSettingsFolderOrSaysWhyNot) {
    const fs::path file = root_ / "cfg/deep/pomelane/data.txt";
    EXPECT_TRUE(plat::MakeSettingsFolder(file.string()));
    EXPECT_TRUE(fs::is_directory(file.parent_path()));
    EXPECT_TRUE(plat::MakeSettingsFolder("data.txt"));  // beside the assets: nothing to make

    std::ofstream(root_ / "blocked") << "keep";
    testing::internal::CaptureStderr();
    EXPECT_FALSE(plat::MakeSettingsFolder((root_ / "blocked/pomelane/data.txt").string()));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("cannot create the settings folder " + (root_ / "blocked/pomelane").string()), std::string::npos)
        << said;
    std::ifstream in(root_ / "blocked");
    std::string kept;
    in >> kept;
    EXPECT_EQ(kept, "keep");
}

}  // namespace
