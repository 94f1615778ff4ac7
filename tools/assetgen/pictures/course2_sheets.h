// The second course's shrine, car park and rooftop: a sheet of lettering each.
#pragma once

#include <vector>

#include "pictures/translated_sheets.h"

namespace assetgen::pic {

std::vector<SheetBuilder> CourseTwoSheets();

}  // namespace assetgen::pic
