// The real steady clock or a fake one moved by the tests.
#include "platform/ui/UiClock.h"

#include <chrono>

namespace {

bool gFakeClock = false;
uint64_t gFakeNowUs = 0;

uint64_t SteadyMicroseconds() {
  static const auto start = std::chrono::steady_clock::now();
  return static_cast<uint64_t>(
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start)
          .count());
}

}  // namespace

uint64_t Microseconds() { return gFakeClock ? gFakeNowUs : SteadyMicroseconds(); }

uint32_t TickCount() { return static_cast<uint32_t>(Microseconds() * 60 / 1000000); }

uint64_t TickTimeUs(uint64_t tick) { return (tick * 1000000 + 59) / 60; }

// Half a second: the interval the program's double clicks and value fields were tuned to.
uint32_t GetDblTime() { return 30; }

void UseFakeClock(uint64_t startUs) {
  gFakeClock = true;
  gFakeNowUs = startUs;
}

void AdvanceFakeClock(uint64_t us) { gFakeNowUs += us; }

void UseRealClock() { gFakeClock = false; }

bool FakeClockActive() { return gFakeClock; }
