// The stretched, lock-held changes of the Sample Buffer.
#include "engine/memory/SampleBufferMoves.h"

#include <algorithm>
#include <cstring>

#include "engine/memory/AudioMemory.h"
#include "platform/realtime/EngineLock.h"

namespace {

// Changes buffer frames in stretches, releasing the engine lock between them so the audio thread
// can get in. Each function clips its range once, before the first stretch, and then works on the
// clipped range alone. Voices may therefore play a partly changed range.
int16_t* FrameAt(int64_t frame) { return gSampleBuffer + 2 * frame; }

// The part of [start, start + count) inside the buffer: its start, and its count as result
// (0 when nothing of it is inside).
int64_t Inside(int64_t& start, int64_t count) {
  if (!gSampleBuffer || count <= 0) return 0;
  const int64_t frames = gSampleFrames;
  const int64_t from = std::max<int64_t>(start, 0);
  const int64_t to = std::min<int64_t>(start + count, frames);
  // The caller's start moves with the cut. In a buffer of 1000 frames, start -100 with count 300
  // becomes start 0 and returns 200.
  start = from;
  return to > from ? to - from : 0;
}

void CopyHeld(const int16_t* from, int16_t* to, int64_t frames) {
  const EngineLockHold hold;
  std::memmove(to, from, static_cast<size_t>(frames) * 2 * sizeof(int16_t));
}

}  // namespace

void MoveSampleFrames(int64_t from, int64_t to, int64_t count) noexcept {
  if (!gSampleBuffer || from < 0 || to < 0 || count <= 0 || from == to) return;
  const int64_t frames = gSampleFrames;
  count = std::min({count, frames - from, frames - to});
  if (count <= 0) return;
  // memmove handles overlap only within one stretch, so the order of the stretches must protect
  // the rest. Moving down goes front to back. Moving 40000 frames up copies from offset 23616,
  // then 7232, then 0, so no source frame is overwritten before it is copied.
  if (to < from) {
    for (int64_t done = 0; done < count; done += kSampleFramesPerHold) {
      const int64_t n = std::min(kSampleFramesPerHold, count - done);
      CopyHeld(FrameAt(from + done), FrameAt(to + done), n);
    }
    return;
  }
  for (int64_t left = count; left > 0;) {
    const int64_t n = std::min(kSampleFramesPerHold, left);
    left -= n;
    CopyHeld(FrameAt(from + left), FrameAt(to + left), n);
  }
}

void ZeroSampleFrames(int64_t start, int64_t count) noexcept {
  count = Inside(start, count);
  for (int64_t done = 0; done < count; done += kSampleFramesPerHold) {
    const int64_t n = std::min(kSampleFramesPerHold, count - done);
    const EngineLockHold hold;
    std::fill_n(FrameAt(start + done), 2 * n, int16_t{0});
  }
}

void PutSampleFrames(const int16_t* frames, int64_t at, int64_t count) noexcept {
  const int64_t wanted = at;
  count = Inside(at, count);
  // Frames cut off the front are skipped in the source too: at -100 starts reading 100 frames in,
  // which keeps each frame at its intended place.
  const int16_t* source = frames + 2 * (at - wanted);
  for (int64_t done = 0; done < count; done += kSampleFramesPerHold) {
    const int64_t n = std::min(kSampleFramesPerHold, count - done);
    CopyHeld(source + 2 * done, FrameAt(at + done), n);
  }
}

int64_t TakeSampleFrames(int64_t at, int64_t count, int16_t* out) noexcept {
  const int64_t wanted = at;
  count = Inside(at, count);
  int16_t* target = out + 2 * (at - wanted);
  for (int64_t done = 0; done < count; done += kSampleFramesPerHold) {
    const int64_t n = std::min(kSampleFramesPerHold, count - done);
    CopyHeld(FrameAt(at + done), target + 2 * done, n);
  }
  return count;
}
