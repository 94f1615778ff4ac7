/*
 * Keeps one virtual controller for the whole run and drives it from script lines. CheckPadArgs
 * runs while the script is parsed, so ApplyPad, called on the line's frame, can rely on the
 * argument shape it accepted. ScriptPadRumbles reports what the game asked of the pad to the state
 * dump, and EndScriptPad unplugs the pad after the run.
 */
#include "pad_verb.h"

#include <cstdlib>

#include "platform/input/pad_virtual.h"

namespace {

// The script's only pad, shared by every pad line from its plug until the run ends.
plat::VirtualPad scriptPad;

bool ParseAxisValue(const std::string& text, int* value) {
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    // The empty check is needed because strtol consumes nothing on "" and leaves end on the
    // terminator; the bounds are a signed 16-bit axis, so "40000" and "12x" both fail.
    if (text.empty() || *end != '\0' || v < -32768 || v > 32767) return false;
    *value = int(v);
    return true;
}

}  // namespace

bool CheckPadArgs(const std::vector<std::string>& args, std::string* why) {
    const std::string& what = args[0];
    if (args.size() == 1) {
        if (what == "plug" || what == "unplug") return true;
        *why = "pad takes plug [KIND], unplug, BUTTON down|up or AXIS VALUE";
        return false;
    }
    if (what == "plug") {
        if (plat::IsPadKindName(args[1].c_str())) return true;
        *why = "pad plug takes xbox, playstation, nintendo or neutral";
        return false;
    }
    int value = 0;
    if (plat::IsPadButtonName(what.c_str())) {
        if (args[1] == "down" || args[1] == "up") return true;
        *why = "pad button '" + what + "' takes down or up";
        return false;
    }
    if (plat::IsPadAxisName(what.c_str())) {
        if (ParseAxisValue(args[1], &value)) return true;
        *why = "pad axis '" + what + "' takes a value from -32768 to 32767";
        return false;
    }
    *why = "unknown pad button or axis '" + what + "'";
    return false;
}

bool ApplyPad(const ScriptEvent& ev) {
    const std::string& what = ev.args[0];
    if (what == "unplug") {
        plat::UnplugVirtualPad(&scriptPad);
        return true;
    }
    if (what == "plug" && ev.args.size() == 2) {
        // A pad of another family: the one plugged in goes first.
        plat::UnplugVirtualPad(&scriptPad);
        return plat::PlugVirtualPad(&scriptPad, true, "Pomelane virtual pad", ev.args[1].c_str());
    }
    // Every line except unplug and plug KIND passes through here, so a script's first button or
    // axis line plugs the pad in by itself.
    if (!plat::PlugVirtualPad(&scriptPad)) return false;
    if (what == "plug") return true;
    int value = 0;
    if (plat::IsPadButtonName(what.c_str()))
        return plat::SetVirtualPadButton(&scriptPad, what.c_str(), ev.args[1] == "down");
    // The value is parsed again because CheckPadArgs kept nothing. A name that is not a button is
    // taken as an axis, and for a button anything but down counts as up, because parsing let only
    // those names and words through.
    return ParseAxisValue(ev.args[1], &value) && plat::SetVirtualPadAxis(&scriptPad, what.c_str(), value);
}

int ScriptPadRumbles() { return scriptPad.rumbles; }

void EndScriptPad() { plat::UnplugVirtualPad(&scriptPad); }
