// Finding a channel pair in a device's buffer list.
#include "engine/devices/DevicePairs.h"

// Turns a pair number into buffer pointers and channel offsets, choosing the layout by the first
// buffer alone; place is written only on success.
bool FindPair(const AudioBufferList& list, int32_t pair, PairPlace& place) noexcept {
  if (pair < 0 || list.count < 1 || !list.buffers) return false;
  if (list.buffers[0].channels == 1) {
    if (2 * pair + 1 >= list.count) return false;
    place = PairPlace{&list.buffers[2 * pair], &list.buffers[2 * pair + 1], 0, 0};
    return true;
  }
  int32_t first = 0;
  for (int32_t b = 0; b < list.count; ++b) {
    const int32_t pairs = list.buffers[b].channels / 2;
    // Buffers of 3 and 4 channels hold 1 and 2 pairs, so pair 2 gives k = 1: channels 2 and 3 of
    // the second buffer.
    if (pair < first + pairs) {
      const int32_t k = pair - first;
      place = PairPlace{&list.buffers[b], &list.buffers[b], 2 * k, 2 * k + 1};
      return true;
    }
    first += pairs;
  }
  return false;
}
