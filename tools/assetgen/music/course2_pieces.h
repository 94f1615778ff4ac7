// The second course's shrine, car park and rooftop: a piece each, in the originals' manner.
#pragma once

#include "music/midi_writer.h"

namespace assetgen::pieces {

midi::Song Shrine();   // shrine: the stone stairway, a festival tune
midi::Song CarPark();  // carpark: the convenience store, a bouncy shuffle
midi::Song Rooftop();  // rooftop: the school roof in the wind, soaring rock

}  // namespace assetgen::pieces
