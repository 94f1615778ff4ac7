// The game's entry point: the command line, then the data folder is found and entered, so that
// every asset path of the game stays relative as it always was.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "app/winmain.h"
#include "platform/system/paths.h"

namespace {

const char kUsage[] =
    "Usage: pomelane [--help | --version]\n"
    "3-D golf with an empty drink can and an umbrella. Without options the game starts at its\n"
    "title screen; see pomelane(6) for the keys and the files.\n"
    "\n"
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
    for (int i = 1; i < argc; ++i) {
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
    options.offerHowTo = true;
    return WinMain(options);
}
