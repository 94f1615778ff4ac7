// The "pad" verb: one virtual game controller that a script drives through SDL's own
// controller path. "pad BUTTON down|up", "pad AXIS VALUE", "pad plug", "pad unplug"; the
// first pad line of a script plugs the pad in.
#pragma once

#include <string>
#include <vector>

#include "script.h"

// Checks a pad line's arguments as the script is read; on a fault says why.
bool CheckPadArgs(const std::vector<std::string>& args, std::string* why);
bool ApplyPad(const ScriptEvent& ev);
// Rumbles the game asked of the script's pad.
int ScriptPadRumbles();
// Unplugs the pad at the end of the run.
void EndScriptPad();
