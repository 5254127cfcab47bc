// The grab: while notes are played, and for about 5.7 seconds after, the mix of the four
// buses is copied as 16-bit frames into the Output Buffer.
#pragma once

#include <atomic>
#include <cstdint>

constexpr int32_t kGrabMixFrames = 8192;
constexpr int32_t kGrabHoldFrames = 250000;  // the countdown is this many frames of buffers

// Buffers the grab still runs. Written by the audio thread (the main thread only with the
// engine stopped), read by the periodic task.
extern std::atomic<int32_t> gGrabCountdown;
// Set by the main thread while it saves the Output Buffer; the grab clears it.
extern std::atomic<int32_t> gOutputSaveInProgress;

// Audio thread, from RenderVoices: re-arms the countdown when a note was played, and while it
// runs adds the N frames of the four buses at the bus position and writes them, converted,
// at the grab position. Only what fits before the Output Buffer's end is written.
void GrabOutput(bool notePlayed, int32_t frames) noexcept;

// Main thread, engine running or stopped: empties the Output Buffer, a chunk at a time under
// the engine lock, and restarts the grab at frame 0. A grab that is writing meanwhile does not
// move the position back past the clear.
void ClearOutputBuffer() noexcept;

// Any thread: one mixed sample as 16 bits: ±32767 beyond ±0.99, else truncated × 32767,
// NaN as 0.
int16_t GrabSample(float sample) noexcept;
