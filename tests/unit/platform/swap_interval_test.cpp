#include <gtest/gtest.h>

#include "platform/video/swap_interval.h"

namespace {

TEST(SwapInterval, WaitsForTheRetraceOnlyAtWholeMultiplesOf60Hz) {
    const struct {
        int hz, interval;
    } cases[] = {
        {0, 0},                                 // unknown (Xvfb, some drivers): own pacing
        {-1, 0},
        {60, 1}, {59, 1}, {61, 1},              // 59.94 and 60.x panels
        {58, 0}, {62, 0},                       // beyond a few percent
        {120, 1}, {119, 1}, {180, 1}, {240, 1}, {239, 1}, {360, 1},
        {30, 0},                                // waiting would halve the game
        {50, 0}, {75, 0}, {90, 0}, {100, 0}, {144, 0}, {165, 0}, {200, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(plat::SwapIntervalForRefresh(c.hz), c.interval) << c.hz << " Hz";
}

}  // namespace
