// A compiled catalog (pomelane.mo) on any bytes, read as the game reads a language's catalog:
// a refusal says why; a catalog read holds no more entries than its tables have room for, no
// empty original (the header is not a text), and texts that end at their first NUL (only the
// first form of a plural entry is used).
#include <cstdint>
#include <cstdlib>
#include <string>
#include <unordered_map>

#include "fuzz_input.h"
#include "platform/system/translate.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& path = fuzz::ScratchPath(".mo");
    if (!fuzz::WriteInput(path, data, size)) return 0;
    std::unordered_map<std::string, std::string> texts;
    std::string error;
    if (!plat::ReadMoFile(path, &texts, &error)) {
        if (error.empty()) std::abort();
        return 0;
    }
    if (texts.size() > size / 8) std::abort();  // each entry takes an 8-byte row of each table
    for (const auto& [original, translation] : texts)
        if (original.empty() || original.find('\0') != std::string::npos ||
            translation.find('\0') != std::string::npos)
            std::abort();
    return 0;
}
