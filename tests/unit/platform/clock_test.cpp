#include <gtest/gtest.h>
#include <time.h>

#include <cstdint>

#include "platform/system/clock.h"

namespace {

// The start-up seed is the real clock modulo 32767: counting from the system's start rather
// than the program's makes it differ from launch to launch.
TEST(Clock, RealClockCountsFromTheSystemsStart) {
    plat::UseRealClock();
    timespec ts{};
    ASSERT_EQ(clock_gettime(CLOCK_BOOTTIME, &ts), 0);
    const uint32_t bootMs = uint32_t(uint64_t(ts.tv_sec) * 1000u + uint64_t(ts.tv_nsec) / 1000000u);
    const uint32_t now = plat::TimeGetTime();
    EXPECT_LT(now - bootMs, 50u) << "clock " << now << " ms, system up " << bootMs << " ms";
}

TEST(Clock, TimeLeftToWaitIsRightAcrossTheWrap) {
    const struct {
        uint32_t due, now, wait;
    } cases[] = {
        {116, 100, 16},
        {100, 100, 0},
        {100, 116, 0},                // already late: no wait
        {10, 0xFFFFFFFAu, 16},        // due just after the wrap
        {0xFFFFFFFAu, 10, 0},         // due just before it, now after: late
        {0x80000000u, 0, 0},          // half the range away reads as past, never a long sleep
    };
    for (const auto& c : cases) EXPECT_EQ(plat::MsUntil(c.due, c.now), c.wait) << c.due << " " << c.now;
}

}  // namespace
