// The one place a prompt learns what to call a control: the bound key's name in the player's
// language while the keyboard was used last, the pad's glyph (by the pad's family) once a pad
// was. Every prompt, hint and how-to text that names a control asks here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/input/bindings.h"
#include "platform/input/pad_glyphs.h"

namespace plat {

enum class PromptDevice { keys, pad };
using PadFamily = pad_glyphs::Family;

// "xbox", "playstation", "nintendo", "neutral".
const char* PadFamilyName(PadFamily family);

// A press seen on the keyboard or on a pad of that family. The last one seen before a frame
// begins decides that frame's prompts; holding a control switches nothing.
void NoteKeyPress();
void NotePadPress(PadFamily family);
// Called as each frame begins: what the prompts show for the whole frame.
void BeginPromptFrame();
PromptDevice PromptsDevice();
// The family of the pad last pressed (Xbox-style until a pad has been).
PadFamily PromptsPadFamily();
// Back to the keyboard, as at start-up.
void ResetPrompts();

struct ControlPrompt {
    bool glyph = false;
    std::string text;            // the key's name; for a glyph, its name for logs
    pad_glyphs::Box cell{};      // the glyph on bitmap/Pad.bmp
};
constexpr const char* kPadGlyphSheet = "bitmap/Pad.bmp";

// The control of action on the device last used.
ControlPrompt PromptFor(Action action);
// On a given device: the bound key, or the pad's first control for it.
ControlPrompt KeyPromptFor(Action action);
ControlPrompt PadPromptFor(Action action, PadFamily family);
// Every pad control that does the action (a button, then a stick direction), for the controls page.
std::vector<ControlPrompt> PadPromptsFor(Action action, PadFamily family);

// A key's name in the player's language ("Space", "Leertaste"); letters, digits and keys with
// no translated name keep SDL's name.
std::string KeyDisplayName(int32_t key);

// What the prompts drew since the last BeginPromptFrame: "key:NAME" or "pad:FAMILY:CONTROL".
// Tests read it; it is cleared every frame and holds at most a few dozen entries.
void NotePromptDrawn(const ControlPrompt& prompt);
const std::vector<std::string>& PromptsDrawn();

}  // namespace plat
