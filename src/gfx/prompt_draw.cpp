/*
 * Draws a control prompt either as its key name in the given font or as a glyph cut from the pad
 * sheet, which is loaded on first use. DrawControlText puts the control in place of the text's
 * "%s". A name goes in as text, and a glyph goes in as enough no-break spaces to cover its width.
 * After the wrapped text is drawn, the code finds that room and draws the glyph over it.
 */
#include "gfx/prompt_draw.h"

#include <algorithm>
#include <string>

#include "app/app_state.h"
#include "gfx/gfx.h"
#include "platform/video/sprite.h"

PromptArt promptArt;

namespace {

// A glyph stands a little taller than the font's letters, as a key cap would.
float GlyphScale(plat::Font* font, float height) {
    if (height > 0) return height / float(pad_glyphs::kCell);
    const float line = font ? float(font->LineHeight()) : 30.0f;
    // The scale is line * 1.05 / kCell, capped at 1, so glyphs are only shrunk to fit the line
    // unless an explicit height is given.
    return std::min(1.0f, line * 1.05f / float(pad_glyphs::kCell));
}

// No-break spaces keep the glyph's room in one piece when the text is wrapped.
const std::string kRoom = "\u00A0";

}  // namespace

void ReleasePromptArt() { ReleaseText(&promptArt.lpPad); }

float ControlWidth(const plat::ControlPrompt& c, plat::Font* font, float glyphHeight) {
    if (c.glyph) return float(pad_glyphs::kCell) * GlyphScale(font, glyphHeight);
    return font ? float(font->TextWidth(c.text)) : 0.0f;
}

float DrawControl(const plat::ControlPrompt& c, plat::Font* font, float x, float y, uint32_t color, float glyphHeight) {
    plat::NotePromptDrawn(c);
    if (!c.glyph) {
        if (font) font->DrawText(c.text, plat::Rect{long(x), long(y), long(x) + 640, long(y) + 480}, plat::DT_NOCLIP, color);
        return ControlWidth(c, font);
    }
    if (!promptArt.lpPad) LoadText(&promptArt.lpPad, plat::kPadGlyphSheet, pad_glyphs::kSheetW, pad_glyphs::kSheetH, 0xFFFF00FF);
    const float s = GlyphScale(font, glyphHeight);
    const float line = glyphHeight > 0 ? glyphHeight : font ? float(font->LineHeight()) : float(pad_glyphs::kCell);
    if (app.lpSprite && promptArt.lpPad) {
        const plat::Rect r{c.cell.l, c.cell.t, c.cell.r, c.cell.b};
        // Centres the glyph in the line: a 30-pixel line with a 20-pixel scaled glyph puts its top
        // 5 pixels down.
        const plat::Vec2 scale(s, s), at(x, y + (line - float(pad_glyphs::kCell) * s) / 2);
        // The glyph keeps its own colours; only the prompt's fade reaches it.
        app.lpSprite->Draw(promptArt.lpPad, &r, &scale, nullptr, 0, &at, (color & 0xFF000000u) | 0xFFFFFFu);
    }
    return float(pad_glyphs::kCell) * s;
}

float DrawControlText(plat::Font* font, const char* text, const plat::ControlPrompt& c, float x, float y, long width,
                      uint32_t color) {
    if (!font) return y;
    std::string t = text;
    const size_t at = t.find("%s");
    std::string room;
    if (at != std::string::npos) {
        if (c.glyph) {
            const long space = std::max(1L, font->TextWidth(kRoom));
            // Rounds up so the spaces cover the glyph: a 40-pixel glyph with 9-pixel spaces takes
            // (40 + 8) / 9 = 5 spaces.
            const long n = (long(ControlWidth(c, font)) + space - 1) / space;
            for (long i = 0; i < n; ++i) room += kRoom;
        } else {
            room = c.text;
        }
        t.replace(at, 2, room);
    }
    const std::string lines = font->Wrap(t, width);
    font->DrawText(lines, plat::Rect{long(x), long(y), long(x) + 640, long(y) + 480}, plat::DT_NOCLIP, color);
    // The control where its room landed: the line it is on, and the text before it there.
    const size_t found = at == std::string::npos ? std::string::npos : lines.find(room, at);
    if (found != std::string::npos) {
        const size_t lineStart = lines.rfind('\n', found) == std::string::npos ? 0 : lines.rfind('\n', found) + 1;
        // The number of newlines before the room is its line number, which the line height turns
        // into cy.
        const long lineNo = long(std::count(lines.begin(), lines.begin() + long(found), '\n'));
        const float cx = x + float(font->TextWidth(lines.substr(lineStart, found - lineStart)));
        const float cy = y + float(font->LineHeight() * lineNo);
        if (c.glyph) DrawControl(c, font, cx, cy, color);
        else plat::NotePromptDrawn(c);
    }
    // The lines drawn are the newlines plus one, so the result is y plus that many line heights.
    return y + float(font->LineHeight()) * float(1 + std::count(lines.begin(), lines.end(), '\n'));
}
