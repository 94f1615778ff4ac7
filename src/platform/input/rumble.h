// Haptic feedback on whatever can give it.
#pragma once

namespace plat {

// One rumble of the given strength (0 to 1) for ms milliseconds on every pad that can
// rumble; nothing where none can.
void Rumble(float strength, int ms);
// While muted, Rumble does nothing (a copy of the round played headless must not be felt).
void MuteRumble(bool muted);

}  // namespace plat
