// RemoveSilence.
#include "ui/sample/SampleRemoveSilence.h"

#include <algorithm>
#include <array>

#include "data/samples/SampleEditorState.h"
#include "platform/ui/drawing/Cursors.h"
#include "platform/ui/events/MouseTracking.h"
#include "ui/sample/SampleEditorPanes.h"
#include "ui/sample/SampleEditorWindow.h"
#include "ui/sample/SampleProcessing.h"
#include "ui/sample/SampleStretches.h"
#include "ui/sample/SampleUndo.h"
#include "ui/sample/StatusLines.h"

namespace {

// Shortens the selection by closing up over its quiet blocks, then pulls the rest of the buffer up
// behind it. Each cut keeps the first frames of what is about to be overwritten, moves the later
// frames down and crossfades from the kept frames into the moved ones. The whole buffer is saved
// for Undo before the first move, and the selection is cleared at the end because its old limits
// no longer fit.
constexpr int64_t kBlock = 1024;
constexpr int32_t kQuietCount = 256;
constexpr int64_t kSeam = 64;

using SeamFrames = std::array<int16_t, 2 * kSeam>;

// More than 256 left samples of [at, at + 1024), cut at the buffer's end, inside (-h, h).
bool Quiet(int64_t at, int32_t h) {
  int32_t quiet = 0;
  ForEachStretch(InsideBuffer(at, kBlock), false, [&quiet, h](const int16_t* s, int64_t, int64_t n) {
    for (int64_t i = 0; i < n; ++i) quiet += (s[2 * i] > -h && s[2 * i] < h) ? 1 : 0;
  });
  // The count is not scaled for a block cut short, so a tail of 256 frames or fewer is never
  // quiet.
  return quiet > kQuietCount;
}

// The `count` frames at `at` (at most 64) crossfaded from `aside` into what is there now:
// t = i / 63, value = trunc((1 - t) aside + t now).
void CrossfadeFrom(const SeamFrames& aside, int64_t at, int64_t count) {
  const FrameRange range = InsideBuffer(at, std::min(count, kSeam));
  if (range.count <= 0) return;
  SeamFrames now{};
  TakeSampleFrames(range.start, range.count, now.data());
  for (int64_t i = 0; i < 2 * range.count; ++i) {
    // i / 2 gives both channels of a frame the same weight. Frame 0 is wholly the old sound and
    // frame 63 wholly the new.
    const double t = static_cast<double>(i / 2) / 63.0;
    now[static_cast<size_t>(i)] = Stored16((1.0 - t) * aside[static_cast<size_t>(i)] + t * now[static_cast<size_t>(i)]);
  }
  PutSampleFrames(now.data(), range.start, range.count);
}

}  // namespace

void RemoveSilence(int16_t pane) {
  if (gSampleSelection.exists == 0) return;
  InvertSamplePane(pane);
  const int64_t frames = std::max(gSampleFrames, 0);
  const FrameRange selection = InsideBuffer(gSampleSelection.startFrame, gSampleSelection.lengthFrames);
  const int64_t s = selection.start;
  const int64_t e = selection.count;
  // A threshold of 10 gives 409, the fraction dropped.
  const int32_t h = static_cast<int32_t>(std::clamp(gSilenceThreshold, 0, 100) / 100.0 * 4096.0);
  SetWatchCursor();
  SaveSampleUndo(0, frames);
  int64_t p = s;
  int64_t removed = 0;  // frames of the selection taken out
  int32_t reported = 0;
  // o counts through the selection as it was, p through the shortened buffer. After a removal p
  // stays, because the next block has moved to it.
  for (int64_t o = 0; o < e && p < frames; o += kBlock) {
    if (!Quiet(p, h)) {
      p += kBlock;
      continue;
    }
    SeamFrames aside{};
    // Must be copied before the move overwrites these frames.
    TakeSampleFrames(p, std::min(kSeam, frames - p), aside.data());
    // Selection frames behind this block. For the last block it is 0, and CrossfadeFrom then does
    // nothing.
    const int64_t rest = std::max<int64_t>(e - o - kBlock, 0);
    MoveSampleFrames(p + kBlock, p, rest);
    CrossfadeFrom(aside, p, rest);
    // The last block may be partial: with 2,500 frames selected, the block at 2,048 counts as 452.
    removed += std::min(kBlock, e - o);
    reported += static_cast<int32_t>(kBlock);
    ShowProcessedReport(reported, static_cast<int32_t>(o));
    if (Button()) break;
  }
  // What followed the selection joins what is left of it.
  const int64_t join = s + e - removed;
  const int64_t after = frames - s - e;
  if (removed > 0 && after > 0) {
    SeamFrames aside{};
    TakeSampleFrames(join, std::min(kSeam, frames - join), aside.data());
    MoveSampleFrames(s + e, join, after);
    CrossfadeFrom(aside, join, after);
  }
  WaitForButtonRelease();
  InvertSamplePane(pane);
  ClearSelectionAfterRebuild();
  InitCursor();
}
