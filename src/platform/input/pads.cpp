// Game controllers through SDL's game-controller API, read by polling: the device list is
// compared with the open pads on every poll, so no event is needed and none is left queued.
#include "platform/input/pads.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/input/keys.h"
#include "platform/input/pad_glyphs.h"
#include "platform/input/prompts.h"
#include "platform/input/rumble.h"

namespace plat {
namespace {

// Nothing maps to Escape: it quits at once.
struct ButtonKey {
    SDL_GameControllerButton button;
    int vk;
};
// Several buttons may share a code, as X and Y both hold Shift. PadControlsFor and
// PadGlyphsForCode list a code's buttons in this table's order.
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
    // Multiplied into the axis reading so a push the way this entry wants comes out positive.
    // SDL's sticks read negative to the left and up, hence -1 for those directions.
    int sign;
    int vk;
};
// Entries are matched index for index with kAxisNames, kAxisGlyphs and Pad::axisHeld, so
// reordering one means reordering the others. Triggers only take sign 1, because SDL reads them
// from 0 to 32767.
constexpr AxisKey kAxisKeys[] = {
    {SDL_CONTROLLER_AXIS_LEFTX, -1, VK_LEFT},  {SDL_CONTROLLER_AXIS_LEFTX, 1, VK_RIGHT},
    {SDL_CONTROLLER_AXIS_LEFTY, -1, VK_UP},    {SDL_CONTROLLER_AXIS_LEFTY, 1, VK_DOWN},
    {SDL_CONTROLLER_AXIS_RIGHTX, -1, 'A'},     {SDL_CONTROLLER_AXIS_RIGHTX, 1, 'D'},
    {SDL_CONTROLLER_AXIS_RIGHTY, -1, 'W'},     {SDL_CONTROLLER_AXIS_RIGHTY, 1, 'S'},
    {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1, 'R'}, {SDL_CONTROLLER_AXIS_TRIGGERLEFT, 1, 'F'},
};
constexpr int kAxisKeyCount = int(sizeof kAxisKeys / sizeof kAxisKeys[0]);

// One open controller, with the state kept between polls that tells a fresh press from a held
// control.
struct Pad {
    SDL_GameController* controller = nullptr;
    SDL_JoystickID id = -1;
    PadFamily family = pad_glyphs::kNeutral;
    bool axisHeld[kAxisKeyCount] = {};  // the hysteresis latch of each stick direction
    // Indexed by SDL's button enum; only the buttons in kButtonKeys are ever written.
    bool buttonHeld[SDL_CONTROLLER_BUTTON_MAX] = {};
};

// How the pad's buttons are marked, from the kind SDL tells it to be.
PadFamily FamilyOf(SDL_GameController* controller) {
    switch (SDL_GameControllerGetType(controller)) {
        case SDL_CONTROLLER_TYPE_XBOX360:
        case SDL_CONTROLLER_TYPE_XBOXONE:
        case SDL_CONTROLLER_TYPE_AMAZON_LUNA:
        case SDL_CONTROLLER_TYPE_GOOGLE_STADIA:
        case SDL_CONTROLLER_TYPE_NVIDIA_SHIELD: return pad_glyphs::kXbox;
        case SDL_CONTROLLER_TYPE_PS3:
        case SDL_CONTROLLER_TYPE_PS4:
        case SDL_CONTROLLER_TYPE_PS5: return pad_glyphs::kPlayStation;
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO:
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_LEFT:
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_RIGHT:
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_PAIR: return pad_glyphs::kNintendo;
        // Any controller type not listed above, an unknown one included, gets the neutral glyph
        // row.
        default: return pad_glyphs::kNeutral;
    }
}

struct PadsState {
    bool started = false;
    bool failed = false;                 // the subsystem would not start: said once, not retried
    std::vector<Pad> pads;
    std::vector<SDL_JoystickID> ignored;  // joysticks already reported as unmappable
    // Every code any open pad held at the last poll, indexed 0 to 255. It is replaced whole on
    // each poll, never patched.
    bool down[256] = {};
};
PadsState padsState;

// Starts the subsystem lazily and at most once. After a failure it keeps answering false until
// ClosePads resets padsState, which clears failed too.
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

// True for a joystick that is already open or already reported, so each joystick is opened or
// logged only once while it stays plugged in.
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

// Walks SDL's current device list. Every valid instance id is recorded in present, whether it is
// opened, ignored or already known, so the pruning below only drops joysticks that really left.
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
        // A controller that fails to open is ignored with SDL's error as the reason, so it is not
        // retried on each poll while it stays plugged in.
        if (!pad.controller) {
            Ignore(i, id, SDL_GetError());
            continue;
        }
        pad.id = id;
        pad.family = FamilyOf(pad.controller);
        padsState.pads.push_back(pad);
    }
    // An unmappable joystick that went is forgotten; if it comes back it is named again.
    auto gone = [&](SDL_JoystickID id) { return std::find(present.begin(), present.end(), id) == present.end(); };
    padsState.ignored.erase(std::remove_if(padsState.ignored.begin(), padsState.ignored.end(), gone),
                            padsState.ignored.end());
}

// Erases while iterating: erase returns the next element, so no pad is skipped. A closed pad's
// keys drop because PollPads rebuilds down only from the pads still open.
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

// Reads the pad into down; a control that went down since the last read is a press, which
// turns the prompts to this pad.
void Read(Pad* pad, bool* down) {
    bool pressed = false;
    for (const ButtonKey& b : kButtonKeys) {
        const bool now = SDL_GameControllerGetButton(pad->controller, b.button) != 0;
        // Compared against the previous poll's state, so a button held over many polls counts as
        // one press.
        pressed = pressed || (now && !pad->buttonHeld[b.button]);
        pad->buttonHeld[b.button] = now;
        if (now) down[b.vk] = true;
    }
    for (int k = 0; k < kAxisKeyCount; ++k) {
        // Computed in int, so a raw -32768 times -1 gives 32768 without overflow. For example, a
        // left stick at -20000 gives VK_LEFT a push of 20000 and VK_RIGHT a push of -20000.
        const int push = int(SDL_GameControllerGetAxis(pad->controller, kAxisKeys[k].axis)) * kAxisKeys[k].sign;
        bool& held = pad->axisHeld[k];
        const bool was = held;
        // Hysteresis. Pushes of 20000 then 12000 stay held, because 12000 is above 9830. A push of
        // exactly 9830 releases, and a later 15000 does not press again, because it is under
        // 16384.
        held = held ? push > kPadReleaseAt : push >= kPadPressAt;
        pressed = pressed || (held && !was);
        if (held) down[kAxisKeys[k].vk] = true;
    }
    if (pressed) NotePadPress(pad->family);
}

}  // namespace

// Order matters here. Gone pads are closed before reading, and every pad is read into a local
// array that is copied in only at the end. A scripted key press is noted after the pads' presses,
// so in a poll with both the keyboard is the device the prompts take.
void PollPads() {
    if (!Start()) {
        // Even with no controller subsystem, scripted key presses still reach the prompts.
        if (TakeScriptedKeyPress()) NoteKeyPress();
        return;
    }
    SDL_GameControllerUpdate();
    CloseGonePads();
    OpenNewPads();
    bool down[256] = {};
    for (Pad& pad : padsState.pads) Read(&pad, down);
    if (TakeScriptedKeyPress()) NoteKeyPress();
    std::copy(std::begin(down), std::end(down), std::begin(padsState.down));
    // Nobody reads these events (state is polled), and with no window nobody drains them.
    SDL_FlushEvents(SDL_JOYAXISMOTION, SDL_CONTROLLERSENSORUPDATE);
}

// Joined with " / ", buttons first and then axes. For example, VK_UP gives "D-pad ↑ / L stick ↑",
// VK_SHIFT gives "X / Y", and VK_ESCAPE gives "".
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

// Builds its list the same way as PadControlsFor; VK_SHIFT, for example, gives {kX, kY}.
std::vector<int> PadGlyphsForCode(int vk) {
    static const struct { SDL_GameControllerButton button; int glyph; } kButtonGlyphs[] = {
        {SDL_CONTROLLER_BUTTON_DPAD_UP, pad_glyphs::kDpadUp},     {SDL_CONTROLLER_BUTTON_DPAD_DOWN, pad_glyphs::kDpadDown},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, pad_glyphs::kDpadLeft}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, pad_glyphs::kDpadRight},
        {SDL_CONTROLLER_BUTTON_A, pad_glyphs::kA},                {SDL_CONTROLLER_BUTTON_B, pad_glyphs::kB},
        {SDL_CONTROLLER_BUTTON_X, pad_glyphs::kX},                {SDL_CONTROLLER_BUTTON_Y, pad_glyphs::kY},
        {SDL_CONTROLLER_BUTTON_START, pad_glyphs::kStart},        {SDL_CONTROLLER_BUTTON_BACK, pad_glyphs::kBack},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, pad_glyphs::kLeftShoulder},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, pad_glyphs::kRightShoulder},
    };
    static const int kAxisGlyphs[kAxisKeyCount] = {
        pad_glyphs::kLeftStickLeft,  pad_glyphs::kLeftStickRight,  pad_glyphs::kLeftStickUp,  pad_glyphs::kLeftStickDown,
        pad_glyphs::kRightStickLeft, pad_glyphs::kRightStickRight, pad_glyphs::kRightStickUp, pad_glyphs::kRightStickDown,
        pad_glyphs::kRightTrigger,   pad_glyphs::kLeftTrigger,
    };
    std::vector<int> out;
    for (const ButtonKey& b : kButtonKeys)
        if (b.vk == vk)
            for (const auto& g : kButtonGlyphs)
                if (g.button == b.button) out.push_back(g.glyph);
    for (int i = 0; i < kAxisKeyCount; ++i)
        if (kAxisKeys[i].vk == vk) out.push_back(kAxisGlyphs[i]);
    return out;
}

// SDL_TRUE is the fallback used when the hint is unset.
bool PadButtonsByLabel() {
    return SDL_GetHintBoolean(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, SDL_TRUE) == SDL_TRUE;
}

// Any code outside 0 to 255 reads as not held.
bool PadHoldsKey(int vk) { return vk >= 0 && vk < 256 && padsState.down[vk]; }

int OpenPadCount() { return int(padsState.pads.size()); }

// The subsystem is quit only if Start had initialised it, keeping SDL's init and quit counts
// balanced. Resetting padsState clears held keys, ignored joysticks and the failed flag.
void ClosePads() {
    for (Pad& pad : padsState.pads) SDL_GameControllerClose(pad.controller);
    if (padsState.started) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    padsState = PadsState{};
}

namespace {
bool rumbleMuted = false;
}  // namespace

void MuteRumble(bool muted) { rumbleMuted = muted; }

// Strength is clamped to 0..1 and scaled onto both motors; 0.5 gives 32767 after truncation. A
// negative ms becomes 0. Pads that open later do not get a rumble already in progress.
void Rumble(float strength, int ms) {
    if (rumbleMuted) return;
    const float s = std::clamp(strength, 0.0f, 1.0f);
    const Uint16 level = Uint16(s * 65535.0f);
    for (Pad& pad : padsState.pads)
        SDL_GameControllerRumble(pad.controller, level, level, Uint32(std::max(ms, 0)));
}

}  // namespace plat
