// Files the game writes for the player, replaced whole or not at all.
#pragma once

#include <string>

namespace plat {

// Writes bytes to a temporary file beside path (made with O_EXCL), flushes it to disk and
// renames it over path (through a symbolic link, onto its target), then flushes the folder.
// False after one line on stderr; the old file is then untouched.
bool WriteFileAtomically(const std::string& path, const std::string& bytes);

}  // namespace plat
