// pomelane.ini on any bytes, read as the game reads it at start: the volumes, keys and language
// taken are in range, and what the game writes back reads back the same (and written a second
// time is the same file).
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "app/preferences.h"
#include "fuzz_input.h"
#include "platform/input/bindings.h"

namespace {

std::string Text(const std::string& path) {
    std::stringstream s;
    s << std::ifstream(path, std::ios::binary).rdbuf();
    return s.str();
}

bool InRange(const Preferences& p) {
    if (p.effects < 0 || p.effects > 10 || p.music < 0 || p.music > 10 || p.language.empty()) return false;
    for (int i = 0; i < plat::kActionCount; ++i) {
        if (p.keys.key[i] == 0 || p.keys.key[i] == plat::kEscapeKey) return false;
        for (int j = 0; j < i; ++j)
            if (p.keys.key[i] == p.keys.key[j]) return false;
    }
    return true;
}

bool Same(const Preferences& a, const Preferences& b) {
    for (int i = 0; i < plat::kActionCount; ++i)
        if (a.keys.key[i] != b.keys.key[i]) return false;
    return a.effects == b.effects && a.music == b.music && a.language == b.language;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& path = fuzz::ScratchPath(".ini");
    if (!fuzz::WriteInput(path, data, size)) return 0;
    bool unreadable = false;
    const Preferences p = ReadPreferences(path, &unreadable);
    if (!InRange(p)) std::abort();
    if (unreadable) return 0;
    if (!WritePreferences(path, p)) std::abort();
    const std::string written = Text(path);
    const Preferences back = ReadPreferences(path);
    if (!Same(p, back)) std::abort();
    if (!WritePreferences(path, back) || Text(path) != written) std::abort();
    return 0;
}
