// The microsecond clock that the engine times its buffers with, and the tick clock derived
// from it. Both can be replaced, so that tests control time instead of waiting for it.
#pragma once

#include <cstdint>

// A clock: `now` gives microseconds since an arbitrary start; `waitUntil` returns once `now`
// has reached the given reading (a test clock simply moves its time there).
struct MicrosecondClock {
  uint64_t (*now)() noexcept;
  void (*waitUntil)(uint64_t microseconds) noexcept;
};

// Main thread, engine stopped: installs a clock; null functions bring back the system clock.
void SetMicrosecondClock(MicrosecondClock clock) noexcept;

// Any thread: the current reading in microseconds.
uint64_t Microseconds() noexcept;
// Main thread: returns once Microseconds() has reached `deadline`.
void WaitUntilMicroseconds(uint64_t deadline) noexcept;
// Any thread: sixtieths of a second since the clock's start, wrapping at 2^32.
uint32_t TickCount() noexcept;
// The double-click interval in ticks: a fixed 400 ms until the desktop's setting is read.
uint32_t GetDblTime() noexcept;
