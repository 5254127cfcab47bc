// Rank moves of bringing to front and closing, and the check of their invariant.
#include "app/windows/ZRanks.h"

// Renumbers the ranks by one pass over all slots, and checks the result in RanksConsistent without
// changing it. With ranks 0, 1 and 2, bringing the last forward gives 1, 2 and 0. A closed window
// can be brought forward too: its rank 22 is above every other, so all ranked windows move back.
void BringToFrontInRanks(WindowNumber n) {
  if (!IsRegistryWindow(n)) return;
  const int16_t rank = gWindows[n].zRank;
  for (WindowNumber other = 0; other < kWindowCount; ++other) {
    WindowSlot& slot = gWindows[other];
    if (other != n && slot.zRank != kClosedRank && slot.zRank < rank) ++slot.zRank;
  }
  gWindows[n].zRank = 0;
}

void CloseInRanks(WindowNumber n) {
  if (!IsRegistryWindow(n)) return;
  const int16_t rank = gWindows[n].zRank;
  for (WindowNumber other = 0; other < kWindowCount; ++other) {
    WindowSlot& slot = gWindows[other];
    // For a window already closed nothing moves, since no rank exceeds 22.
    if (other != n && slot.zRank != kClosedRank && slot.zRank > rank) --slot.zRank;
  }
  gWindows[n].zRank = kClosedRank;
}

bool RanksConsistent() {
  bool taken[kWindowCount] = {};
  int ranked = 0;
  for (const WindowSlot& slot : gWindows) {
    if (slot.zRank == kClosedRank) {
      if (slot.open != 0) return false;
      continue;
    }
    if (slot.zRank < 0 || slot.zRank >= kWindowCount || taken[slot.zRank]) return false;
    taken[slot.zRank] = true;
    ++ranked;
  }
  // The ranks are distinct by now, so a missing one below the count means a gap.
  for (int r = 0; r < ranked; ++r)
    if (!taken[r]) return false;
  return true;
}
