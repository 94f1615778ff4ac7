// Saving a player's files so that a crash, a full disk or a power cut leaves either the old
// file or the new one whole, never a mix or an empty file.
#pragma once

#include <string>

namespace plat {

// Writes bytes as the whole content of path. A symbolic link at path is followed (the link
// stays a link and its final target gets the bytes). The bytes go into a new temporary file in
// the target's folder, which is synced to the disk before it is renamed over the target; the
// folder is synced after. A target that exists keeps its permission bits; a new one gets
// 0666 less the umask, as fopen would make it.
// False after one line on stderr; the old file is then untouched (except when only the last
// step, syncing the folder, fails: the new bytes are in place but may not outlive a power cut).
bool WriteFileAtomically(const std::string& path, const std::string& bytes);

// Makes every missing folder of dir, each with mode 0700 (player files are private); folders
// already there keep their modes. True when dir is a folder afterwards; false after one line
// on stderr.
bool MakeFolders(const std::string& dir);

}  // namespace plat
