// The game's entry point: the command line, then the data folder is found and entered, so that
// every asset path of the game stays relative as it always was.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/winmain.h"
#include "platform/system/paths.h"

namespace {

const char kUsage[] =
    "Usage: pomelane [--help | --version | --replay FILE]\n"
    "3-D golf with an empty drink can and an umbrella. Without options the game starts at its\n"
    "title screen; see pomelane(6) for the keys and the files.\n"
    "\n"
    "  --replay FILE  play a recorded round and exit at its end (X ends it, Z held: 4x)\n"
    "  --help     print this text and exit\n"
    "  --version  print the version and the licence and exit\n";

const char kVersion[] =
    "pomelane " POMELANE_VERSION "\n"
    "Copyright (C) 2026 the Pomelane developers\n"
    "License GPL-3.0-or-later: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n";

}  // namespace

int main(int argc, char** argv) {
    std::string replayFile;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--replay") == 0 && i + 1 < argc) {
            replayFile = argv[++i];
            // The game enters its data folder: a relative path is taken from here first.
            if (replayFile[0] != '/')
                if (char* cwd = getcwd(nullptr, 0)) {
                    replayFile = std::string(cwd) + "/" + replayFile;
                    std::free(cwd);
                }
            continue;
        }
        if (std::strcmp(argv[i], "--help") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::fputs(kVersion, stdout);
            return 0;
        }
        std::fprintf(stderr, "pomelane: unknown option '%s'\n%s", argv[i], kUsage);
        return 2;
    }

    const plat::DataSearch search = plat::DataSearchFromEnvironment(POMELANE_DATA_RELATIVE, POMELANE_DATA_DIR);
    const plat::DataPaths paths = plat::FindDataPaths(search);
    if (paths.dataDir.empty()) {
        std::fputs(plat::NoAssetTreeMessage(paths).c_str(), stderr);
        return 1;
    }
    if (chdir(paths.dataDir.c_str()) != 0) {
        std::fprintf(stderr, "pomelane: cannot enter %s: %s\n", paths.dataDir.c_str(), std::strerror(errno));
        return 1;
    }
    if (paths.installed) std::fputs(plat::IgnoredFoldersMessage(search).c_str(), stderr);
    if (paths.settingsFile.empty())
        std::fputs("pomelane: no home folder (HOME is unset or relative and the password file names none); "
                   "the settings are not saved\n", stderr);

    RunOptions options;
    options.settingsFile = paths.settingsFile;
    options.recordsDir = paths.recordsDir;
    options.replayFile = replayFile;
    options.offerHowTo = true;
    return WinMain(options);
}
