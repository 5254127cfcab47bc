// The clearing of the Sample Buffer.
#include "engine/memory/SampleBufferClear.h"

#include <algorithm>

#include "data/hooks/StatusLine.h"
#include "data/samples/SampleBufferFlags.h"
#include "data/samples/SampleSelection.h"
#include "data/setup/SetupChanged.h"
#include "engine/memory/AudioMemory.h"
#include "platform/realtime/EngineLock.h"

std::atomic<int32_t> gClearBufferRequest{0};

namespace {
constexpr int64_t kFramesPerLock = 16384;
}  // namespace

void ZeroSampleBuffer() noexcept {
  if (!gSampleBuffer) return;
  const int64_t frames = gSampleFrames;
  for (int64_t done = 0; done < frames; done += kFramesPerLock) {
    const int64_t count = std::min(kFramesPerLock, frames - done);
    LockEngine();
    std::fill_n(gSampleBuffer + 2 * done, 2 * count, int16_t{0});
    UnlockEngine();
  }
}

void ClearSampleBufferOnRequest() noexcept {
  gClearBufferRequest.store(0, std::memory_order_release);
  ZeroSampleBuffer();
  gSampleBufferEnd = 0;
  gSampleSelection = SampleSelection{};
  gSampleCursorState = 0;
  gSetupChanged = 1;
  gRedrawBufferOverview.store(1, std::memory_order_release);
  gRedrawSampleEditor.store(1, std::memory_order_release);
  PostStatusMessage(kStatusBufferCleared, 0, {});
}
