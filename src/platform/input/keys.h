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

// The first keyboard key held down (SDL key code), 0 when none: what a new binding takes.
int32_t FirstKeyDown();

// A keyboard key from a script name: SDL's names ("Up", "Z", "Left Shift", "Return") and the
// short "Shift" and "Enter"; 0 when unknown.
int32_t KeyFromName(const char* name);

}  // namespace plat
