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
#include "platform/video/picture_options.h"
#include "stages/stage_check.h"

namespace {

// The help text, printed to stdout by --help and to stderr after every usage error through
// BadUsage.
const char kUsage[] =
    "Usage: pomelane [--scale auto|native|N] [--msaa N] [--aspect fill|4:3] [--replay FILE]\n"
    "                [--ghost FILE]\n"
    "       pomelane --check-stage DIR\n"
    "       pomelane --help | --version\n"
    "3-D golf with an empty drink can and an umbrella. Without options the game starts at its\n"
    "title screen; see pomelane(6) for the keys and the files.\n"
    "\n"
    "  --scale auto    draw at the window's own resolution on a graphics card, and at the\n"
    "                  largest one that keeps 60 frames a second on a software renderer,\n"
    "                  where a frame it would be late with is drawn smaller and enlarged\n"
    "                  (the default)\n"
    "  --scale native  draw at the window's own resolution\n"
    "  --scale N       draw at N times 640 x 480 (1 to 8), scaled to the window; 1 is the\n"
    "                  original picture\n"
    "  --msaa N        smooth edges with N samples a pixel (0, 2, 4, 8 or 16); by default 4\n"
    "                  on a graphics card above 640 x 480, none on a software renderer\n"
    "  --aspect fill   fill a window wider than 4:3 (up to 21:9) with a wider view, the\n"
    "                  gauges and meters at its edges (the default)\n"
    "  --aspect 4:3    keep the original 4:3 picture, with black bars at the sides\n"
    "  --replay FILE   play a recorded round and exit at its end (X ends it, Z held: 4x)\n"
    "  --ghost FILE    race a recorded round: a round on its stage, its can beside yours\n"
    "  --check-stage DIR  say what keeps the stage folder DIR from playing, one\n"
    "                  problem a line; exit 0 when it plays, 1 when not\n"
    "  --help          print this text and exit\n"
    "  --version       print the version and the licence and exit\n";

// POMELANE_VERSION is joined to the literals around it at compile time, so it must expand to a
// string literal.
const char kVersion[] =
    "pomelane " POMELANE_VERSION "\n"
    "Copyright (C) 2026 the Pomelane developers\n"
    "License GPL-3.0-or-later: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n";

// Prints the complaint, the offending text and the whole usage text, and returns 2 so main can
// return it at once; 2 marks a usage error, apart from the 1 returned when the data folder cannot
// be found or entered.
int BadUsage(const char* what, const std::string& option) {
    std::fprintf(stderr, "pomelane: %s '%s'\n%s", what, option.c_str(), kUsage);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string replayFile, ghostFile;
    plat::PictureOptions picture;
    // Set before the loop, and no option in the loop changes it.
    picture.frameResolution = 0;  // frames a software renderer would be late with drawn smaller
    for (int i = 1; i < argc; ++i) {
        // "--name value" or "--name=value".
        std::string name = argv[i];
        const char* value = nullptr;
        // Only text that starts with "--" is split at its first '=': "--scale=2" gives name
        // "--scale" and value "2", while "-x=1" keeps its whole text as the name and ends as an
        // unknown option.
        const size_t eq = name.find('=');
        if (eq != std::string::npos && name.rfind("--", 0) == 0) {
            value = argv[i] + eq + 1;
            name.resize(eq);
        }
        // Prefers the value after '='; otherwise it consumes the next argument by advancing i, so
        // the loop never reads that argument as an option, even one like "--msaa". It returns null
        // when the option is the last argument.
        auto takeValue = [&]() -> const char* { return value ? value : i + 1 < argc ? argv[++i] : nullptr; };
        // "--help=x" carries a value, fails this test and every one below, and is reported whole
        // as an unknown option.
        if (name == "--help" && !value) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (name == "--version" && !value) {
            std::fputs(kVersion, stdout);
            return 0;
        }
        // Returns at once with RunStageCheck's result, so later arguments are ignored and no
        // picture option is applied; it runs before chdir, so DIR is taken from the caller's
        // directory.
        if (name == "--check-stage") {
            const char* v = takeValue();
            if (!v || !*v) return BadUsage("no folder for", name);
            return RunStageCheck(v);
        }
        if (name == "--scale") {
            const char* v = takeValue();
            // The parser gets null when the value is missing, and the message then shows empty
            // quotes.
            if (!plat::ParseScaleOption(v, &picture.scale)) return BadUsage("bad value for --scale:", v ? v : "");
            continue;
        }
        if (name == "--msaa") {
            const char* v = takeValue();
            if (!plat::ParseMsaaOption(v, &picture.msaa)) return BadUsage("bad value for --msaa:", v ? v : "");
            continue;
        }
        if (name == "--aspect") {
            const char* v = takeValue();
            if (!plat::ParseAspectOption(v, &picture.aspect)) return BadUsage("bad value for --aspect:", v ? v : "");
            continue;
        }
        if (name == "--replay" || name == "--ghost") {
            const char* v = takeValue();
            if (!v || !*v) return BadUsage("no file for", name);
            // A second --replay or --ghost overwrites the first.
            std::string& file = name == "--replay" ? replayFile : ghostFile;
            file = v;
            // The game enters its data folder: a relative path is taken from here first.
            if (file[0] != '/')
                if (char* cwd = getcwd(nullptr, 0)) {
                    file = std::string(cwd) + "/" + file;
                    std::free(cwd);
                }
            continue;
        }
        // Any other argument, including a bare word, ends the program with status 2.
        return BadUsage("unknown option", argv[i]);
    }
    // Applied only after every argument has parsed, so a bad option leaves the picture settings
    // untouched.
    plat::SetPictureOptions(picture);

    // The search combines the environment with two compiled-in values.
    const plat::DataSearch search = plat::DataSearchFromEnvironment(POMELANE_DATA_RELATIVE, POMELANE_DATA_DIR);
    const plat::DataPaths paths = plat::FindDataPaths(search);
    // An empty dataDir means no asset tree was found, and the message explains where it was
    // sought.
    if (paths.dataDir.empty()) {
        std::fputs(plat::NoAssetTreeMessage(paths).c_str(), stderr);
        return 1;
    }
    // After this, every relative path, assets included, resolves inside the data folder; that is
    // why replay and ghost paths were made absolute first.
    if (chdir(paths.dataDir.c_str()) != 0) {
        std::fprintf(stderr, "pomelane: cannot enter %s: %s\n", paths.dataDir.c_str(), std::strerror(errno));
        return 1;
    }
    if (paths.installed) std::fputs(plat::IgnoredFoldersMessage(search).c_str(), stderr);
    // A missing settings file is only warned about; the game still runs.
    if (paths.settingsFile.empty())
        std::fputs("pomelane: no home folder (HOME is unset or relative and the password file names none); "
                   "the settings are not saved\n", stderr);

    RunOptions options;
    options.settingsFile = paths.settingsFile;
    options.recordsDir = paths.recordsDir;
    options.replayFile = replayFile;
    options.ghostFile = ghostFile;
    options.offerHowTo = true;
    // WinMain's result becomes the process's exit status.
    return WinMain(options);
}
