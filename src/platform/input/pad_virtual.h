// Virtual game controllers for scripts and tests: SDL virtual joysticks of the
// game-controller type, so the pads see them through SDL's own controller path, exactly as
// they see a pad plugged into the machine. Works headless, with no display.
#pragma once

#include <cstdint>

namespace plat {

struct VirtualPad {
    int instanceId = -1;          // SDL's joystick instance id while plugged in, else -1
    void* joystick = nullptr;     // the driver's own handle on it, for setting its inputs
    int rumbles = 0;              // rumbles asked of it so far (not counting their ends)
    uint16_t rumbleLow = 0;       // the last rumble's motor strengths
    uint16_t rumbleHigh = 0;
};

// Plugs the pad in (a no-op when it already is). mappable false makes a plain joystick with
// no game-controller mapping, the kind the pads must ignore. The pad must stay at its
// address while plugged: its rumbles are recorded there.
// kind makes it look like a pad of that family to SDL (its USB vendor and product): "xbox",
// "playstation", "nintendo"; anything else is a pad of no known family.
bool PlugVirtualPad(VirtualPad* pad, bool mappable = true, const char* name = "Pomelane virtual pad",
                    const char* kind = "");
bool IsPadKindName(const char* kind);
// Unplugs it (a no-op when it is not plugged in).
void UnplugVirtualPad(VirtualPad* pad);

// BUTTON and AXIS are SDL's controller names ("a", "start", "dpup", "leftx", "righttrigger").
// Axis values run from -32768 to 32767; a trigger rests at 0 and is full at 32767.
bool SetVirtualPadButton(VirtualPad* pad, const char* button, bool down);
bool SetVirtualPadAxis(VirtualPad* pad, const char* axis, int value);
bool IsPadButtonName(const char* name);
bool IsPadAxisName(const char* name);

}  // namespace plat
