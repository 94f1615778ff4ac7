// Game controllers through SDL's game-controller API, read by polling: the device list is
// compared with the open pads on every poll, so no event is needed and none is left queued.
#include "platform/input/pads.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/input/keys.h"
#include "platform/input/rumble.h"

namespace plat {
namespace {

// Nothing maps to Escape: it quits at once.
struct ButtonKey {
    SDL_GameControllerButton button;
    int vk;
};
constexpr ButtonKey kButtonKeys[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_UP, VK_UP},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, VK_DOWN},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, VK_LEFT},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, VK_RIGHT},
    {SDL_CONTROLLER_BUTTON_A, 'Z'},
    {SDL_CONTROLLER_BUTTON_B, 'X'},
    {SDL_CONTROLLER_BUTTON_START, VK_RETURN},
    {SDL_CONTROLLER_BUTTON_X, VK_SHIFT},
    {SDL_CONTROLLER_BUTTON_Y, VK_SHIFT},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 'I'},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 'O'},
    {SDL_CONTROLLER_BUTTON_BACK, VK_SPACE},
};

// One direction of a stick, or a trigger (which only goes one way).
struct AxisKey {
    SDL_GameControllerAxis axis;
    int sign;
    int vk;
};
constexpr AxisKey kAxisKeys[] = {
    {SDL_CONTROLLER_AXIS_LEFTX, -1, VK_LEFT},  {SDL_CONTROLLER_AXIS_LEFTX, 1, VK_RIGHT},
    {SDL_CONTROLLER_AXIS_LEFTY, -1, VK_UP},    {SDL_CONTROLLER_AXIS_LEFTY, 1, VK_DOWN},
    {SDL_CONTROLLER_AXIS_RIGHTX, -1, 'A'},     {SDL_CONTROLLER_AXIS_RIGHTX, 1, 'D'},
    {SDL_CONTROLLER_AXIS_RIGHTY, -1, 'W'},     {SDL_CONTROLLER_AXIS_RIGHTY, 1, 'S'},
    {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1, 'R'}, {SDL_CONTROLLER_AXIS_TRIGGERLEFT, 1, 'F'},
};
constexpr int kAxisKeyCount = int(sizeof kAxisKeys / sizeof kAxisKeys[0]);

struct Pad {
    SDL_GameController* controller = nullptr;
    SDL_JoystickID id = -1;
    bool axisHeld[kAxisKeyCount] = {};  // the hysteresis latch of each stick direction
};

struct PadsState {
    bool started = false;
    bool failed = false;                 // the subsystem would not start: said once, not retried
    std::vector<Pad> pads;
    std::vector<SDL_JoystickID> ignored;  // joysticks already reported as unmappable
    bool down[256] = {};
};
PadsState padsState;

bool Start() {
    if (padsState.started) return true;
    if (padsState.failed) return false;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        std::fprintf(stderr, "pomelane: game controllers unavailable: %s\n", SDL_GetError());
        padsState.failed = true;
        return false;
    }
    padsState.started = true;
    return true;
}

bool Known(SDL_JoystickID id) {
    for (const Pad& p : padsState.pads)
        if (p.id == id) return true;
    return std::find(padsState.ignored.begin(), padsState.ignored.end(), id) != padsState.ignored.end();
}

void Ignore(int index, SDL_JoystickID instance, const char* why) {
    const char* name = SDL_JoystickNameForIndex(index);
    // Named as a mapping line in SDL_GAMECONTROLLERCONFIG must name it: after the bus, SDL's
    // GUIDs keep a checksum of the name (zero in older ones), which a line that names the
    // joystick by its GUID leaves out; with it, the line matches nothing.
    SDL_JoystickGUID id = SDL_JoystickGetDeviceGUID(index);
    id.data[2] = id.data[3] = 0;
    char guid[33] = {};
    SDL_JoystickGetGUIDString(id, guid, sizeof guid);
    std::fprintf(stderr, "pomelane: ignoring joystick \"%s\" (%s): %s\n", name ? name : "?", guid, why);
    padsState.ignored.push_back(instance);
}

void OpenNewPads() {
    const int count = SDL_NumJoysticks();
    std::vector<SDL_JoystickID> present;
    for (int i = 0; i < count; ++i) {
        const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(i);
        if (id < 0) continue;
        present.push_back(id);
        if (Known(id)) continue;
        if (!SDL_IsGameController(i)) {
            Ignore(i, id, "no game-controller mapping (SDL_GAMECONTROLLERCONFIG can give one)");
            continue;
        }
        Pad pad;
        pad.controller = SDL_GameControllerOpen(i);
        if (!pad.controller) {
            Ignore(i, id, SDL_GetError());
            continue;
        }
        pad.id = id;
        padsState.pads.push_back(pad);
    }
    // An unmappable joystick that went is forgotten; if it comes back it is named again.
    auto gone = [&](SDL_JoystickID id) { return std::find(present.begin(), present.end(), id) == present.end(); };
    padsState.ignored.erase(std::remove_if(padsState.ignored.begin(), padsState.ignored.end(), gone),
                            padsState.ignored.end());
}

void CloseGonePads() {
    auto& pads = padsState.pads;
    for (auto it = pads.begin(); it != pads.end();) {
        if (SDL_GameControllerGetAttached(it->controller)) {
            ++it;
            continue;
        }
        SDL_GameControllerClose(it->controller);
        it = pads.erase(it);
    }
}

void Read(Pad* pad, bool* down) {
    for (const ButtonKey& b : kButtonKeys)
        if (SDL_GameControllerGetButton(pad->controller, b.button)) down[b.vk] = true;
    for (int k = 0; k < kAxisKeyCount; ++k) {
        const int push = int(SDL_GameControllerGetAxis(pad->controller, kAxisKeys[k].axis)) * kAxisKeys[k].sign;
        bool& held = pad->axisHeld[k];
        held = held ? push > kPadReleaseAt : push >= kPadPressAt;
        if (held) down[kAxisKeys[k].vk] = true;
    }
}

}  // namespace

void PollPads() {
    if (!Start()) return;
    SDL_GameControllerUpdate();
    CloseGonePads();
    OpenNewPads();
    bool down[256] = {};
    for (Pad& pad : padsState.pads) Read(&pad, down);
    std::copy(std::begin(down), std::end(down), std::begin(padsState.down));
    // Nobody reads these events (state is polled), and with no window nobody drains them.
    SDL_FlushEvents(SDL_JOYAXISMOTION, SDL_CONTROLLERSENSORUPDATE);
}

std::string PadControlsFor(int vk) {
    static const struct { SDL_GameControllerButton button; const char* name; } kButtonNames[] = {
        {SDL_CONTROLLER_BUTTON_DPAD_UP, "D-pad \u2191"},    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "D-pad \u2193"},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "D-pad \u2190"},  {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "D-pad \u2192"},
        {SDL_CONTROLLER_BUTTON_A, "A"}, {SDL_CONTROLLER_BUTTON_B, "B"}, {SDL_CONTROLLER_BUTTON_X, "X"},
        {SDL_CONTROLLER_BUTTON_Y, "Y"}, {SDL_CONTROLLER_BUTTON_START, "Start"}, {SDL_CONTROLLER_BUTTON_BACK, "Back"},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "LB"}, {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "RB"},
    };
    static const char* const kAxisNames[kAxisKeyCount] = {
        "L stick \u2190", "L stick \u2192", "L stick \u2191", "L stick \u2193", "R stick \u2190",
        "R stick \u2192", "R stick \u2191", "R stick \u2193", "RT", "LT",
    };
    std::string out;
    auto add = [&](const char* name) { out += (out.empty() ? "" : " / ") + std::string(name); };
    for (const ButtonKey& b : kButtonKeys)
        if (b.vk == vk)
            for (const auto& n : kButtonNames)
                if (n.button == b.button) add(n.name);
    for (int i = 0; i < kAxisKeyCount; ++i)
        if (kAxisKeys[i].vk == vk) add(kAxisNames[i]);
    return out;
}

bool PadHoldsKey(int vk) { return vk >= 0 && vk < 256 && padsState.down[vk]; }

int OpenPadCount() { return int(padsState.pads.size()); }

void ClosePads() {
    for (Pad& pad : padsState.pads) SDL_GameControllerClose(pad.controller);
    if (padsState.started) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    padsState = PadsState{};
}

namespace {
bool rumbleMuted = false;
}  // namespace

void MuteRumble(bool muted) { rumbleMuted = muted; }

void Rumble(float strength, int ms) {
    if (rumbleMuted) return;
    const float s = std::clamp(strength, 0.0f, 1.0f);
    const Uint16 level = Uint16(s * 65535.0f);
    for (Pad& pad : padsState.pads)
        SDL_GameControllerRumble(pad.controller, level, level, Uint32(std::max(ms, 0)));
}

}  // namespace plat
