// HeldFor and HeldForQuarterDoubleClick.
#include "ui/setup/ButtonHold.h"

#include "platform/Clock.h"
#include "platform/ui/events/MouseTracking.h"

bool HeldFor(uint64_t microseconds) {
  const uint64_t deadline = Microseconds() + microseconds;
  while (Microseconds() < deadline)
    if (!Button() || !StillDown()) return false;
  return true;
}

// The double-click time is counted in ticks of 1/60 s.
bool HeldForQuarterDoubleClick() { return HeldFor(static_cast<uint64_t>(GetDblTime()) * 1000000 / 60 / 4); }
