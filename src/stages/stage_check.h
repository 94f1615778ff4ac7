// pomelane --check-stage DIR: everything that keeps a player's stage folder from playing, or
// from playing well, one line each ("FILE:LINE: KEY: what", the line where there is one).
#pragma once

#include <string>
#include <vector>

// Limits a stage's mesh must keep: the can's flight casts its rays against every triangle.
constexpr size_t kMaxStageTriangles = 200000;
constexpr int kMaxStageTextureSide = 4096;
// Coordinates past this are a unit slip, not a stage.
constexpr float kMaxStageCoordinate = 1e6f;

// Reads the folder and loads its mesh and textures. True when the stage is playable (no
// problem found).
bool CheckStageFolder(const std::string& dir, std::vector<std::string>* problems);

// The command: the problems on standard output, then a last line saying whether it plays.
// 0 when it is playable, 1 when not.
int RunStageCheck(const std::string& dir);
