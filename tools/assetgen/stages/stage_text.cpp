/*
 * Formats strings, numbers and vectors as TOML values for the stage descriptions and writes the
 * finished text under the stages folder.
 */
#include "stages/stage_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "file_out.h"

namespace assetgen {

std::string TomlString(const std::string& text) {
    std::string out = "\"";
    // Escapes byte by byte, so UTF-8 letters pass through unchanged.
    for (char c : text) {
        if (c == '"') out += "\\\"";
        else if (c == '\\') out += "\\\\";
        else if (c == '\n') out += "\\n";
        else out += c;
    }
    return out + "\"";
}

std::string TomlNumber(float v) {
    if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
    char buf[32];
    // A whole number stays one (%g would write 2100 as 2.1e+03); a fraction is as short as
    // it reads back exactly.
    if (v == std::floor(v) && std::fabs(v) < 1e9f) {
        std::snprintf(buf, sizeof buf, "%.0f", double(v));
        return buf;
    }
    // Example: 0.08f prints as 0.08 at one digit, which strtof reads back to the same float, so
    // the loop stops there.
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, double(v));
        if (std::strtof(buf, nullptr) == v) break;
    }
    return buf;
}

std::string TomlVector(const plat::Vec3& v) {
    return "[" + TomlNumber(v.x) + ", " + TomlNumber(v.y) + ", " + TomlNumber(v.z) + "]";
}

bool WriteStageText(const std::string& root, const std::string& name, const std::string& text) {
    const std::filesystem::path dir = std::filesystem::path(root) / "stages";
    if (!MakeFolder(dir)) return false;
    return WriteFile((dir / name).string(), std::vector<uint8_t>(text.begin(), text.end()));
}

}  // namespace assetgen
