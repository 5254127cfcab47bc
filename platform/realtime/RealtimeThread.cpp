// The per-thread real-time mark.
#include "platform/realtime/RealtimeThread.h"

namespace {
// Constant-initialised so that reading it from an allocator hook allocates nothing.
thread_local bool tRealtime = false;
}  // namespace

void MarkRealtimeThread(bool realtime) noexcept { tRealtime = realtime; }

bool IsRealtimeThread() noexcept { return tRealtime; }
