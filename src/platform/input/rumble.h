// Haptic feedback on whatever can give it.
#pragma once

namespace plat {

// One rumble of the given strength (0 to 1) for ms milliseconds on every pad that can
// rumble; nothing where none can.
void Rumble(float strength, int ms);

}  // namespace plat
