/*
 * Frame gathers timings in batches of kWindow and judges each batch by its median, stepping down
 * (and lowering the ceiling) or climbing one rung; Move drops timings taken at the old rung.
 */
#include "platform/video/auto_scale.h"

#include <algorithm>

namespace plat {

void AutoScale::Reset(float nativeScale) {
    ladder_.clear();
    // Half steps up to 3, whole ones beyond; the window's own scale is the last rung.
    for (float s = 1.0f; s < nativeScale - 0.01f; s += s < 3.0f ? 0.5f : 1.0f) ladder_.push_back(s);
    ladder_.push_back(std::max(1.0f, nativeScale));
    rung_ = 0;
    ceiling_ = ladder_.size() - 1;
    times_.clear();
}

void AutoScale::Move(size_t rung) {
    rung_ = rung;
    times_.clear();
}

bool AutoScale::Frame(float ms) {
    if (ms < 0 || ms > kIgnoreMs) return false;
    times_.push_back(ms);
    if (times_.size() < size_t(kWindow)) return false;
    std::nth_element(times_.begin(), times_.begin() + kWindow / 2, times_.end());
    const float median = times_[kWindow / 2];
    times_.clear();
    if (median > kDownMs && rung_ > 0) {
        ceiling_ = rung_ - 1;
        Move(rung_ - 1);
        return true;
    }
    if (rung_ < ceiling_) {
        const float ratio = ladder_[rung_ + 1] / ladder_[rung_];
        // Cost grows with area, the scale squared: from 2 to 2.5 the factor is 1.5625, so a 7 ms
        // median predicts 10.9 ms and climbs.
        if (median * ratio * ratio < kUpMs) {
            Move(rung_ + 1);
            return true;
        }
    }
    return false;
}

}  // namespace plat
