// The millisecond clock: real (since the system started) or fake (advanced by tests and scripts).
#pragma once

#include <cstdint>

namespace plat {

// Milliseconds since the system started (wraps at 2^32), or the fake clock's time.
uint32_t TimeGetTime();

// Switches to the fake clock at startMs; time then moves only by AdvanceFakeClock.
void UseFakeClock(uint32_t startMs);
void UseRealClock();
bool FakeClockInUse();
void AdvanceFakeClock(uint32_t ms);

// Milliseconds from nowMs to dueMs, 0 when dueMs has passed; right across the wrap.
uint32_t MsUntil(uint32_t dueMs, uint32_t nowMs);

// Sleeps until TimeGetTime() reaches dueMs (returns at once with the fake clock).
void SleepUntil(uint32_t dueMs);

// Processor time the calling thread has used, in ms: what a slice of work really cost, whatever
// else the machine was running.
double ThreadCpuMs();

}  // namespace plat
