/*
 * Builds the path of a sheet's copy at a scale, and picks the smallest set in kSheetScales that
 * covers a picture's scale.
 */
#include "platform/video/sheet_sets.h"

namespace plat {

std::string ScaledSheetFolder(int scale) { return std::to_string(scale) + "x"; }

std::string ScaledSheetPath(const std::string& path, int scale) {
    if (scale <= 1) return path;
    const size_t slash = path.rfind('/');
    const std::string dir = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.rfind('.');
    // Only the last extension is cut: "a.b.bmp" becomes "a.b".
    if (dot != std::string::npos) name.resize(dot);
    return dir + ScaledSheetFolder(scale) + "/" + name + ".webp";
}

int SheetScaleFor(float pictureScale) {
    int chosen = 1;
    for (int s : kSheetScales) {
        chosen = s;
        // The 0.01 margin lets a scale of 2.005 still take the set at 2.
        if (float(s) >= pictureScale - 0.01f) break;
    }
    return chosen;
}

}  // namespace plat
