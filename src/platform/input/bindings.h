// Which keyboard key stands for each of the game's own key codes. The game keeps polling its
// codes (keys.h); the player may bind any key to each action, named as SDL names it in the
// player's layout. Escape is never bound: it always quits.
#pragma once

#include <cstdint>
#include <string>

namespace plat {

enum class Action : int {
    left, right, up, down, ok, cancel, power, menu,
    camera, zoom_in, zoom_out, fly_forward, fly_back, fly_left, fly_right, fly_up, fly_down,
};
constexpr int kActionCount = 17;

struct ActionInfo {
    const char* name;    // its name in pomelane.ini
    int vk;              // the game's key code it stands for
    int32_t defaultKey;  // SDL key code of the original key
};
const ActionInfo& InfoOf(Action action);
// The action the game code vk stands for; false for codes no action has (Escape).
bool ActionOfCode(int vk, Action* action);
// By its ini name; false when unknown.
bool ActionOfName(const std::string& name, Action* action);

struct KeyBindings {
    int32_t key[kActionCount];
    KeyBindings();  // the original keys
    int32_t operator[](Action a) const { return key[int(a)]; }
};

// Binds key to action. A key another action holds swaps with it (that action takes this
// one's old key). Escape and unknown keys are refused: false, nothing changes.
bool Bind(KeyBindings* bindings, Action action, int32_t key);

// The bindings the key state follows; the original keys until the settings say otherwise.
extern KeyBindings bindings;

// SDL's name of a key in the player's layout ("Z", "Left Shift"); "" for no key.
std::string KeyName(int32_t key);
// The key SDL knows by that name (any case); 0 when none.
int32_t KeyOfName(const std::string& name);
constexpr int32_t kEscapeKey = 27;  // SDLK_ESCAPE

}  // namespace plat
