/*
 * Maps the game's 640 x 480 coordinates onto the pixels of the drawn picture and chooses how large
 * that picture is and where it sits in a window. A PictureMapping is built once per picture size
 * by ForPicture or ForWidePicture, then answers X, Y, Viewport and the rest from its scale and
 * offset. The free functions pick the window area and picture size before any mapping exists.
 */
#include "platform/video/picture_mapping.h"

#include <algorithm>
#include <cmath>

#include "platform/video/screen_anchors.h"

namespace plat {

// Stretches each axis on its own with no offset; sizes of 0 or less become 1, so the scales never
// reach 0. E.g. 1280 x 960 gives scale 2 on both.
PictureMapping PictureMapping::ForPicture(int width, int height) {
    PictureMapping m;
    m.width = width > 0 ? width : 1;
    m.height = height > 0 ? height : 1;
    m.scaleX = float(m.width) / float(kGameWidth);
    m.scaleY = float(m.height) / float(kGameHeight);
    return m;
}

PictureMapping PictureMapping::ForWidePicture(int width, int height) {
    // Compares width/height with 640/480 by cross-multiplying in 64 bits, with no floats or
    // overflow; equal or narrower pictures fall back.
    if (int64_t(width) * kGameHeight <= int64_t(height) * kGameWidth) return ForPicture(width, height);
    PictureMapping m;
    m.width = width;
    m.height = height;
    // E.g. 1920 x 1080: scale 2.25, the game screen spans 1440 pixels, offsetX = (1920 - 1440) / 2
    // = 240.
    m.scaleX = m.scaleY = float(height) / float(kGameHeight);
    m.offsetX = (float(width) - float(kGameWidth) * m.scaleX) * 0.5f;
    return m;
}

PixelRect PictureMapping::Viewport(const plat::Viewport& vp) const {
    float shift = 0;
    if (Wide()) {
        const Anchor a = AnchorOfViewport(vp);
        // A Fill viewport spans every column of the picture; other viewports move by AnchorShift's
        // amount, added to their game x.
        if (a == Anchor::Fill) {
            const int t = int(std::lround(Y(float(vp.Y)))), b = int(std::lround(Y(float(vp.Y) + float(vp.Height))));
            return PixelRect{0, t, width, b - t};
        }
        shift = AnchorShift(*this, a);
    }
    const float x = float(vp.X) + shift;
    // Each edge is rounded by itself and the width taken as their difference, so viewports sharing
    // an edge share its pixel.
    const int l = int(std::lround(X(x))), r = int(std::lround(X(x + float(vp.Width))));
    const int t = int(std::lround(Y(float(vp.Y)))), b = int(std::lround(Y(float(vp.Y) + float(vp.Height))));
    return PixelRect{l, t, r - l, b - t};
}

float PictureMapping::HorizontalSqueeze(const plat::Viewport& vp) const {
    if (!Wide()) return 1.0f;
    const PixelRect r = Viewport(vp);
    // The width the viewport would have without widening over what it got; e.g. a full-width 640
    // viewport on 1920 x 1080 gives 1440 / 1920 = 0.75.
    return r.w > 0 ? float(vp.Width) * scaleX / float(r.w) : 1.0f;
}

PixelRect PictureMapping::GameScreenPart(const PixelRect& r) const {
    // Clamps r to the columns of game x 0 and 640; a rectangle wholly beside the game screen gets
    // width 0.
    const int l = std::max(r.x, int(std::lround(X(0)))), right = std::min(r.x + r.w, int(std::lround(X(kGameWidth))));
    return PixelRect{l, r.y, std::max(right - l, 0), r.h};
}

PixelRect PictureArea(int windowWidth, int windowHeight, bool fill) {
    if (!fill || windowHeight < 1 || int64_t(windowWidth) * kGameHeight <= int64_t(windowHeight) * kGameWidth)
        return LetterboxArea(windowWidth, windowHeight);
    // E.g. a 1440-row window allows 3456 columns; a 5120-wide one gets bars of (5120 - 3456) / 2 =
    // 832.
    const int widest = int(float(windowHeight) * kWidestAspect);
    if (windowWidth <= widest) return PixelRect{0, 0, windowWidth, windowHeight};
    return PixelRect{(windowWidth - widest) / 2, 0, widest, windowHeight};
}

void PictureSizeForArea(float scale, const PixelRect& area, int* width, int* height) {
    PictureSizeAtScale(scale, width, height);
    // E.g. scale 2 gives 1280 x 960; a 1920 x 1080 area widens it to 960 * 1920 / 1080, about
    // 1707.
    if (area.h < 1 || int64_t(area.w) * kGameHeight <= int64_t(area.h) * kGameWidth) return;
    *width = int(std::lround(double(*height) * area.w / area.h));
}

PixelRect LetterboxArea(int windowWidth, int windowHeight) {
    // Tries full width first and falls back to full height; e.g. 1920 x 1080: 1440 rows are too
    // many, so 1440 x 1080 at x 240.
    int w = windowWidth, h = windowWidth * kGameHeight / kGameWidth;
    if (h > windowHeight) {
        h = windowHeight;
        w = windowHeight * kGameWidth / kGameHeight;
    }
    return PixelRect{(windowWidth - w) / 2, (windowHeight - h) / 2, w, h};
}

void PictureSizeAtScale(float scale, int* width, int* height) {
    // The negated test also turns NaN into 1.
    if (!(scale > 1.0f)) scale = 1.0f;
    *width = int(std::lround(kGameWidth * scale));
    *height = int(std::lround(kGameHeight * scale));
}

float NativeScale(int windowWidth, int windowHeight) {
    const PixelRect area = LetterboxArea(windowWidth, windowHeight);
    const float s = float(area.h) / float(kGameHeight);
    return s > 1.0f ? s : 1.0f;
}

}  // namespace plat
