/*
 * Holds the picture options in one file-scope object and parses option text into scale, aspect,
 * multisampling and frame-resolution values. Each parser returns false and leaves its output
 * untouched on text it does not accept.
 */
#include "platform/video/picture_options.h"

#include <charconv>
#include <cstdlib>
#include <cstring>

namespace plat {
namespace {

// Replaced whole by SetPictureOptions; the reference GetPictureOptions returns sees later sets.
PictureOptions options;

}  // namespace

void SetPictureOptions(const PictureOptions& o) { options = o; }
const PictureOptions& GetPictureOptions() { return options; }

// Accepts "auto", "native" or one digit 1 to 8; "0" and "10" fail. Auto and Native carry 1 as
// their factor.
bool ParseScaleOption(const char* text, ScaleOption* out) {
    if (!text) return false;
    if (std::strcmp(text, "auto") == 0) {
        *out = ScaleOption{ScaleOption::Auto, 1};
        return true;
    }
    if (std::strcmp(text, "native") == 0) {
        *out = ScaleOption{ScaleOption::Native, 1};
        return true;
    }
    if (text[0] >= '1' && text[0] <= '8' && text[1] == '\0') {
        *out = ScaleOption{ScaleOption::Fixed, text[0] - '0'};
        return true;
    }
    return false;
}

bool ParseAspectOption(const char* text, AspectOption* out) {
    if (!text) return false;
    if (std::strcmp(text, "fill") == 0) {
        *out = AspectOption::Fill;
        return true;
    }
    if (std::strcmp(text, "4:3") == 0) {
        *out = AspectOption::FourThree;
        return true;
    }
    return false;
}

bool ParseMsaaOption(const char* text, int* samples) {
    if (!text || !*text) return false;
    char* end = nullptr;
    const long n = std::strtol(text, &end, 10);
    // The whole text must be a number, so "4x" fails; only 0, 2, 4, 8 and 16 samples pass.
    if (*end != '\0' || !(n == 0 || n == 2 || n == 4 || n == 8 || n == 16)) return false;
    *samples = int(n);
    return true;
}

bool ParseFrameResolutionOption(const char* text, float* out) {
    if (!text || !*text) return false;
    if (std::strcmp(text, "auto") == 0) {
        *out = 0;
        return true;
    }
    // from_chars reads a point whatever the locale says.
    const char* end = text + std::strlen(text);
    float f = 0;
    const auto [rest, error] = std::from_chars(text, end, f);
    // rest must reach the end, so trailing text fails; "auto" yields 0, which the 0.25 to 1 range
    // never does.
    if (error != std::errc() || rest != end || !(f >= 0.25f && f <= 1.0f)) return false;
    *out = f;
    return true;
}

}  // namespace plat
