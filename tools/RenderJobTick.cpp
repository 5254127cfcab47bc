// One job tick of the offline render.
#include "tools/RenderJobTick.h"

#include "engine/loading/LoadJobs.h"
#include "engine/memory/SampleBufferClear.h"
#include "engine/voices/CopyRequest.h"

// Runs one tick's jobs in a fixed order and converts frames to ticks.
void RunRenderJobTick() {
  if (gClearBufferRequest.load(std::memory_order_acquire) != 0) ClearSampleBufferOnRequest();
  RunPlayerJobs();
  ServiceCopyRequest();
  RunZoneLoadRequests();
}

// Rounds down: 512 frames give 1024 / 441 = 2, and 220 give 0.
int64_t RenderJobTicksDue(int64_t frames) noexcept { return frames * 2 / 441; }
