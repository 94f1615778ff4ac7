// Stages 6 to 8 of the second course (the supermarket, the riverside, the platform): their
// meshes, the things that move on them, their previews, and the stage descriptions that tell
// the game where each goal, zone and route lies. Each stage keeps its numbers in one place,
// its own file, and both the mesh and the description are made from them.
#pragma once

#include <string>
#include <vector>

#include "meshes/models.h"
#include "stages/stage_text.h"

namespace assetgen::mesh {

Mesh SupermarketStage();
Mesh RiversideStage();
Mesh PlatformStage();

// Stage meshes, movers and previews of the three stages, with the files the descriptions name.
std::vector<NamedMesh> Course2bMeshes();

// A stage description as the builder writes it into stages/<id>.toml.
struct StageFile {
    std::string id;
    std::string toml;
};
StageFile SupermarketDescription();
StageFile RiversideDescription();
StageFile PlatformDescription();

// Each stage's meshes: the stage itself first, then the things that move on it.
std::vector<NamedMesh> SupermarketMeshes();
std::vector<NamedMesh> RiversideMeshes();
std::vector<NamedMesh> PlatformMeshes();

}  // namespace assetgen::mesh

namespace assetgen {

// Writes stages/<id>.toml for the three stages.
bool BuildCourse2bStages(const std::string& root);

}  // namespace assetgen
