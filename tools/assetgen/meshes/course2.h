// The second course's shrine, car park and rooftop: their stages, previews and the delivery
// van, and what each stage's description says about them (goal box, zones, computer route).
#pragma once

#include "stages/stage_text.h"

#include <string>
#include <vector>

#include "meshes/models.h"

namespace assetgen::mesh {

Mesh ShrineStage();
Mesh CarParkStage();
// The rooftop's fence stops the can with panels that face outwards, unseen from the roof;
// the preview, seen from outside, leaves them out.
Mesh RooftopStage(bool withFencePanels = true);
Mesh DeliveryVan();

// Turns an outline drawn in (z, y) so that Extrude runs it along x.
Xform AlongX();
// A house between lo and hi with a gable roof ridged along x, `ridge` above its walls.
void House(Mesh& m, int wall, int roof, Vec3 lo, Vec3 hi, float ridge);
// Fourteen hills round the horizon, `far` away and beyond, their feet at y: each `base` wide
// and `height` tall, plus a share of the spread that varies from hill to hill.
void HillRing(Mesh& m, int mat, float far, float y, float base, float top, float height, float heightSpread);

// Stage4.x .. Stage6.x, their previews and Van.x.
std::vector<NamedMesh> CourseTwoMeshes();

}  // namespace assetgen::mesh

// Marks a text for the catalogs; the description names it in the original language.
#ifndef N_
#define N_(text) text
#endif

namespace assetgen {

// A TOML basic string: quoted, with quotes, backslashes and line breaks escaped.

// One out-of-bounds box of a description's list ("flight" or "rest"); a side at or beyond
// kOpenSide is written as infinite.
constexpr float kOpenSide = 1e9f;
std::string TomlZone(const char* list, plat::Vec3 lo, plat::Vec3 hi, bool open = false);

// The original computer's last three waypoints into a small goal (a bin, a basket). It aims
// at the first waypoint no farther from the goal than the can, or at the one after it once the
// can lies within 150 of it; its power follows the whole distance to its aim and its angle
// only the level one, so a point `height` over the goal sends a steep lob about as far as the
// goal, where the goal itself, aimed at from beside the bin, only nudges the can against it.
std::string ComputerIntoGoal(int height);

// stages/shrine.toml, stages/carpark.toml and stages/rooftop.toml.
bool BuildCourseTwoStages(const std::string& root);

// Each stage's description, as written into the asset tree.
std::string ShrineDescription();
std::string CarParkDescription();
std::string RooftopDescription();

}  // namespace assetgen
