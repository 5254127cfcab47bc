// Sample Buffer frames through big-endian files, a chunk at a time.
#include "engine/memory/SampleBufferFile.h"

#include <algorithm>
#include <array>
#include <span>

#include "data/samples/SampleConversion.h"
#include "engine/memory/AudioMemory.h"
#include "engine/memory/SampleBufferMoves.h"
#include "platform/files/FileErrors.h"

namespace {

// Copies a range of frames between the Sample Buffer and a file through one stack array, after
// clipping the range to the buffer. Two samples make a frame, so a chunk holds half as many frames
// as the array has samples.
constexpr int64_t kChunkFrames = static_cast<int64_t>(kSampleChunkSamples / 2);

// The count of [start, start + count) that lies inside the buffer, or 0.
int64_t CountInside(int64_t start, int64_t count) {
  // A negative start gives 0 rather than a trimmed range. In a buffer of 1000 frames, start 900
  // with count 200 gives 100.
  if (!gSampleBuffer || start < 0 || start >= gSampleFrames || count <= 0) return 0;
  return std::min<int64_t>(count, gSampleFrames - start);
}

}  // namespace

int WriteSampleFramesToFile(int fd, int64_t start, int64_t count) {
  count = CountInside(start, count);
  std::array<int16_t, kSampleChunkSamples> chunk;
  for (int64_t done = 0; done < count; done += kChunkFrames) {
    const int64_t n = TakeSampleFrames(start + done, std::min(kChunkFrames, count - done), chunk.data());
    const int err = WriteSamplesBigEndian(fd, std::span<const int16_t>(chunk).first(static_cast<size_t>(2 * n)));
    if (err != kNoErr) return err;
  }
  return kNoErr;
}

int ReadSampleFramesFromFile(int fd, int64_t start, int64_t count, int64_t& read) {
  read = 0;
  count = CountInside(start, count);
  std::array<int16_t, kSampleChunkSamples> chunk;
  while (read < count) {
    const int64_t want = std::min(kChunkFrames, count - read);
    size_t got = 0;
    const int err = ReadSamplesUpTo(fd, std::span(chunk).first(static_cast<size_t>(2 * want)), got);
    // A failed or short read may still have delivered samples, so they are stored and counted
    // before the error is returned. An odd last sample is dropped: 5 samples make 2 frames.
    const auto frames = static_cast<int64_t>(got / 2);
    PutSampleFrames(chunk.data(), start + read, frames);
    read += frames;
    if (err != kNoErr) return err;
  }
  return kNoErr;
}
