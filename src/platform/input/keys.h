// Keyboard state by the key codes the game polls. Each code is an action whose key the player
// may choose (bindings.h); the real backend reads SDL's keyboard state for that key, tests and
// scripts press keys directly. A code is also down while a game controller holds it (pads.h),
// in scripted mode too.
#pragma once

#include <cstdint>

namespace plat {

enum VirtualKey : int {
    VK_RETURN = 0x0D,
    VK_SHIFT = 0x10,
    VK_ESCAPE = 0x1B,
    VK_SPACE = 0x20,
    VK_LEFT = 0x25,
    VK_UP = 0x26,
    VK_RIGHT = 0x27,
    VK_DOWN = 0x28,
    // Letters are their upper-case ASCII codes: 'A', 'D', 'F', 'I', 'O', 'R', 'S', 'W', 'X', 'Z'.
};

// High bit (0x8000) set while the key bound to the code is held down.
short GetAsyncKeyState(int vk);

// Scripted keys: while scripted, the keys pressed here take the keyboard's place.
void UseScriptedKeys(bool scripted);
// Presses or releases a keyboard key by its SDL key code.
void PressKey(int32_t key, bool down);
// Presses or releases the key now bound to the game's code vk.
void SetKeyDown(int vk, bool down);
void ReleaseAllKeys();
// Whether a scripted key went down since the last call: the pads' poll notes it for the
// prompts after the pads' own presses, as the keyboard's messages are read after the pads.
bool TakeScriptedKeyPress();

// The first keyboard key held down (SDL key code), 0 when none: what a new binding takes.
int32_t FirstKeyDown();

// A keyboard key from a script name: SDL's names ("Up", "Z", "Left Shift", "Return") and the
// short "Shift" and "Enter"; 0 when unknown.
int32_t KeyFromName(const char* name);

// Replays. The keys the game reads, one bit each (kGameKeys order), as held right now.
extern const int kGameKeys[17];
constexpr int kGameKeyCount = 17;
uint32_t GameKeyMask();
// While fed, GetAsyncKeyState answers from the mask alone: neither the keyboard, the script
// nor a pad reaches the game.
void FeedGameKeys(uint32_t mask);
void StopFeedingKeys();
bool FeedingKeys();
// The player's own hand on a key, whether or not keys are fed (to stop or speed a replay).
bool PlayerHoldsKey(int vk);

}  // namespace plat
