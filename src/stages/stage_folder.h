// A player's stage: a folder stages/<id>/ in the player's data folder, holding stage.toml, a
// mesh and whatever the description names. The folder's name is the stage's id.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "stages/stage_description.h"

constexpr const char* kStageFolderDescription = "stage.toml";
// Any one file of a stage larger than this is refused.
constexpr uintmax_t kMaxStageFolderFileBytes = uintmax_t(64) << 20;
// A folder with more files than this is not a stage someone made by hand.
constexpr int kMaxStageFolderFiles = 256;

// Reads DIR/stage.toml and checks what it names without loading it: the files are there,
// inside the folder, of a kind the game reads, and no file of the folder is too large. Fills
// Folder (DIR) and ContentHash. Every problem is one line "FILE:LINE: KEY: what".
bool ReadStageFolder(const std::string& dir, StageDescription* out, std::vector<std::string>* problems);

// SHA-256, in hex, of every file under DIR in order of their names: each name, its length
// and its bytes. Empty when a file cannot be read.
std::string StageFolderHash(const std::string& dir);

// The preview a player's stage shows on the stage select: a picture (PNG or JPEG).
bool IsPicturePreview(const std::string& name);
