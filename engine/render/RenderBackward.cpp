// RenderBackward: play mode 1, backward through the region. The loop turns a margin above the
// start, so that the crossfade tail running on downward stays inside the region; playing once
// releases there and plays on downward through the release.
#include "engine/render/FilterDispatch.h"
#include "engine/render/ReadInside.h"
#include "engine/render/RenderShared.h"
#include "engine/render/Saturate.h"
#include "engine/voices/StartVoice.h"
#include "engine/render/StreamRenderers.h"

namespace {

template <typename Filter>
void BackwardFrames(Voice& voice, VoiceZoneCopy& copy, const RenderSetup& setup) noexcept {
  const RenderSetup s = setup;  // a local copy: stores into the bus cannot change it
  Filter filter(voice);
  ReadPoint p = LoadReadPoint(voice);
  const bool once = copy.endMode != 0;
  const float speed = s.speed;
  const int64_t margin = SaturatingTrunc(static_cast<float>(gCrossfadeFrames) * (0.5f + speed));
  const int64_t threshold = int64_t{copy.start} + (once ? s.frames : 0) + margin;
  const int64_t length = WrapLength(copy.length);
  const bool inside = ReadsStayInside(p, -speed, s.frames, threshold, INT64_MAX);
  float run[2 * kRunFrames];
  for (int32_t first = 0; first < s.frames; first += kRunFrames) {
    const int32_t count = s.frames - first < kRunFrames ? s.frames - first : kRunFrames;
    if (inside) {
      p.fraction = ReadAndMixInside(s, filter, p.position, p.fraction, -speed, first, count, run);
      continue;
    }
    for (int32_t i = 0; i < count; ++i) {
      const int64_t at = p.position + TruncFrames(p.fraction);
      if (at <= threshold) {
        if (once) {
          ReleaseVoice(voice);
          SetPlayPosition(voice, copy, ClampToInt32(threshold));
        } else {
          p.fadePosition = ClampToInt32(at);
          p.fadeFraction = 0.0f;
          p.fadeFactor = gCrossfadeStart;
          p.fraction = WrapForward(p.position, p.fraction, threshold, length);
        }
      }
      StereoValue m = ReadInterpolated(p.position, p.fraction);
      CrossfadeStep(p, speed, -speed, m);
      run[2 * i] = m.left;
      run[2 * i + 1] = m.right;
      p.fraction -= speed;
    }
    MixRun(s, filter, first, count, run);
  }
  filter.Store(voice);
  FinishBuffer(voice, copy, p);
}

}  // namespace

void RenderBackward(Voice& voice, VoiceZoneCopy& copy) noexcept {
  RenderSetup setup;
  SetUpBuffer(voice, copy, setup);
  WithFilterStep(copy.filterType, [&]<typename Filter>() { BackwardFrames<Filter>(voice, copy, setup); });
}
