// The program's one clock: microseconds, ticks of 1/60 s and the double-click time, read by the
// audio callbacks and the event loop alike. Tests replace it so that time is injected, not waited for.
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
// Any thread: the first microsecond of a tick.
uint64_t TickTimeUs(uint64_t tick) noexcept;
// The double-click interval in ticks: 400 ms until the desktop's setting is read.
uint32_t GetDblTime() noexcept;
// Main thread: the desktop's double-click interval (the desktop sets it when it opens).
void SetDoubleClickMilliseconds(uint32_t ms) noexcept;

// A local date and time to the minute, as the names of exported files show it.
struct CalendarTime {
  int year;
  int month;   // 1..12
  int day;     // 1..31
  int hour;    // 0..23
  int minute;  // 0..59
  int second = 0;  // 0..59
};

// Main thread: the local date and time now, from the installed source or the system.
CalendarTime CurrentCalendarTime() noexcept;
// Tests, main thread: installs a source of the date and time; null brings back the system's.
void SetCalendarSource(CalendarTime (*source)() noexcept) noexcept;

// Tests, main thread: a clock that stands at `startUs` and moves only through AdvanceFakeClock
// or a wait (which then passes at once); UseRealClock brings back the system clock.
void UseFakeClock(uint64_t startUs) noexcept;
void AdvanceFakeClock(uint64_t us) noexcept;
void UseRealClock() noexcept;
bool FakeClockActive() noexcept;
