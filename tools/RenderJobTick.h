// The periodic task's audio jobs as the offline render runs them: once per 5 ms of rendered
// time, the Sample Buffer cleared when the clear controller asked, the players' jobs, one copy
// job, then the zones' load requests.
#pragma once

#include <cstdint>

// Main thread, between buffers: one tick of the jobs.
void RunRenderJobTick();
// The ticks that `frames` rendered frames are worth: one per 5 ms (220.5 frames).
int64_t RenderJobTicksDue(int64_t frames) noexcept;
