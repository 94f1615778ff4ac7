// The music table: every file under Mid/ that the game plays, and the piece written into it.
#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "assetgen.h"
#include "file_out.h"
#include "music/course2_pieces.h"
#include "music/pieces.h"

namespace assetgen {

namespace {

struct MusicEntry {
    const char* file;
    midi::Song (*compose)();
};

// Each entry pairs a file name under Mid/ with the function whose Song is written there, and
// entries are written in this order.
const MusicEntry kMusic[] = {
    {"Opening2.mid", pieces::Title},     {"town1.mid", pieces::Station},
    {"town2.mid", pieces::BridgeRoad},   {"town3.mid", pieces::Classroom},
    {"vok-g01.mid", pieces::Ceremony},   {"vok-g11.mid", pieces::Credits},
    {"shrine.mid", pieces::Shrine},      {"carpark.mid", pieces::CarPark},
    {"rooftop.mid", pieces::Rooftop},
    {"market.mid", pieces::Supermarket}, {"river.mid", pieces::Riverside}, {"platform.mid", pieces::Platform},
};

}  // namespace

bool BuildMusic(const std::string& root) {
    const std::filesystem::path dir = std::filesystem::path(root) / "Mid";
    // If the folder cannot be made, nothing is written and the build fails at once.
    if (!MakeFolder(dir)) return false;
    bool ok = true;
    for (const MusicEntry& entry : kMusic) {
        try {
            // WriteMidi comes before && ok, so a failed file does not stop the later ones being
            // written; ok only keeps the failure.
            ok = midi::WriteMidi((dir / entry.file).string(), entry.compose()) && ok;
        } catch (const std::invalid_argument& e) {
            // A piece that throws invalid_argument fails only its own file; other exceptions are
            // not caught here.
            std::fprintf(stderr, "pomelane-assets: %s: %s\n", entry.file, e.what());
            ok = false;
        }
    }
    return ok;
}

}  // namespace assetgen
