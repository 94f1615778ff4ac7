// Text through SDL2_ttf and fontconfig, glyphs cached in textures, drawn on top of the scene.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/video/sprite.h"

namespace plat {

enum DrawTextFormat : uint32_t { DT_LEFT = 0, DT_TOP = 0, DT_CENTER = 1, DT_NOCLIP = 0x100 };

struct FontImpl;

class Font {
public:
    // face "" picks a Japanese-capable default face; "HG丸ｺﾞｼｯｸM-PRO" a rounded Japanese one.
    // height in pixels; weight 1000 is the heaviest.
    Font(const std::string& face, int height, int weight);
    ~Font();
    // UTF-8 text into rect, '\n' breaks lines; color ARGB.
    void DrawText(const std::string& text, const Rect& rect, uint32_t format, uint32_t color);
    // The text with a line break put in wherever a line would be wider than width pixels: at
    // the last space that fits, or between two characters in a text without spaces (Japanese,
    // Chinese), never before a closing mark such as "。" or ")".
    std::string Wrap(const std::string& text, long width);
    // The widest line's width in game pixels.
    long TextWidth(const std::string& text);
    // Pixels from one line's top to the next.
    int LineHeight() const;
    void OnLostDevice();
    void OnResetDevice();
    bool Valid() const;

private:
    std::unique_ptr<FontImpl> impl_;
};

// The fontconfig family a face name stands for under a catalog language code ("" the original
// Japanese): a translation reads in proportional faces (the rounded one as Comfortaa, as on the
// sheets), Chinese in a Simplified face. Letters the face lacks come from any face that has them.
const char* FontFamilyFor(const std::string& face, const std::string& code);

// Null when no face could be opened.
Font* CreateFont(const std::string& face, int height, int weight);
void ReleaseFont(Font* font);

}  // namespace plat
