// The crossfade buffers and the seams of Cut and Paste.
#include "ui/sample/SampleSeams.h"

#include <algorithm>

#include "engine/memory/AudioMemory.h"
#include "engine/memory/SampleBufferMoves.h"
#include "engine/render/Crossfade.h"

// Blends the frames kept in a crossfade buffer into those at a seam in the Sample Buffer.
CrossfadeBuffer gCrossfadeBuffers[2] = {};

int32_t SeamFrames() { return std::clamp(gCrossfadeFrames, 1, kSeamFrames); }

void KeepSeamFrames(CrossfadeBuffer& buffer, int64_t at) {
  // Emptied first, so a negative position leaves nothing for CrossfadeSeam to blend.
  buffer.frames = 0;
  if (at < 0) return;
  buffer.frames = static_cast<int32_t>(TakeSampleFrames(at, SeamFrames(), buffer.samples));
}

void CrossfadeSeam(int64_t at, const CrossfadeBuffer& old) {
  const int32_t n = SeamFrames();
  if (at < 0) return;
  int16_t seam[2 * kSeamFrames];
  const auto count = static_cast<int32_t>(TakeSampleFrames(at, std::min(n, old.frames), seam));
  for (int32_t k = 0; k < 2 * count; ++k) {
    const int32_t i = k / 2;
    // With n = 4, old 100 and new 200, the frames become 100, 125, 150 and 175: the first is
    // wholly old.
    seam[k] = static_cast<int16_t>(i * seam[k] / n + (n - i) * old.samples[k] / n);
  }
  PutSampleFrames(seam, at, count);
}
