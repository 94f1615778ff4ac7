// The resolutions picture sheets come in: the originals, and the same sheets drawn again for
// large pictures. The asset builder writes them; the texture loader picks one.
#pragma once

#include <string>

namespace plat {

// Texels per pixel of the original sheet, smallest first; 1 is the original BMP. A 1920 x 1080
// screen draws at 2.25: twice the original is close enough there, and a set at 4 would cost
// four times the memory, the package and the asset build's time again.
constexpr int kSheetScales[] = {1, 2};

// "2x": the folder beside a sheet that holds its copy at that scale.
std::string ScaledSheetFolder(int scale);
// Where a sheet's copy at a scale lives: "bitmap/Select.bmp" at 2 is "bitmap/2x/Select.webp";
// at 1 the path itself. A language's words for a sheet ("bitmap/en/Select.webp", written for
// every scale) hold only the pixels that differ from the original's copy at that scale, opaque,
// and are transparent elsewhere: "bitmap/en/Select.webp" at 2 is "bitmap/en/2x/Select.webp".
// Whole copies of ten languages' sheets would not fit the package.
std::string ScaledSheetPath(const std::string& path, int scale);
// The set a picture at this scale (picture pixels per game pixel) wants: the smallest at or
// above it, or the largest there is.
int SheetScaleFor(float pictureScale);

}  // namespace plat
