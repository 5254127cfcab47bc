// The audio memory of a loaded Setup.
#include "engine/memory/SetupAudioMemory.h"

#include <algorithm>
#include <cstdint>

#include "data/hooks/DataUiHooks.h"
#include "data/setup/SetupSession.h"
#include "engine/memory/AudioMemory.h"

namespace {

// Turns three buffer lengths into a byte total, asks for a block of that size and stores lengths
// that fit it. Scaling by one ratio comes first, and then output, sample and bus are raised to
// their minimums in that order, each drawing on what the earlier ones left in the reserve. The
// layout runs last because it needs the final lengths.
constexpr int kResizeTries = 6;
constexpr int kFatalMemoryAlert = 10;

// Output and sample time cost 176.4 bytes per ms and bus time eight times that, so 1000 ms of
// output takes about 176,400 bytes and 1000 ms of bus about 1,411,200.
int64_t TotalBytes(int64_t outputMs, int64_t sampleMs, int64_t busMs) {
  return static_cast<int64_t>(4.0 * 44.1 * static_cast<double>(outputMs) +
                              4.0 * 44.1 * static_cast<double>(sampleMs) +
                              4.0 * 8.0 * 44.1 * static_cast<double>(busMs));
}

// The resize call takes a 32-bit byte count, so a larger budget is cut to what that type holds.
int64_t Budget() { return std::min<int64_t>(gMemoryBudget, INT32_MAX); }

// Raises `ms` to `minimum` when the locked part, or the reserve, holds the bytes it needs.
void RaiseToMinimum(int32_t& ms, int32_t minimum, uint32_t& problems) {
  if (ms >= minimum) return;
  const int32_t kept = ms;
  ms = minimum;
  // The length passed in is one of these three globals, so the total already includes the raised
  // value. It is put back below if the bytes cannot be found.
  const int64_t shortfall = TotalBytes(gOutputBufferMs, gSampleBufferMs, gBusMs) - gAudioMemoryLocked;
  if (shortfall <= 0) return;
  // Compared before it is added: a locked part at the largest block has no room to grow.
  if (shortfall <= gAudioMemoryReserve && shortfall <= INT32_MAX - int64_t{gAudioMemoryLocked}) {
    gAudioMemoryReserve -= static_cast<int32_t>(shortfall);
    gAudioMemoryLocked += static_cast<int32_t>(shortfall);
    return;
  }
  ms = kept;
  problems |= kSetupMemoryProblem;
}

}  // namespace

bool SizeSetupAudioMemory(int64_t outputMs, int64_t sampleMs, int64_t busMs, uint32_t& problems,
                          ResizeAudioMemoryProc resize) {
  if (outputMs < 0) outputMs = kMinOutputBufferMs;
  if (sampleMs < 0) sampleMs = kMinSampleBufferMs;
  if (busMs < 0) busMs = kMinBusMs;
  const int64_t needed = std::min(TotalBytes(outputMs, sampleMs, busMs), Budget());
  gAudioMemoryOffset = static_cast<int32_t>(needed);
  double ratio = 1.0;
  if (needed > gAudioMemoryLocked) {
    int64_t candidate = needed;
    bool resized = false;
    for (int i = 0; i < kResizeTries && !resized; ++i) {
      resized = resize(static_cast<int32_t>(candidate)) == 0;
      // From 1,000,000 bytes the tries go 900,000, 810,000 and so on. The lengths stay as they are
      // here; the ratio below shrinks them.
      if (!resized) candidate = candidate * 9 / 10;
    }
    if (!resized) {
      const int64_t minimum = TotalBytes(kMinOutputBufferMs, kMinSampleBufferMs, kMinBusMs);
      if (resize(static_cast<int32_t>(std::min(minimum, Budget()))) != 0) {
        ShowAlert(kFatalMemoryAlert);
        gRunState = 0;
        return false;
      }
      outputMs = kMinOutputBufferMs;
      sampleMs = kMinSampleBufferMs;
      busMs = kMinBusMs;
      problems |= kSetupMemoryProblem;
    }
  }
  // This total is not capped by the budget, so lengths beyond it are scaled down even when the
  // resize succeeded. With 2,000,000 bytes stored and 1,500,000 locked the ratio is 0.75, and 4000
  // ms becomes 3000.
  const int64_t stored = TotalBytes(outputMs, sampleMs, busMs);
  if (stored > gAudioMemoryLocked) {
    problems |= kSetupMemoryProblem;
    ratio = static_cast<double>(gAudioMemoryLocked) / static_cast<double>(stored);
  }
  gOutputBufferMs = static_cast<int32_t>(static_cast<double>(outputMs) * ratio);
  gSampleBufferMs = static_cast<int32_t>(static_cast<double>(sampleMs) * ratio);
  gBusMs = static_cast<int32_t>(static_cast<double>(busMs) * ratio);
  RaiseToMinimum(gOutputBufferMs, kMinOutputBufferMs, problems);
  RaiseToMinimum(gSampleBufferMs, kMinSampleBufferMs, problems);
  RaiseToMinimum(gBusMs, kMinBusMs, problems);
  LayOutAudioMemory();
  return true;
}
