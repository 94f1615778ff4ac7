// Drawing a control's name where a prompt names it: the key's name in the prompt's font, or
// the pad's glyph sized to the font's line. Inside a sprite batch.
#pragma once

#include <cstdint>

#include "platform/input/prompts.h"
#include "platform/video/font.h"
#include "platform/video/texture.h"

struct PromptArt {
    plat::Texture* lpPad = nullptr;  // bitmap/Pad.bmp, loaded at the first glyph drawn
};
extern PromptArt promptArt;
void ReleasePromptArt();

// The width the control takes in a line of font.
float ControlWidth(const plat::ControlPrompt& control, plat::Font* font, float glyphHeight = 0);
// Draws the control with its top-left at (x, y), in a line of font; returns its width. A
// glyph stands as tall as the line, or glyphHeight when given.
float DrawControl(const plat::ControlPrompt& control, plat::Font* font, float x, float y, uint32_t color,
                  float glyphHeight = 0);
// Draws text (already translated) whose "%s" stands for the control, wrapped to width;
// returns the y below its last line.
float DrawControlText(plat::Font* font, const char* text, const plat::ControlPrompt& control, float x, float y,
                      long width, uint32_t color);
