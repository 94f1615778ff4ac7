// data.txt on any bytes: what is read is a pair of flags (0 or 1 each), written as "%d %d\n"
// and read back unchanged.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/settings.h"
#include "fuzz_input.h"

namespace {

bool IsFlag(uint8_t flag) { return flag == 0 || flag == 1; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& path = fuzz::ScratchPath(".txt");
    if (!fuzz::WriteInput(path, data, size)) return 0;
    const Settings s = ReadSettings(path.c_str()).settings;
    if (!IsFlag(s.FullScreenFlg) || !IsFlag(s.PlayMusicFlg)) std::abort();
    if (!WriteSettings(path.c_str(), s)) std::abort();
    std::stringstream written;
    written << std::ifstream(path, std::ios::binary).rdbuf();
    const std::string want = std::to_string(s.FullScreenFlg) + " " + std::to_string(s.PlayMusicFlg) + "\n";
    if (written.str() != want) std::abort();
    const Settings back = ReadSettings(path.c_str()).settings;
    if (back.FullScreenFlg != s.FullScreenFlg || back.PlayMusicFlg != s.PlayMusicFlg) std::abort();
    return 0;
}
