#include "platform/video/picture_mapping.h"

#include <cmath>

namespace plat {

PictureMapping PictureMapping::ForPicture(int width, int height) {
    PictureMapping m;
    m.width = width > 0 ? width : 1;
    m.height = height > 0 ? height : 1;
    m.scaleX = float(m.width) / float(kGameWidth);
    m.scaleY = float(m.height) / float(kGameHeight);
    return m;
}

PixelRect PictureMapping::Viewport(const plat::Viewport& vp) const {
    const int l = int(std::lround(X(float(vp.X)))), r = int(std::lround(X(float(vp.X) + float(vp.Width))));
    const int t = int(std::lround(Y(float(vp.Y)))), b = int(std::lround(Y(float(vp.Y) + float(vp.Height))));
    return PixelRect{l, t, r - l, b - t};
}

PixelRect LetterboxArea(int windowWidth, int windowHeight) {
    int w = windowWidth, h = windowWidth * kGameHeight / kGameWidth;
    if (h > windowHeight) {
        h = windowHeight;
        w = windowHeight * kGameWidth / kGameHeight;
    }
    return PixelRect{(windowWidth - w) / 2, (windowHeight - h) / 2, w, h};
}

void PictureSizeAtScale(float scale, int* width, int* height) {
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
