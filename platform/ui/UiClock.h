// The layer's clock: ticks of 1/60 s, microseconds and the double-click time, with a fake clock
// that tests install so that every timed behaviour runs without waiting.
#pragma once

#include <cstdint>

// Microseconds since the clock started (main thread).
uint64_t Microseconds();

// Ticks of 1/60 second since the clock started, wrapping at 32 bits (main thread).
uint32_t TickCount();

// The first microsecond of a tick, counted from the clock's start.
uint64_t TickTimeUs(uint64_t tick);

// The double-click interval in ticks (main thread).
uint32_t GetDblTime();

// Replaces the real clock by a fake one that starts at `startUs` and moves only when the layer
// idles or AdvanceFakeClock is called: an idle wait then passes at once (tests, main thread).
void UseFakeClock(uint64_t startUs);

// Moves the fake clock forward (tests, main thread).
void AdvanceFakeClock(uint64_t us);

// Back to the real clock (main thread).
void UseRealClock();

bool FakeClockActive();
