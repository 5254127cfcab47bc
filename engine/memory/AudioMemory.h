// The audio memory: one block, locked in RAM, holding the Sample Buffer, the Output Buffer
// (the grab of the mixed output) and the four output bus rings A to D.
#pragma once

#include <atomic>
#include <cstdint>

#include "data/samples/SampleBufferSize.h"  // gSampleFrames, gOutputBufferFrames
#include "data/records/ZoneUnits.h"         // gPositionUnit

constexpr int32_t kBusCount = 4;
constexpr int32_t kLeadInBytes = 4096;
constexpr int64_t kStartupLockedExtra = 8454144;       // locked beyond T at start-up
constexpr int64_t kStartupBlockExtra = 12681216;       // allocated beyond T at start-up
constexpr int32_t kAudioMemoryReserveBytes = 4227072;  // allocated beyond the locked part
constexpr int32_t kBusRoomFrames = 2048;  // the room a buffer may run past a ring's end
constexpr int16_t kAudioMemoryError = -620;

// The three lengths in milliseconds the preferences keep (bytes 436..447).
struct AudioMemoryLengths {
  int32_t outputBufferMs;
  int32_t sampleBufferMs;
  int32_t busMs;
};

// Byte sizes that three lengths give; `valid` is false for a length <= 0 or a total that
// does not fit a 32-bit size. Sizes are computed in double precision and truncated.
struct AudioMemorySizes {
  int64_t sampleBytes;  // trunc(4 × 44.1 × ms)
  int64_t outputBytes;  // trunc(4 × 44.1 × ms)
  int64_t ringBytes;    // one ring: trunc(8 × 44.1 × ms)
  int64_t total;        // T, compared with the budget
  bool valid;
};

// Everything below is written on the main thread only, before audio starts or with the engine
// stopped, and read by every thread; the two positions are moved by the audio thread.
extern uint8_t* gAudioMemory;        // null before the first allocation or after a failed one
extern int32_t gAudioMemoryLocked;   // bytes locked from the start; layouts compare with it
extern int32_t gAudioMemoryReserve;  // bytes of the block beyond the locked part
extern int32_t gAudioMemoryOffset;   // T of the current lengths, then the layout's offset
extern uint32_t gMemoryBudget;       // bytes the locked part may take (set by start-up)
extern int32_t gOutputBufferMs;
extern int32_t gSampleBufferMs;
extern int32_t gBusMs;
extern int16_t* gSampleBuffer;  // interleaved stereo 16-bit frames
extern int32_t gSampleBufferBytes;
extern int16_t* gOutputBuffer;   // interleaved stereo 16-bit frames
extern std::atomic<int32_t> gOutputGrabPosition;  // audio thread (grab); main thread resets
extern float* gOutputBuses[kBusCount];  // interleaved stereo float rings A to D
extern int32_t gBusLength;              // frames of each ring
extern std::atomic<int32_t> gBusPosition;  // audio thread: ring frame of the current buffer

// Any thread: the sizes of three lengths.
AudioMemorySizes ComputeAudioMemorySizes(int32_t outputMs, int32_t sampleMs,
                                         int32_t busMs) noexcept;

// Main thread, start-up, before audio starts: allocates and lays out the block for the
// lengths of the preferences and builds the free voice list. 1 on success, 0 on failure
// (over the budget or bad lengths: nothing changed; no memory: alert 7; a buffer that does
// not fit: alert 9; after a failure no block and no buffer exist). A lock that fails is
// posted as status message 23 and does not count as a failure.
int AllocateAudioMemory(const AudioMemoryLengths& lengths) noexcept;

// Main thread, engine stopped: frees the block and allocates one with `bytes` locked bytes.
// 0 on success (a failed lock included: status message 23), -620 when `bytes` is not
// positive or above the budget (nothing changed) or the allocation fails (no block). The
// buffers have no place until the next LayOutAudioMemory.
int16_t ResizeAudioMemory(int32_t bytes) noexcept;

// Main thread, engine stopped: places the three buffers from gSampleBufferMs,
// gOutputBufferMs and gBusMs. The Sample Buffer keeps its first min(old, new) frames; the
// rest, the Output Buffer and the rings start silent; the grab restarts at 0 and the bus
// position at 1. The Sample Editor's undo region and clipboard are emptied. False, and nothing
// changed, when a length is bad or the buffers do not fit.
bool LayOutAudioMemory() noexcept;

// Any thread: true while a block with placed buffers exists.
bool AudioMemoryLaidOut() noexcept;

// Main thread, at quit with the engine stopped: unlocks and frees the block.
void ReleaseAudioMemory() noexcept;

// Main thread: the alert shown for codes 7 (not enough memory) and 9 (the memory settings
// cannot be allocated); the window framework installs the real one. Null restores the
// stand-in that writes to stderr.
using AudioMemoryAlert = void (*)(int32_t alertCode);
void SetAudioMemoryAlert(AudioMemoryAlert alert) noexcept;

// Main thread: the Status window's ComputeStatusGeometry, run after every layout; the
// Status window installs it. Until then nothing runs.
using StatusGeometryHook = void (*)();
void SetStatusGeometryHook(StatusGeometryHook hook) noexcept;
