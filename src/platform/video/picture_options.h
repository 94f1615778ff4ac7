// How the player asked the picture to be drawn (--scale, --msaa), set once before the device
// is made and read by it.
#pragma once

namespace plat {

struct ScaleOption {
    // Auto: the window's own resolution on a hardware renderer, what the frame time allows on
    // a software one. Native: the window's own resolution. Fixed: factor times 640 x 480.
    enum Mode { Auto, Native, Fixed } mode = Auto;
    int factor = 1;  // Fixed: 1 to 8
};

// Fill: a window wider than 4:3 (up to 21:9) is filled with a wider view. FourThree: the
// 4:3 picture with bars, as the game was made.
enum class AspectOption { Fill, FourThree };

struct PictureOptions {
    ScaleOption scale;
    AspectOption aspect = AspectOption::Fill;
    int msaa = -1;  // samples; -1: 4 on a hardware renderer above 640 x 480, none on a software one
    // Each frame's resolution, a share of the picture's width and height: 0 lets a software
    // renderer under --scale auto draw the frames it would be late with smaller
    // (DynamicResolution); 0 < f < 1 draws every frame at f; 1 draws every frame whole, so
    // that pictures read back never depend on the frames' timing. The game asks for 0.
    float frameResolution = 1;
};

void SetPictureOptions(const PictureOptions& options);
const PictureOptions& GetPictureOptions();

// "auto", "native" or 1 to 8; false for anything else.
bool ParseScaleOption(const char* text, ScaleOption* out);
// "fill" or "4:3"; false for anything else.
bool ParseAspectOption(const char* text, AspectOption* out);
// 0, 2, 4, 8 or 16 samples; false for anything else.
bool ParseMsaaOption(const char* text, int* samples);
// "auto" (0) or a share from 0.25 to 1; false for anything else.
bool ParseFrameResolutionOption(const char* text, float* out);

}  // namespace plat
