// Game controllers as keys. Every joystick SDL can map as a game controller (its built-in
// database, or SDL_GAMECONTROLLERCONFIG) holds down the virtual keys of its buttons and
// sticks; the key state merges them with the keyboard. Pads come and go at any time.
#pragma once

#include <string>
#include <vector>

namespace plat {

// Turns a stick or trigger into a key: pressed past kPadPressAt, released only once back
// under kPadReleaseAt, so one push is one press and resting noise presses nothing.
constexpr int kPadPressAt = 16384;
constexpr int kPadReleaseAt = 9830;

// Opens pads that came, closes pads that went (releasing every key they held) and reads the
// rest. The message poll calls it; it starts the controller subsystem the first time.
void PollPads();
// True while any open pad holds the key down.
bool PadHoldsKey(int vk);
int OpenPadCount();
// The pad's buttons and sticks that hold the key code vk, in the Xbox layout's names
// ("A", "D-pad ↑ / L stick ↑"); "" when none does.
std::string PadControlsFor(int vk);
// The glyphs (pad_glyphs.h) of the pad's controls that hold the key code vk, buttons first.
std::vector<int> PadGlyphsForCode(int vk);
// Whether SDL names a Nintendo pad's face buttons by their labels (its default) rather than
// by their places.
bool PadButtonsByLabel();
// Closes every pad and stops the controller subsystem; the next poll starts afresh.
void ClosePads();

}  // namespace plat
