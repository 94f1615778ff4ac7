// Virtual pads on SDL's virtual-joystick driver.
#include "platform/input/pad_virtual.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace plat {
namespace {

// SDL ends a rumble whose time is up with a rumble of nothing: that is no new rumble.
int SDLCALL RecordRumble(void* userdata, Uint16 low, Uint16 high) {
    auto* pad = static_cast<VirtualPad*>(userdata);
    if (low == 0 && high == 0) return 0;
    ++pad->rumbles;
    pad->rumbleLow = low;
    pad->rumbleHigh = high;
    return 0;
}

// The device index is where the joystick sits in SDL's list now: it moves as others go.
int DeviceIndex(int instanceId) {
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_JoystickGetDeviceInstanceID(i) == instanceId) return i;
    return -1;
}

bool IsTrigger(SDL_GameControllerAxis axis) {
    return axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
}

// A mapped trigger reads the raw axis's whole range as 0 to 32767: a raw -32768 is at rest.
Sint16 RawTrigger(int value) { return Sint16(std::clamp(value, 0, 32767) * 2 - 32767); }

// A pad of each family SDL knows by its USB ids: an Xbox 360 pad, a DualShock 4, a Switch Pro.
struct PadKind {
    const char* name;
    Uint16 vendor, product;
};
constexpr PadKind kPadKinds[] = {
    {"xbox", 0x045e, 0x028e}, {"playstation", 0x054c, 0x09cc}, {"nintendo", 0x057e, 0x2009}, {"neutral", 0, 0}};

const PadKind* KindOf(const char* kind) {
    for (const PadKind& k : kPadKinds)
        if (std::strcmp(k.name, kind) == 0) return &k;
    return nullptr;
}

}  // namespace

bool IsPadKindName(const char* kind) { return KindOf(kind) != nullptr; }

bool PlugVirtualPad(VirtualPad* pad, bool mappable, const char* name, const char* kind) {
    if (pad->joystick) return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        std::fprintf(stderr, "pomelane: no virtual pad: %s\n", SDL_GetError());
        return false;
    }
    // A script's pad counts whether or not a window has the focus.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = mappable ? SDL_JOYSTICK_TYPE_GAMECONTROLLER : SDL_JOYSTICK_TYPE_UNKNOWN;
    desc.naxes = mappable ? SDL_CONTROLLER_AXIS_MAX : 2;
    desc.nbuttons = mappable ? SDL_CONTROLLER_BUTTON_MAX : 4;
    desc.name = name;
    if (const PadKind* k = KindOf(kind)) {
        desc.vendor_id = k->vendor;
        desc.product_id = k->product;
    }
    desc.userdata = pad;
    desc.Rumble = &RecordRumble;
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    SDL_Joystick* joystick = index >= 0 ? SDL_JoystickOpen(index) : nullptr;
    if (!joystick) {
        std::fprintf(stderr, "pomelane: no virtual pad: %s\n", SDL_GetError());
        if (index >= 0) SDL_JoystickDetachVirtual(index);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        return false;
    }
    pad->joystick = joystick;
    pad->instanceId = SDL_JoystickInstanceID(joystick);
    if (mappable) {
        SetVirtualPadAxis(pad, "lefttrigger", 0);
        SetVirtualPadAxis(pad, "righttrigger", 0);
    }
    return true;
}

void UnplugVirtualPad(VirtualPad* pad) {
    if (!pad->joystick) return;
    const int index = DeviceIndex(pad->instanceId);
    if (index >= 0) SDL_JoystickDetachVirtual(index);
    SDL_JoystickClose(static_cast<SDL_Joystick*>(pad->joystick));
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    pad->joystick = nullptr;
    pad->instanceId = -1;
}

bool SetVirtualPadButton(VirtualPad* pad, const char* button, bool down) {
    const SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(button);
    if (!pad->joystick || b == SDL_CONTROLLER_BUTTON_INVALID) return false;
    // The virtual controller's mapping numbers its buttons as SDL's enum does.
    return SDL_JoystickSetVirtualButton(static_cast<SDL_Joystick*>(pad->joystick), b, down ? 1 : 0) == 0;
}

bool SetVirtualPadAxis(VirtualPad* pad, const char* axis, int value) {
    const SDL_GameControllerAxis a = SDL_GameControllerGetAxisFromString(axis);
    if (!pad->joystick || a == SDL_CONTROLLER_AXIS_INVALID) return false;
    const Sint16 raw = IsTrigger(a) ? RawTrigger(value) : Sint16(std::clamp(value, -32768, 32767));
    return SDL_JoystickSetVirtualAxis(static_cast<SDL_Joystick*>(pad->joystick), a, raw) == 0;
}

bool IsPadButtonName(const char* name) {
    return SDL_GameControllerGetButtonFromString(name) != SDL_CONTROLLER_BUTTON_INVALID;
}

bool IsPadAxisName(const char* name) {
    return SDL_GameControllerGetAxisFromString(name) != SDL_CONTROLLER_AXIS_INVALID;
}

}  // namespace plat
