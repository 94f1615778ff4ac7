/*
 * Maps each game action to the SDL key that triggers it. kActions gives each action its ini name,
 * game key code and default key, in Action order. The global bindings start from those defaults,
 * and Bind changes them by swapping keys.
 */
#include "platform/input/bindings.h"

#include <SDL.h>

#include "platform/input/keys.h"

namespace plat {
namespace {

// Indexed by int(action), so its rows must stay in the order of Action.
const ActionInfo kActions[kActionCount] = {
    {"left", VK_LEFT, SDLK_LEFT},        {"right", VK_RIGHT, SDLK_RIGHT},
    {"up", VK_UP, SDLK_UP},              {"down", VK_DOWN, SDLK_DOWN},
    {"ok", 'Z', SDLK_z},                 {"cancel", 'X', SDLK_x},
    {"power", VK_SHIFT, SDLK_LSHIFT},    {"menu", VK_RETURN, SDLK_RETURN},
    {"camera", VK_SPACE, SDLK_SPACE},    {"zoom_in", 'I', SDLK_i},
    {"zoom_out", 'O', SDLK_o},           {"fly_forward", 'W', SDLK_w},
    {"fly_back", 'S', SDLK_s},           {"fly_left", 'A', SDLK_a},
    {"fly_right", 'D', SDLK_d},          {"fly_up", 'R', SDLK_r},
    {"fly_down", 'F', SDLK_f},
};
// Lets the header state Escape's code without including SDL.
static_assert(SDLK_ESCAPE == kEscapeKey, "Escape's code");

}  // namespace

KeyBindings bindings;

const ActionInfo& InfoOf(Action action) { return kActions[int(action)]; }

// Linear search; the first action with that code wins, and no row has Escape's code.
bool ActionOfCode(int vk, Action* action) {
    for (int i = 0; i < kActionCount; ++i)
        if (kActions[i].vk == vk) {
            *action = Action(i);
            return true;
        }
    return false;
}

bool ActionOfName(const std::string& name, Action* action) {
    for (int i = 0; i < kActionCount; ++i)
        if (name == kActions[i].name) {
            *action = Action(i);
            return true;
        }
    return false;
}

KeyBindings::KeyBindings() {
    for (int i = 0; i < kActionCount; ++i) key[i] = kActions[i].defaultKey;
}

bool Bind(KeyBindings* b, Action action, int32_t key) {
    // Refused keys leave every binding as it was. Escape stays free this way, and any key without
    // an SDL name is refused.
    if (key == SDLK_UNKNOWN || key == SDLK_ESCAPE || KeyName(key).empty()) return false;
    const int32_t old = b->key[int(action)];
    // Swap: with ok on Z and cancel on X, Bind(cancel, Z) gives ok X and then cancel Z. Binding an
    // action's own key changes nothing.
    for (int32_t& k : b->key)
        if (k == key) k = old;
    b->key[int(action)] = key;
    return true;
}

std::string KeyName(int32_t key) { return key == SDLK_UNKNOWN ? "" : SDL_GetKeyName(key); }

int32_t KeyOfName(const std::string& name) {
    // An empty name returns 0 at once, without a lookup in SDL.
    if (name.empty()) return 0;
    return SDL_GetKeyFromName(name.c_str());
}

}  // namespace plat
