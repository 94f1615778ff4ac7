// Where the game's data and its settings live: found once at start-up, before anything loads.
// The asset paths of the game stay relative; the program enters the data folder found here.
#pragma once

#include <string>
#include <vector>

namespace plat {

// The folders the search is given: where the executable is, and where an install keeps the
// data, both relative to the executable's folder and as compiled in.
struct DataSearch {
    std::string exeDir;             // absolute folder of the running executable
    std::string installRelative;    // data folder relative to exeDir, e.g. "../share/games/pomelane"
    std::string installCompiledIn;  // absolute data folder of the configured prefix
    std::string xdgConfigHome;      // $XDG_CONFIG_HOME as given (may be empty)
    std::string home;               // $HOME as given (may be empty)
    std::string passwdHome;         // the password file's home of this user (may be empty)
};

struct DataPaths {
    std::string dataDir;                // the folder holding XFile/ bitmap/ Wave/ Mid/; empty: none
    std::string settingsFile;           // data.txt: beside the assets, or in the config folder
    bool installed = false;             // found as an install: nothing is written to dataDir
    std::vector<std::string> searched;  // every folder looked in, in order
};

// The absolute folder of the running executable; "" when it cannot be told.
std::string ExecutableDir();

// The search from the environment of this process.
DataSearch DataSearchFromEnvironment(const std::string& installRelative, const std::string& installCompiledIn);

// Looks in order: the executable's folder (the portable layout, or its assets/ subfolder as
// the build tree has it), the install's data folder relative to the executable, the compiled
// in one. Only an installed game keeps its settings in the XDG config folder:
// $XDG_CONFIG_HOME, else $HOME/.config, else the password file's home's .config. A relative
// value counts as unset (the game runs inside its data folder, where nothing may be written).
DataPaths FindDataPaths(const DataSearch& search);

// True when dir holds the four asset folders.
bool HoldsAssetTree(const std::string& dir);

// The message for a failed search: names every folder looked in.
std::string NoAssetTreeMessage(const DataPaths& paths);

// One line for each of HOME and XDG_CONFIG_HOME that is set to a relative path and so
// ignored; empty when neither is.
std::string IgnoredFoldersMessage(const DataSearch& search);

}  // namespace plat
