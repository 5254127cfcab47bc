// The system's monotonic clock, the replaceable clock in front of it, and the tests' fake clock.
#include "platform/Clock.h"

#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

namespace {

// Supplies time through two replaceable function pointers, one that reads and one that waits, so
// every tick and microsecond reading follows whichever clock is installed. The system pair uses
// the steady clock, while the fake pair shares one atomic counter that moves only when advanced or
// waited on. Calendar time has its own source, which switching to the fake clock leaves alone.
uint64_t SystemMicroseconds() noexcept {
  using namespace std::chrono;
  return static_cast<uint64_t>(
      duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count());
}

void SystemWaitUntil(uint64_t deadline) noexcept {
  // The clock is read again after each sleep, so the wait ends on the reading itself. A deadline
  // already passed returns at once, and the test keeps the unsigned subtraction from wrapping.
  for (uint64_t now = SystemMicroseconds(); now < deadline; now = SystemMicroseconds()) {
    std::this_thread::sleep_for(std::chrono::microseconds(deadline - now));
  }
}

// Read by the audio thread; replaced only with the engine stopped.
std::atomic<uint64_t (*)() noexcept> gNow{SystemMicroseconds};
std::atomic<void (*)(uint64_t) noexcept> gWaitUntil{SystemWaitUntil};

std::atomic<uint64_t> gFakeNowUs{0};

uint64_t FakeNow() noexcept { return gFakeNowUs.load(std::memory_order_acquire); }

void FakeWaitUntil(uint64_t deadline) noexcept {
  uint64_t now = gFakeNowUs.load(std::memory_order_acquire);
  // A failed exchange reloads `now`, so time moved on by another thread is tested again and never
  // set back to an earlier deadline.
  while (now < deadline && !gFakeNowUs.compare_exchange_weak(now, deadline)) {
  }
}

CalendarTime SystemCalendarTime() noexcept {
  const time_t now = ::time(nullptr);
  struct tm local {};
  if (::localtime_r(&now, &local) == nullptr) return CalendarTime{1970, 1, 1, 0, 0};
  // struct tm counts years from 1900 and months from 0.
  return CalendarTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                      local.tm_min, local.tm_sec};
}

CalendarTime (*gCalendarSource)() noexcept = SystemCalendarTime;  // main thread only

// 400 ms until the desktop's interval is read.
std::atomic<uint32_t> gDoubleClickTicks{24};

}  // namespace

// Each null function falls back on its own. The two stores are separate, so a reader between them
// could pair the new reading with the old wait; hence the stopped engine.
void SetMicrosecondClock(MicrosecondClock clock) noexcept {
  gNow.store(clock.now ? clock.now : SystemMicroseconds, std::memory_order_release);
  gWaitUntil.store(clock.waitUntil ? clock.waitUntil : SystemWaitUntil,
                   std::memory_order_release);
}

uint64_t Microseconds() noexcept { return gNow.load(std::memory_order_acquire)(); }

void WaitUntilMicroseconds(uint64_t deadline) noexcept {
  gWaitUntil.load(std::memory_order_acquire)(deadline);
}

uint32_t TickCount() noexcept { return static_cast<uint32_t>(Microseconds() * 60 / 1000000); }

// Rounds up, so that TickCount gives this tick at the returned time and the previous one a
// microsecond earlier: tick 1 gives 16667, as 16667 * 60 / 1000000 is 1 but 16666 * 60 / 1000000
// is 0.
uint64_t TickTimeUs(uint64_t tick) noexcept { return (tick * 1000000 + 59) / 60; }

uint32_t GetDblTime() noexcept { return gDoubleClickTicks.load(std::memory_order_relaxed); }

// 400 ms gives 24500 / 1000 = 24 ticks; 8 ms gives 980 / 1000 = 0, raised to 1.
void SetDoubleClickMilliseconds(uint32_t ms) noexcept {
  // Rounded to the nearest tick; at least one, so that a double click stays possible.
  gDoubleClickTicks.store(std::max<uint32_t>(1, (ms * 60 + 500) / 1000), std::memory_order_relaxed);
}

void UseFakeClock(uint64_t startUs) noexcept {
  // The start time is stored before the clock is installed, so the first reading through it is
  // already `startUs`.
  gFakeNowUs.store(startUs, std::memory_order_release);
  SetMicrosecondClock({FakeNow, FakeWaitUntil});
}

void AdvanceFakeClock(uint64_t us) noexcept { gFakeNowUs.fetch_add(us, std::memory_order_acq_rel); }

void UseRealClock() noexcept { SetMicrosecondClock({nullptr, nullptr}); }

bool FakeClockActive() noexcept { return gNow.load(std::memory_order_acquire) == FakeNow; }

CalendarTime CurrentCalendarTime() noexcept { return gCalendarSource(); }

void SetCalendarSource(CalendarTime (*source)() noexcept) noexcept {
  gCalendarSource = source ? source : SystemCalendarTime;
}
