// The three lengths of the audio memory applied: the block kept or allocated anew within six
// tries, the Zones brought inside the new Sample Buffer, and the views that show it.
#pragma once

#include <cstdint>

// Allocates `bytes` locked bytes; 0 on success (ResizeAudioMemory's shape).
using ResizeProc = int16_t (*)(int32_t bytes);

// Main thread: at most six tries of `resize` from `total` bytes down, each after a failure
// 0.9 times the last (taken in single precision); a try whose layout `layOut` refuses fails
// too. The bytes that were had, or 0 after six failures.
int32_t ResizeWithinTries(int32_t total, ResizeProc resize, bool (*layOut)());

// Main thread: each length scaled by had / asked in single precision, as a smaller block
// than asked for makes them.
int32_t ScaledLength(int32_t length, int32_t had, int32_t asked);

// Main thread: applies gOutputBufferMs, gSampleBufferMs and gBusMs. The engine is stopped for
// it and started again afterwards only when it was running. A block that cannot be had in six
// tries gives the old lengths back on a block of the old size with alert 9; when even that
// fails, alert 10, the save question, and the program ends.
void ApplyBufferSizes();
// Test hook, main thread: the allocation ApplyBufferSizes uses (null: ResizeAudioMemory).
void SetBufferSizesResize(ResizeProc resize);

// The zones' clamps: 0 none, 1 a start, 2 a movement range, 3 an end was moved inside.
// Main thread: every zone inside a Sample Buffer of `units` whole position units; the kind
// of the last clamp made.
int32_t ClampZonesToSampleBuffer(int32_t units);
