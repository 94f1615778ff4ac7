// Small drawing helpers of the front end's sprite layers: one sprite, one text, a rectangle
// of the new options sheet.
#pragma once

#include <cstdint>

#include "app/app_state.h"
#include "platform/video/font.h"
#include "platform/video/sprite.h"
#include "title/option_sheet.h"

namespace title_draw {

constexpr uint32_t kOpaque = 0xFFFFFFFF;

inline void Spr(plat::Texture* tex, const plat::Rect& src, float x, float y, uint32_t color,
                plat::Vec2 scale = plat::Vec2(1, 1), const plat::Vec2* centre = nullptr, float rotation = 0) {
    if (!app.lpSprite) return;
    const plat::Vec2 at(x, y);
    app.lpSprite->Draw(tex, &src, &scale, centre, rotation, &at, color);
}

inline void Text(plat::Font* font, const char* text, long x, long y, uint32_t color, uint32_t format = 0) {
    if (!font) return;
    font->DrawText(text, plat::Rect{x, y, x + 640, y + 480}, format | plat::DT_NOCLIP, color);
}

inline plat::Rect R(long l, long t, long r, long b) { return plat::Rect{l, t, r, b}; }
inline plat::Rect R(const option_sheet::Box& b) { return plat::Rect{b.l, b.t, b.r, b.b}; }

}  // namespace title_draw
