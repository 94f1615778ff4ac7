/*
 * Picks 1 or 0 from the nearest multiple of 60 Hz.
 */
#include "platform/video/swap_interval.h"

#include <cmath>

namespace plat {

int SwapIntervalForRefresh(int refreshHz) {
    if (refreshHz <= 0) return 0;
    const long multiple = std::lround(refreshHz / 60.0);
    if (multiple < 1) return 0;
    const double nearest = 60.0 * double(multiple);
    // At 144 Hz the nearest is 120; 24 apart is past 3.6, giving 0.
    return std::fabs(refreshHz - nearest) <= 0.03 * nearest ? 1 : 0;
}

}  // namespace plat
