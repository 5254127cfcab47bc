/*
 * Drives the clock functions from a settable time, whose wait simply jumps forward to the
 * deadline, so the test takes no real time.
 */
#include "platform/Clock.h"

#include <gtest/gtest.h>

namespace {
uint64_t gNow = 0;
uint64_t TestNow() noexcept { return gNow; }
void TestWaitUntil(uint64_t deadline) noexcept {
  if (gNow < deadline) gNow = deadline;
}
}  // namespace

TEST(Clock, InjectedClockDrivesMicrosecondsTicksAndWaits) {
  SetMicrosecondClock({TestNow, TestWaitUntil});
  gNow = 1000000;
  EXPECT_EQ(Microseconds(), 1000000u);
  EXPECT_EQ(TickCount(), 60u);
  // 1.016666 s * 60 is 60.99996, and the tick count rounds down.
  gNow = 1016666;  // just short of the 61st tick
  EXPECT_EQ(TickCount(), 60u);
  WaitUntilMicroseconds(2500000);
  EXPECT_EQ(Microseconds(), 2500000u);
  EXPECT_EQ(TickCount(), 150u);
  EXPECT_EQ(GetDblTime(), 24u);
  SetMicrosecondClock({nullptr, nullptr});
  const uint64_t a = Microseconds();
  EXPECT_GE(Microseconds(), a);
}
