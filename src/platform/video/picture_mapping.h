// Where the game's 640 x 480 coordinates land in the picture the device draws, and how big
// that picture is. Pure arithmetic, no GL: the device asks it for every viewport, scissor,
// overlay quad, point and line size, and for the picture's place in the window.
#pragma once

#include "platform/geometry/math.h"

namespace plat {

constexpr int kGameWidth = 640, kGameHeight = 480;

// A rectangle of picture (or window) pixels, top-left origin.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
};

struct PictureMapping {
    int width = kGameWidth, height = kGameHeight;  // the picture, in pixels
    float scaleX = 1, scaleY = 1;                   // picture pixels per game unit
    float offsetX = 0, offsetY = 0;                 // picture pixel of game (0, 0)

    // The whole 640 x 480 game screen drawn into a picture of width x height pixels.
    static PictureMapping ForPicture(int width, int height);

    float X(float gameX) const { return offsetX + gameX * scaleX; }
    float Y(float gameY) const { return offsetY + gameY * scaleY; }
    // The pixels a viewport covers: each edge rounded to the nearest pixel boundary, so that
    // neighbouring viewports neither overlap nor leave a gap.
    PixelRect Viewport(const plat::Viewport& vp) const;
    // A size of one game pixel (points, lines) in picture pixels.
    float Size(float gamePixels) const { return gamePixels * (scaleX < scaleY ? scaleX : scaleY); }
    bool Identity() const {
        return width == kGameWidth && height == kGameHeight && scaleX == 1 && scaleY == 1 && offsetX == 0 &&
               offsetY == 0;
    }
};

// The 4:3 area of a window the picture is shown in: as large as fits, centred.
PixelRect LetterboxArea(int windowWidth, int windowHeight);

// The picture's size in pixels at a scale (picture pixels per game pixel), never below
// 640 x 480: a window smaller than that is shown the 640 x 480 picture scaled down.
void PictureSizeAtScale(float scale, int* width, int* height);
// The scale at which the picture fills the window's 4:3 area pixel for pixel (at least 1).
float NativeScale(int windowWidth, int windowHeight);

}  // namespace plat
