/*
 * Builds the stage descriptions, which here are the town course's files.
 */
#include "assetgen.h"
#include "stages/town_course.h"

namespace assetgen {

bool BuildStages(const std::string& root) { return BuildTownCourse(root); }

}  // namespace assetgen
