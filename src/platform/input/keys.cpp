// Key state by the game's key codes: each code's bound key, read from SDL's keyboard state or
// from a script, merged with whatever the game controllers hold down.
#include "platform/input/keys.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

#include "platform/input/bindings.h"
#include "platform/input/pads.h"
#include "platform/input/prompts.h"

namespace plat {
namespace {

struct KeyState {
    bool scripted = false;
    std::vector<int32_t> down;  // scripted keys held, in the order they went down
    bool fed = false;           // a replay holds the game's keys
    uint32_t fedMask = 0;
    bool pressedSincePoll = false;  // a scripted key went down since the pads were last read
};
KeyState keyState;

bool KeyHeld(int32_t key) {
    if (key == SDLK_UNKNOWN) return false;
    if (keyState.scripted) return std::find(keyState.down.begin(), keyState.down.end(), key) != keyState.down.end();
    int count = 0;
    const Uint8* keys = SDL_GetKeyboardState(&count);
    const SDL_Scancode sc = SDL_GetScancodeFromKey(key);
    return keys && sc > SDL_SCANCODE_UNKNOWN && sc < count && keys[sc] != 0;
}

bool BoundElsewhere(int32_t key) {
    return std::find(std::begin(bindings.key), std::end(bindings.key), key) != std::end(bindings.key);
}

// The other Shift and the keypad's Enter count with their twins, as long as no action has
// taken them for itself.
int32_t TwinOf(int32_t key) {
    switch (key) {
        case SDLK_LSHIFT: return SDLK_RSHIFT;
        case SDLK_RSHIFT: return SDLK_LSHIFT;
        case SDLK_RETURN: return SDLK_KP_ENTER;
        case SDLK_KP_ENTER: return SDLK_RETURN;
        default: return SDLK_UNKNOWN;
    }
}

// The key a code reads: its action's binding, Escape for itself, and a letter or digit with
// no action for its own key.
int32_t KeyOfCode(int vk) {
    Action action;
    if (ActionOfCode(vk, &action)) return bindings[action];
    if (vk == VK_ESCAPE) return SDLK_ESCAPE;
    if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) return SDL_Keycode(std::tolower(vk));
    return SDLK_UNKNOWN;
}

bool CodeDown(int vk) {
    const int32_t key = KeyOfCode(vk);
    if (KeyHeld(key)) return true;
    const int32_t twin = TwinOf(key);
    return twin != SDLK_UNKNOWN && !BoundElsewhere(twin) && KeyHeld(twin);
}

}  // namespace

bool PlayerHoldsKey(int vk) {
    if (vk < 0 || vk > 255) return false;
    return CodeDown(vk) || PadHoldsKey(vk);
}

short GetAsyncKeyState(int vk) {
    if (vk < 0 || vk > 255) return 0;
    bool down = false;
    if (keyState.fed) {
        for (int i = 0; i < kGameKeyCount; ++i)
            if (kGameKeys[i] == vk) down = (keyState.fedMask >> i) & 1u;
    } else {
        down = PlayerHoldsKey(vk);
    }
    return down ? short(0x8000) : short(0);
}

// Escape is not among them: it quits through the window's messages, never by polling.
const int kGameKeys[kGameKeyCount] = {VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT, 'Z', 'X', VK_SHIFT, VK_RETURN,
                                      VK_SPACE, 'I', 'O', 'W', 'A', 'S', 'D', 'R', 'F'};

uint32_t GameKeyMask() {
    uint32_t mask = 0;
    for (int i = 0; i < kGameKeyCount; ++i)
        if (GetAsyncKeyState(kGameKeys[i]) & 0x8000) mask |= 1u << i;
    return mask;
}

void FeedGameKeys(uint32_t mask) {
    keyState.fed = true;
    keyState.fedMask = mask;
}

void StopFeedingKeys() {
    keyState.fed = false;
    keyState.fedMask = 0;
}

bool FeedingKeys() { return keyState.fed; }

void UseScriptedKeys(bool scripted) { keyState.scripted = scripted; }

void PressKey(int32_t key, bool down) {
    auto& held = keyState.down;
    held.erase(std::remove(held.begin(), held.end(), key), held.end());
    if (down && key != SDLK_UNKNOWN) {
        held.push_back(key);
        keyState.pressedSincePoll = true;
    }
}

void SetKeyDown(int vk, bool down) {
    if (vk >= 0 && vk <= 255) PressKey(KeyOfCode(vk), down);
}

bool TakeScriptedKeyPress() {
    const bool pressed = keyState.pressedSincePoll;
    keyState.pressedSincePoll = false;
    return pressed;
}

void ReleaseAllKeys() { keyState.down.clear(); }

int32_t FirstKeyDown() {
    if (keyState.scripted) return keyState.down.empty() ? 0 : keyState.down.front();
    int count = 0;
    const Uint8* keys = SDL_GetKeyboardState(&count);
    for (int sc = SDL_SCANCODE_A; keys && sc < count; ++sc)
        if (keys[sc]) {
            const SDL_Keycode key = SDL_GetKeyFromScancode(SDL_Scancode(sc));
            if (key != SDLK_UNKNOWN) return key;
        }
    return 0;
}

int32_t KeyFromName(const char* name) {
    if (std::strcmp(name, "Shift") == 0) return SDLK_LSHIFT;
    if (std::strcmp(name, "Enter") == 0) return SDLK_RETURN;
    return KeyOfName(name);
}

}  // namespace plat
