#include "platform/video/dynamic_resolution.h"

#include <algorithm>
#include <cmath>

#include "platform/video/picture_options.h"

namespace plat {

bool DynamicResolutionAllowed(bool softwareRenderer, const PictureOptions& options) {
    return softwareRenderer && options.scale.mode == ScaleOption::Auto && options.frameResolution == 0;
}

void DynamicResolution::Reset() {
    recent_.fill(0.0f);
    next_ = 0;
    factor_ = 1.0f;
    wholeMs_ = 0.0f;
}

// The rasteriser's share of a frame shrinks with its area; the game's own work does not.
float DynamicResolution::CostAt(float wholeMs, float factor) {
    return wholeMs * (kFixedShare + (1.0f - kFixedShare) * factor * factor);
}

void DynamicResolution::Frame(float ms) {
    if (ms < 0 || ms > kIgnoreMs) return;
    wholeMs_ = ms / CostAt(1.0f, factor_);
    recent_[size_t(next_)] = wholeMs_;
    next_ = (next_ + 1) % kMemory;
    const float predicted = *std::max_element(recent_.begin(), recent_.end());
    if (predicted <= kMissMs) {
        factor_ = 1.0f;
        return;
    }
    // The largest step whose predicted cost keeps to the aim, and never below the least.
    const float area = (kAimMs / predicted - kFixedShare) / (1.0f - kFixedShare);
    const float f = area > 0 ? std::sqrt(area) : 0.0f;
    factor_ = std::clamp(std::floor(f / kStep) * kStep, kLeast, 1.0f - kStep);
}

}  // namespace plat
