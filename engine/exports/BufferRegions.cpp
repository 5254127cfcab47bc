// Buffer regions for the exports.
#include "engine/exports/BufferRegions.h"

#include "engine/memory/AudioMemory.h"

namespace {

// Cuts a frame range to a buffer and returns a view of its stereo samples, not a copy. With 100
// frames, start 90 and count 20 give 10 frames, so 20 samples.
std::span<const int16_t> Region(const int16_t* buffer, int64_t frames, int64_t start,
                                int64_t count) {
  if (!buffer || frames <= 0) return {};
  if (start < 0) start = 0;
  if (start > frames) start = frames;
  if (count < 0) count = 0;
  // Start is already within range here, and subtracting it avoids overflow from a huge count.
  if (count > frames - start) count = frames - start;
  return std::span<const int16_t>(buffer + 2 * start, static_cast<size_t>(2 * count));
}

}  // namespace

std::span<const int16_t> SampleBufferRegion(int64_t start, int64_t count) {
  return Region(gSampleBuffer, gSampleFrames, start, count);
}

std::span<const int16_t> GrabbedOutputFrames() {
  return Region(gOutputBuffer, gOutputBufferFrames, 0,
                gOutputGrabPosition.load(std::memory_order_relaxed));
}
