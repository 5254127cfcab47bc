// RenderForwardBackward: play mode 2, turning at both ends of the region with a crossfade
// from the turning point. Playing once releases the voice the first time it comes back down
// to the lower limit; it keeps bouncing during the release.
#include "engine/render/FilterDispatch.h"
#include "engine/render/ReadInside.h"
#include "engine/render/RenderShared.h"
#include "engine/render/Saturate.h"
#include "engine/voices/StartVoice.h"
#include "engine/render/StreamRenderers.h"

namespace {

template <typename Filter>
void BouncingFrames(Voice& voice, VoiceZoneCopy& copy, const RenderSetup& setup) noexcept {
  const RenderSetup s = setup;  // a local copy: stores into the bus cannot change it
  Filter filter(voice);
  ReadPoint p = LoadReadPoint(voice);
  const bool once = copy.endMode != 0;
  const int64_t low = int64_t{copy.start} + (once ? s.frames : 0);
  const int64_t high = copy.end;
  const float speed = s.speed;
  int32_t direction = voice.Direction != 0 ? 1 : 0;
  int32_t fadeDirection = voice.FadeDirection != 0 ? 1 : 0;
  const bool inside = direction == 1 ? ReadsStayInside(p, -speed, s.frames, low, INT64_MAX)
                                      : ReadsStayInside(p, speed, s.frames, INT64_MIN, high);
  float run[2 * kRunFrames];
  for (int32_t first = 0; first < s.frames; first += kRunFrames) {
    const int32_t count = s.frames - first < kRunFrames ? s.frames - first : kRunFrames;
    if (inside) {
      p.fraction = ReadAndMixInside(s, filter, p.position, p.fraction, direction == 1 ? -speed : speed, first,
                                    count, run);
      continue;
    }
    for (int32_t i = 0; i < count; ++i) {
      const int64_t at = p.position + TruncFrames(p.fraction);
      // The turning frame steps back and reads there; otherwise the read comes before the step.
      float step;
      if (direction == 1) {
        step = -speed;
        if (at <= low) {
          p.fadePosition = p.position;
          p.fadeFraction = p.fraction;
          p.fadeFactor = gCrossfadeStart;
          direction = 0;
          fadeDirection = 1;
          if (once) {
            ReleaseVoice(voice);
            SetPlayPosition(voice, copy, ClampToInt32(low));
          }
          p.fraction += speed;
          step = 0.0f;
        }
      } else {
        step = speed;
        if (at >= high) {
          p.fadePosition = p.position;
          p.fadeFraction = p.fraction;
          p.fraction -= speed;
          p.fadeFactor = gCrossfadeStart;
          direction = 1;
          fadeDirection = 0;
          step = 0.0f;
        }
      }
      StereoValue m = ReadInterpolated(p.position, p.fraction);
      CrossfadeStep(p, speed, fadeDirection == 0 ? speed : -speed, m);
      run[2 * i] = m.left;
      run[2 * i + 1] = m.right;
      p.fraction += step;
    }
    MixRun(s, filter, first, count, run);
  }
  voice.Direction = direction;
  voice.FadeDirection = fadeDirection;
  filter.Store(voice);
  FinishBuffer(voice, copy, p);
}

}  // namespace

void RenderForwardBackward(Voice& voice, VoiceZoneCopy& copy) noexcept {
  RenderSetup setup;
  SetUpBuffer(voice, copy, setup);
  WithFilterStep(copy.filterType, [&]<typename Filter>() { BouncingFrames<Filter>(voice, copy, setup); });
}
