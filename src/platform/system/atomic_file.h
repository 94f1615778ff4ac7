// Saving a player's files so that a crash, a full disk or a power cut leaves either the old
// file or the new one whole, never a mix or an empty file.
#pragma once

#include <string>

#include "platform/system/file_store.h"

namespace plat {

// Writes bytes as the whole content of path. A symbolic link at path is followed (the link
// stays a link and its final target gets the bytes), unless links is Refuse: then the link
// itself is replaced by the new file and nothing is written through it. The bytes go into a new temporary file in
// the target's folder, which is synced to the disk before it is renamed over the target; the
// folder is synced after. A target that exists keeps its permission bits; a new one gets
// 0666 less the umask, as fopen would make it.
// False after one line on stderr; the old file is then untouched (except when only the last
// step, syncing the folder, fails: the new bytes are in place but may not outlive a power cut).
// The temporary file is locked (flock) while it is written, so that a second game can tell one
// left by a save that was killed from one being written.
bool WriteFileAtomically(const std::string& path, const std::string& bytes, Links links = Links::Follow);

// Removes the temporary files (NAME.tmp-XXXXXX) that saves killed before their rename left in
// dir; one being written by a running game is left alone. Says nothing.
void RemoveLeftoverTemporaries(const std::string& dir);

// Makes every missing folder of dir, each with mode 0700 (player files are private); folders
// already there keep their modes. True when dir is a folder afterwards; false after one line
// on stderr.
bool MakeFolders(const std::string& dir);

}  // namespace plat
