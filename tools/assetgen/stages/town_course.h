// The first course's stage descriptions and the list of courses, into ROOT/stages/.
#pragma once

#include <string>

namespace assetgen {

bool BuildTownCourse(const std::string& root);

}  // namespace assetgen
