// Where the game's 640 x 480 coordinates land in the picture the device draws, and how big
// that picture is. Pure arithmetic, no GL: the device asks it for every viewport, scissor,
// overlay quad, point and line size, and for the picture's place in the window.
#pragma once

#include <cstdint>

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
    // A picture wider than 4:3: the game's 480 rows fill its height, square pixels, the
    // 640 x 480 screen in the middle and more of the view at each side. A 4:3 picture (or a
    // narrower one) gets ForPicture.
    static PictureMapping ForWidePicture(int width, int height);

    float X(float gameX) const { return offsetX + gameX * scaleX; }
    float Y(float gameY) const { return offsetY + gameY * scaleY; }
    // The pixels a viewport covers: each edge rounded to the nearest pixel boundary, so that
    // neighbouring viewports neither overlap nor leave a gap. On a wide picture the
    // whole-screen viewport covers the whole picture and a small one keeps to its anchor.
    PixelRect Viewport(const plat::Viewport& vp) const;
    // What a projection drawn into this viewport is multiplied by across: below 1 where the
    // viewport was widened, so the vertical field of view stays and the horizontal grows.
    float HorizontalSqueeze(const plat::Viewport& vp) const;
    // The columns of r that lie over the 640 x 480 game screen (all of r on 4:3).
    PixelRect GameScreenPart(const PixelRect& r) const;
    // The game x coordinates at the picture's left and right edges (0 and 640 on 4:3).
    float GameLeft() const { return -offsetX / scaleX; }
    float GameRight() const { return (float(width) - offsetX) / scaleX; }
    bool Wide() const { return offsetX > 0; }
    // A size of one game pixel (points, lines) in picture pixels.
    float Size(float gamePixels) const { return gamePixels * (scaleX < scaleY ? scaleX : scaleY); }
    bool Identity() const {
        return width == kGameWidth && height == kGameHeight && scaleX == 1 && scaleY == 1 && offsetX == 0 &&
               offsetY == 0;
    }
};

// The 4:3 area of a window the picture is shown in: as large as fits, centred.
PixelRect LetterboxArea(int windowWidth, int windowHeight);

// The part of a window the picture fills. fill: the whole window from 4:3 up to kWidestAspect
// (wider windows get bars at the sides, narrower ones the 4:3 area with bars above and below);
// otherwise the 4:3 area.
constexpr float kWidestAspect = 2.4f;  // 3440 x 1440, the widest common monitor, is 2.39
PixelRect PictureArea(int windowWidth, int windowHeight, bool fill);

// The picture's size in pixels at a scale (picture pixels per game pixel), never below
// 640 x 480: a window smaller than that is shown the 640 x 480 picture scaled down.
void PictureSizeAtScale(float scale, int* width, int* height);
// The same for a picture shaped like area: 480 x scale rows, as wide as area's shape asks
// (a 4:3 area gives PictureSizeAtScale's size).
void PictureSizeForArea(float scale, const PixelRect& area, int* width, int* height);
// The scale at which the picture fills the window's 4:3 area pixel for pixel (at least 1).
float NativeScale(int windowWidth, int windowHeight);

}  // namespace plat
