// Where the records live: beside data.txt in a game run from its folder, in the XDG data
// folder when installed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/system/paths.h"

namespace {

namespace fs = std::filesystem;

// Each case rebuilds the same two folders under a fresh root, and only the case's portable flag
// decides which of them gets the asset folders. So FindDataPaths sees the same shape of input
// every time and must tell the layouts apart by where the data is found.
TEST(RecordsFolder, BesideTheDataOrInTheXdgDataFolder) {
    char tmpl[] = "/tmp/pomelane-recdir-XXXXXX";
    const fs::path root = mkdtemp(tmpl);
    // The four asset folders are what makes a folder hold the data. Making them under games marks
    // a portable run; making them under share/games/pomelane marks an installed one.
    auto tree = [](const fs::path& dir) {
        for (const char* sub : {"XFile", "bitmap", "Wave", "Mid"}) fs::create_directories(dir / sub);
    };
    // Neither path is created. The expected recordsDir values are only strings built from them.
    const std::string home = (root / "home").string(), passwd = (root / "passwd").string();
    const struct {
        const char* name;
        bool portable;
        // want is "" in the cases where neither HOME nor the password file gives an absolute home.
        std::string xdgData, home, passwdHome, want;
    } cases[] = {
        {"portable: beside data.txt", true, "/elsewhere", home, passwd, (root / "games").string()},
        {"installed, XDG_DATA_HOME set", false, "/xdg/data", home, passwd, "/xdg/data/pomelane"},
        {"installed, XDG_DATA_HOME empty", false, "", home, passwd, home + "/.local/share/pomelane"},
        {"installed, XDG_DATA_HOME relative", false, "rel/data", home, passwd, home + "/.local/share/pomelane"},
        // A relative HOME counts as unset: the password file's home is used, never the data folder.
        {"installed, HOME relative", false, "", "relhome", passwd, passwd + "/.local/share/pomelane"},
        {"installed, HOME a literal ~", false, "", "~", passwd, passwd + "/.local/share/pomelane"},
        {"installed, HOME relative, no home in the password file", false, "", "relhome", "", ""},
        {"installed, no home", false, "", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both trees are removed first, so asset folders left by the previous case cannot change
        // which layout this one is seen as.
        fs::remove_all(root / "games");
        fs::remove_all(root / "share");
        fs::create_directories(root / "games");
        tree(c.portable ? root / "games" : root / "share/games/pomelane");
        plat::DataSearch s;
        s.exeDir = (root / "games").string();
        // Starting from exeDir root/games, this relative path reaches root/share/games/pomelane,
        // which is the folder tree() fills for installed cases.
        s.installRelative = "../share/games/pomelane";
        s.xdgDataHome = c.xdgData;
        s.home = c.home;
        s.passwdHome = c.passwdHome;
        EXPECT_EQ(plat::FindDataPaths(s).recordsDir, c.want);
    }
    fs::remove_all(root);
}

}  // namespace
