// Writing stage descriptions (TOML) from code: the built-in courses' stages are described in
// the same files a player writes by hand, and read by the game's one loader.
#pragma once

#include <string>
#include <vector>

#include "platform/geometry/math.h"

namespace assetgen {

// A TOML basic string: quotes, backslashes and line breaks escaped.
std::string TomlString(const std::string& text);
// [x, y, z], each number as short as it goes back exactly; inf and -inf as TOML has them.
std::string TomlVector(const plat::Vec3& v);
std::string TomlNumber(float v);

// Writes TEXT to ROOT/stages/NAME.
bool WriteStageText(const std::string& root, const std::string& name, const std::string& text);

}  // namespace assetgen
