// What every back end does around the program's callbacks: silence the outputs first, turn
// denormals off and mark the thread real-time for the time of the call.
#pragma once

#include "platform/audio/AudioBuffers.h"

// Audio thread: zeroes every output buffer, sets flush-to-zero and denormals-are-zero, marks
// the thread real-time, calls `proc`, then restores the thread's floating-point mode and mark.
int32_t RunAudioCallback(AudioIOProc proc, const AudioBufferList* input,
                         AudioBufferList* output) noexcept;
