// One job tick of the offline render.
#include "tools/RenderJobTick.h"

#include "engine/memory/SampleBufferClear.h"
#include "engine/voices/CopyRequest.h"

void RunRenderJobTick() noexcept {
  if (gClearBufferRequest.load(std::memory_order_acquire) != 0) ClearSampleBufferOnRequest();
  ServiceCopyRequest();
}

int64_t RenderJobTicksDue(int64_t frames) noexcept { return frames * 2 / 441; }
