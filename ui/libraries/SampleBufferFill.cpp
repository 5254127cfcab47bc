// The chunked, lock-held writes of a load and its crossfades with the two save areas.
#include "ui/libraries/SampleBufferFill.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <span>

#include "data/samples/SampleConversion.h"
#include "engine/memory/AudioMemory.h"
#include "platform/files/FileErrors.h"
#include "platform/realtime/EngineLock.h"

namespace {

constexpr size_t kChunkFrames = kSampleChunkSamples / 2;

// Old stereo frames kept while a load overwrites them.
struct SaveArea {
  std::array<int16_t, 2 * kMaxLoadFadeFrames> samples{};
  int32_t frames = 0;
};

// Area A: the old frames at the load's start. Area B: the old frames under the last frames
// read so far, which become the end of the load once the file ends.
SaveArea gSaveStart;
SaveArea gSaveEnd;

int16_t* FrameAt(int64_t frame) { return gSampleBuffer + 2 * frame; }

void CopyFramesHeld(const int16_t* from, int64_t frame, size_t frames) {
  const EngineLockHold hold;
  std::copy(from, from + 2 * frames, FrameAt(frame));
}

// Before frames [at, at + count) are overwritten: area B keeps the old frames of the last
// `limit` frames that end at at + count, its earlier part carried over from what it held.
void KeepOldEnd(SaveArea& save, int64_t at, size_t count, int32_t limit, int64_t loadStart) {
  const auto covered = static_cast<size_t>(at - loadStart) + count;
  const size_t keep = std::min<size_t>(static_cast<size_t>(limit), covered);
  const size_t carried = keep > count ? keep - count : 0;
  const size_t fresh = keep - carried;
  std::memmove(save.samples.data(), save.samples.data() + 2 * (save.frames - carried),
               2 * carried * sizeof(int16_t));
  std::copy(FrameAt(at + static_cast<int64_t>(count - fresh)), FrameAt(at + static_cast<int64_t>(count)),
            save.samples.data() + 2 * carried);
  save.frames = static_cast<int32_t>(keep);
}

int Fill(int fd, int32_t channels, int32_t frame, int64_t frames, int32_t limit, int32_t& read) {
  read = 0;
  if (!gSampleBuffer || frame < 0 || frame >= gSampleFrames || frames <= 0) return kNoErr;
  const int64_t n = std::min<int64_t>(frames, gSampleFrames - frame);
  std::array<int16_t, kSampleChunkSamples> chunk;
  gSaveEnd.frames = 0;
  while (read < n) {
    const size_t want = std::min<size_t>(kChunkFrames, static_cast<size_t>(n - read));
    size_t got = 0;
    const int err = ReadFramesAsStereo(fd, channels, std::span(chunk).first(2 * want), got);
    const int64_t at = int64_t{frame} + read;
    if (limit > 0) KeepOldEnd(gSaveEnd, at, got, limit, frame);
    CopyFramesHeld(chunk.data(), at, got);
    read += static_cast<int32_t>(got);
    if (err != kNoErr) return err;
  }
  return kNoErr;
}

// Both fades over `x` frames of the `read` frames from `frame`, computed aside and written
// under one hold. Every quotient is truncated toward zero.
void Crossfade(int32_t frame, int32_t read, int32_t x) {
  std::array<int16_t, 2 * kMaxLoadFadeFrames> in;
  std::array<int16_t, 2 * kMaxLoadFadeFrames> out;
  const int16_t* head = FrameAt(frame);
  const int16_t* tail = FrameAt(int64_t{frame} + read - x);
  const int32_t oldEnd = gSaveEnd.frames - x;
  for (int32_t i = 0; i < x; ++i) {
    for (int32_t c = 0; c < 2; ++c) {
      const int32_t k = 2 * i + c;
      in[k] = static_cast<int16_t>(gSaveStart.samples[k] * (x - i) / x + i * head[k] / x);
      out[k] = static_cast<int16_t>(i * gSaveEnd.samples[2 * oldEnd + k] / x + (x - i) * tail[k] / x);
    }
  }
  const EngineLockHold hold;
  std::copy(in.begin(), in.begin() + 2 * x, FrameAt(frame));
  std::copy(out.begin(), out.begin() + 2 * x, FrameAt(int64_t{frame} + read - x));
}

}  // namespace

int FillSampleFrames(int fd, int32_t channels, int32_t frame, int64_t frames, int32_t& read) {
  return Fill(fd, channels, frame, frames, 0, read);
}

int FillSampleFramesCrossfaded(int fd, int32_t channels, int32_t frame, int64_t frames,
                               int32_t fadeFrames, bool fadeAfterError, int32_t& read) {
  read = 0;
  if (!gSampleBuffer || frame < 0 || frame >= gSampleFrames || frames <= 0) return kNoErr;
  const int32_t limit = std::clamp(fadeFrames, 0, kMaxLoadFadeFrames);
  const int64_t n = std::min<int64_t>(frames, gSampleFrames - frame);
  gSaveStart.frames = static_cast<int32_t>(std::min<int64_t>(limit, n));
  std::copy(FrameAt(frame), FrameAt(int64_t{frame} + gSaveStart.frames), gSaveStart.samples.data());
  const int err = Fill(fd, channels, frame, n, limit, read);
  if (err != kNoErr && err != kEofErr && !fadeAfterError) return err;
  const int32_t x = std::min(limit, read / 2);
  if (x >= 2) Crossfade(frame, read, x);
  return err;
}
