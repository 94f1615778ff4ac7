// Real clock: milliseconds since the system started, as the original's timer counted, so the
// start-up seed varies from launch to launch. It wraps every 49.7 days; every reader takes
// unsigned differences. The fake clock moves only when told to.
#include "platform/system/clock.h"

#include <time.h>

#include <SDL.h>

namespace plat {
namespace {

struct ClockState {
    bool fake = false;
    uint32_t fakeNow = 0;
};
ClockState clockState;

uint32_t MsSinceBoot() {
    timespec ts{};
    clock_gettime(CLOCK_BOOTTIME, &ts);
    return uint32_t(uint64_t(ts.tv_sec) * 1000u + uint64_t(ts.tv_nsec) / 1000000u);
}

}  // namespace

uint32_t TimeGetTime() {
    if (clockState.fake) return clockState.fakeNow;
    return MsSinceBoot();
}

void UseFakeClock(uint32_t startMs) {
    clockState.fake = true;
    clockState.fakeNow = startMs;
}

void UseRealClock() { clockState.fake = false; }

bool FakeClockInUse() { return clockState.fake; }

void AdvanceFakeClock(uint32_t ms) { clockState.fakeNow += ms; }

uint32_t MsUntil(uint32_t dueMs, uint32_t nowMs) {
    const int32_t wait = int32_t(dueMs - nowMs);
    return wait > 0 ? uint32_t(wait) : 0;
}

void SleepUntil(uint32_t dueMs) {
    if (clockState.fake) return;
    const uint32_t wait = MsUntil(dueMs, MsSinceBoot());
    if (wait > 0) SDL_Delay(wait);
}

double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

}  // namespace plat
