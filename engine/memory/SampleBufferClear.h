// Clearing the whole Sample Buffer: the clear controller asks for it from the audio thread,
// and the periodic task carries it out.
#pragma once

#include <atomic>
#include <cstdint>

// 1: the Sample Buffer is to be cleared. Set by the audio thread (the clear controller),
// cleared by the main thread (the periodic task).
extern std::atomic<int32_t> gClearBufferRequest;

// Main thread: every frame of the Sample Buffer silent. The audio thread may be playing it,
// so the buffer is cleared a stretch per hold of the engine lock.
void ZeroSampleBuffer() noexcept;

// Main thread (periodic task, when gClearBufferRequest is set): takes the request, clears the
// Sample Buffer, loads new samples from frame 0 again, forgets the Sample Editor's selection
// and cursor shape, marks the Setup changed, redraws the views and posts status message 12.
void ClearSampleBufferOnRequest() noexcept;
