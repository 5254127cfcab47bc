// Audio input: the device's input pairs converted into four 16-bit stereo buffers, their
// peaks, and recording every recording voice into the Sample Buffer.
#pragma once

#include <atomic>
#include <cstdint>

#include "engine/memory/AudioMemory.h"
#include "platform/audio/AudioBuffers.h"

constexpr int32_t kInputPairFrames = 4096;
constexpr int32_t kFadeOutFrames = 128;

// Audio thread: inputs A to D, interleaved stereo; the first gInputFrames frames hold the
// current buffer.
extern int16_t gInputPairBuffers[kBusCount][2 * kInputPairFrames];
// Largest left ([0]) and right ([1]) sample of each input in the current buffer (0 when
// silent). Written by the audio thread, read by the Status window and the follower.
extern std::atomic<int16_t> gInputPeaks[2][kBusCount];

// Audio thread, under gEngineLock (from OutputIOProc): converts every input's device pair
// (gInputPairs) into its buffer, at most 2048 frames: trunc(s × 32760) clipped to ±32760,
// NaN as 0; an input whose pair the device lacks gets silence. Then ProcessAudioInput.
void InputIOProc(const AudioBufferList* input) noexcept;
// Audio thread, under gEngineLock: peaks, then every recording voice records its input
// buffer into the Sample Buffer (gate, fade-in, feedback or overdub, loop or fade-out),
// never writing at or past gSampleFrames.
void ProcessAudioInput() noexcept;
