// Prompts by the device last used: presses noted as they are seen, decided once a frame.
#include "platform/input/prompts.h"

#include <SDL.h>

#include <cstdio>

#include "platform/input/pads.h"
#include "platform/system/translate.h"

namespace plat {
namespace {

// Presses write pending at any time, and BeginPromptFrame copies it into shown, so one frame draws
// every prompt for a single device even if a press lands mid-frame.
struct PromptState {
    PromptDevice pending = PromptDevice::keys, shown = PromptDevice::keys;
    PadFamily pendingFamily = pad_glyphs::kXbox, shownFamily = pad_glyphs::kXbox;
    // The prompts drawn this frame, cleared by BeginPromptFrame and capped at 64 entries by
    // NotePromptDrawn.
    std::vector<std::string> drawn;
};
PromptState prompts;

// Keys whose names a player reads in their own language; the rest keep SDL's names.
struct KeyWord {
    int32_t key;
    const char* name;
};
// N_ only marks the names; Translate runs on each lookup in KeyDisplayName.
const KeyWord kKeyWords[] = {
    {SDLK_LSHIFT, N_("左シフト")},       {SDLK_RSHIFT, N_("右シフト")},
    {SDLK_SPACE, N_("スペース")},        {SDLK_RETURN, N_("エンター")},
    {SDLK_KP_ENTER, N_("テンキーのエンター")},
    {SDLK_UP, N_("↑キー")},             {SDLK_DOWN, N_("↓キー")},
    {SDLK_LEFT, N_("←キー")},           {SDLK_RIGHT, N_("→キー")},
    {SDLK_LCTRL, N_("左コントロール")},  {SDLK_RCTRL, N_("右コントロール")},
    {SDLK_LALT, N_("左オルト")},         {SDLK_RALT, N_("右オルト")},
    {SDLK_TAB, N_("タブ")},              {SDLK_BACKSPACE, N_("バックスペース")},
    {SDLK_DELETE, N_("デリート")},       {SDLK_INSERT, N_("インサート")},
    {SDLK_HOME, N_("ホーム")},           {SDLK_END, N_("エンド")},
    {SDLK_PAGEUP, N_("ページアップ")},   {SDLK_PAGEDOWN, N_("ページダウン")},
    {SDLK_CAPSLOCK, N_("キャプスロック")}, {SDLK_ESCAPE, N_("エスケープ")},
};

// What each family's controls are called in a log.
const char* GlyphName(int family, int glyph) {
    // Rows follow the Family enum and columns follow kA..kY.
    static const char* const kFace[pad_glyphs::kFamilyCount][4] = {
        {"a", "b", "x", "y"},
        {"cross", "circle", "square", "triangle"},
        {"a", "b", "x", "y"},
        {"south", "east", "west", "north"},
    };
    static const char* const kOthers[] = {
        "leftshoulder", "rightshoulder", "lefttrigger", "righttrigger", "start", "back",
        "dpup", "dpdown", "dpleft", "dpright",
        "lstickup", "lstickdown", "lstickleft", "lstickright",
        "rstickup", "rstickdown", "rstickleft", "rstickright",
    };
    // glyph - 4 makes kLeftShoulder index 0, so kOthers must follow the Glyph enum's order.
    return glyph < 4 ? kFace[family][glyph] : kOthers[glyph - 4];
}

ControlPrompt GlyphPrompt(int family, int glyph) {
    ControlPrompt p;
    p.glyph = true;
    p.text = GlyphName(family, glyph);
    p.cell = pad_glyphs::CellOf(family, glyph);
    return p;
}

}  // namespace

const char* PadFamilyName(PadFamily family) {
    static const char* const kNames[pad_glyphs::kFamilyCount] = {"xbox", "playstation", "nintendo", "neutral"};
    // Masking with 3 keeps the index inside the four names.
    return kNames[int(family) & 3];
}

void NoteKeyPress() { prompts.pending = PromptDevice::keys; }

void NotePadPress(PadFamily family) {
    prompts.pending = PromptDevice::pad;
    prompts.pendingFamily = family;
}

void BeginPromptFrame() {
    prompts.shown = prompts.pending;
    prompts.shownFamily = prompts.pendingFamily;
    prompts.drawn.clear();
}

PromptDevice PromptsDevice() { return prompts.shown; }
PadFamily PromptsPadFamily() { return prompts.shownFamily; }

void ResetPrompts() { prompts = PromptState{}; }

std::string KeyDisplayName(int32_t key) {
    for (const KeyWord& w : kKeyWords)
        if (w.key == key) return Translate(w.name);
    const std::string name = KeyName(key);
    // The keypad's keys: "Keypad 8" as "テンキー 8".
    static const std::string kKeypad = "Keypad ";
    // rfind at position 0 is a prefix test, and the size check rejects a bare "Keypad " with
    // nothing after it.
    if (name.rfind(kKeypad, 0) == 0 && name.size() > kKeypad.size()) {
        // snprintf cuts a longer result to 127 bytes plus the terminator.
        char text[128];
        std::snprintf(text, sizeof text, Translate(N_("テンキー %s")), name.c_str() + kKeypad.size());
        return text;
    }
    return name;
}

ControlPrompt KeyPromptFor(Action action) {
    ControlPrompt p;
    p.text = KeyDisplayName(bindings[action]);
    return p;
}

std::vector<ControlPrompt> PadPromptsFor(Action action, PadFamily family) {
    std::vector<ControlPrompt> out;
    for (int glyph : PadGlyphsForCode(InfoOf(action).vk)) {
        // Named by place, SDL's A on a Nintendo pad is its lower button, the one marked B.
        if (family == pad_glyphs::kNintendo && !PadButtonsByLabel() && glyph < 4) glyph ^= 1;
        out.push_back(GlyphPrompt(family, glyph));
    }
    return out;
}

ControlPrompt PadPromptFor(Action action, PadFamily family) {
    const std::vector<ControlPrompt> all = PadPromptsFor(action, family);
    // An action whose code no pad control holds falls back to its keyboard prompt.
    return all.empty() ? KeyPromptFor(action) : all.front();
}

ControlPrompt PromptFor(Action action) {
    return prompts.shown == PromptDevice::pad ? PadPromptFor(action, prompts.shownFamily) : KeyPromptFor(action);
}

void NotePromptDrawn(const ControlPrompt& p) {
    if (prompts.drawn.size() >= 64) return;
    // The family comes back from the cell's top edge, t = 2 + 44 * family. For family 2, t is 90,
    // and 90 / 44 gives 2.
    prompts.drawn.push_back(p.glyph ? std::string("pad:") + PadFamilyName(PadFamily(p.cell.t / pad_glyphs::kPitch)) +
                                          ":" + p.text
                                    : "key:" + p.text);
}

const std::vector<std::string>& PromptsDrawn() { return prompts.drawn; }

}  // namespace plat
