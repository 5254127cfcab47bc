// Clearing the whole Sample Buffer: from the Edit menu, or when the clear controller asks for
// it from the audio thread and the periodic task carries it out.
#pragma once

#include <atomic>
#include <cstdint>

// 1: the Sample Buffer is to be cleared. Set by the audio thread (the clear controller),
// cleared by the main thread (the periodic task).
extern std::atomic<int32_t> gClearBufferRequest;

// Main thread: every frame of the Sample Buffer silent. The audio thread may be playing it,
// so the buffer is cleared a stretch per hold of the engine lock.
void ZeroSampleBuffer() noexcept;

// Main thread: Clear Sample Buffer (Edit item 11, Command-Backspace in the Sample Editor): the
// buffer silent, the selection cleared, new samples loaded from frame 0 again, the play line
// forgotten, the Setup marked changed and the views redrawn. Asks nothing and saves no undo.
void ClearSampleBuffer() noexcept;

// Main thread (periodic task, when gClearBufferRequest is set): takes the request, clears the
// Sample Buffer as ClearSampleBuffer does, forgets the selection's rectangle and the cursor
// shape too and posts status message 12.
void ClearSampleBufferOnRequest() noexcept;
