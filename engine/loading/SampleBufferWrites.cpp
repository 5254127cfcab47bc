// Reads into and clearing of Sample Buffer frames, kept inside the buffer.
#include "engine/loading/SampleBufferWrites.h"

#include <algorithm>
#include <span>

#include "data/samples/SampleBufferFlags.h"
#include "data/samples/SampleConversion.h"
#include "engine/memory/AudioMemory.h"
#include "platform/files/FileErrors.h"

// Returning kNoErr with `read` at 0 covers a missing buffer, a start outside it and an empty
// request alike, so callers must look at `read` for progress.
int ReadIntoSampleBuffer(int fd, int32_t channels, int32_t frame, int64_t frames, int32_t& read) {
  read = 0;
  if (!gSampleBuffer || frame < 0 || frame >= gSampleFrames || frames <= 0) return kNoErr;
  // With 10,000 buffer frames, a request for 2,048 at frame 9,000 becomes 1,000 frames, or 2,000
  // samples.
  const int64_t n = std::min<int64_t>(frames, gSampleFrames - frame);
  size_t got = 0;
  const int err = ReadFramesAsStereo(
      fd, channels,
      std::span<int16_t>(gSampleBuffer + 2 * int64_t{frame}, static_cast<size_t>(2 * n)), got);
  // Set even when the read fails, so frames that arrived before the error are counted.
  read = static_cast<int32_t>(got);
  return err;
}

void ClearSampleFrames(int64_t from, int64_t to) {
  if (!gSampleBuffer) return;
  const int64_t a = std::clamp<int64_t>(from, 0, gSampleFrames);
  // The lower bound is `a`, so a reversed range such as 500 to 200 clears nothing.
  const int64_t b = std::clamp<int64_t>(to, a, gSampleFrames);
  std::fill(gSampleBuffer + 2 * a, gSampleBuffer + 2 * b, int16_t{0});
}

void MarkSampleBufferChanged(bool modified) {
  gRedrawSampleEditor.store(1, std::memory_order_release);
  gRedrawBufferOverview.store(1, std::memory_order_release);
  if (modified) gSampleBufferModified.store(1, std::memory_order_release);
}
