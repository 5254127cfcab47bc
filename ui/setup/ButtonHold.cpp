// HeldFor.
#include "ui/setup/ButtonHold.h"

#include "platform/Clock.h"
#include "platform/ui/events/MouseTracking.h"

bool HeldFor(uint64_t microseconds) {
  const uint64_t deadline = Microseconds() + microseconds;
  while (Microseconds() < deadline)
    if (!Button() || !StillDown()) return false;
  return true;
}
