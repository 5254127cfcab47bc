// RenderPatternCrossfade: play mode 5, the region through the voice's Pattern, interpolated,
// with a crossfade at every repeat, element change and loop wrap (a wrap during a crossfade
// lands on a matching frame instead), the amplitude gliding from element to element, inside
// a region shrunk by the crossfade's margin at both ends.
#include "engine/render/FindMatchingFrame.h"
#include "engine/render/PatternSteps.h"
#include "engine/render/Saturate.h"
#include "engine/render/StreamDriver.h"
#include "engine/render/StreamRenderers.h"
#include "engine/voices/ReleaseVoice.h"

namespace {

template <typename Filter>
struct CrossfadingPatternFrames {
  static constexpr bool kJoinsFilterGroups = true;  // mixes only through LevelFilterMix
  static void Run(Voice& voice, VoiceZoneCopy& copy, const RenderSetup& setup) noexcept {
    const RenderSetup s = setup;
    Filter filter(voice);
    PatternElement* e = &voice.CurrentElement;
    const float n = static_cast<float>(s.frames);
    float u = ElementSpeed(s.speed, *e);
    // The region shrunk by the margin at both ends; a region too short for it stays whole.
    int64_t margin = SaturatingTrunc(static_cast<float>(gCrossfadeFrames) * (0.5f + u));
    if (int64_t{copy.length} - 2 * margin < 1) margin = 0;
    const bool once = copy.endMode != 0;
    const int64_t low = int64_t{copy.start} + margin;
    const int64_t high = int64_t{copy.end} - margin - (once ? s.frames : 0);
    const int64_t region = WrapLength(ClampToInt32(int64_t{copy.length} - 2 * margin));
    float a0 = e->amplitudePrevious;
    float slope = (Amplitude(*e) - a0) / n;
    int32_t c = 0;
    StereoValue pan = PanFactors(*e);
    int32_t length = e->length;
    bool backward = e->direction != 0;
    ReadPoint p = LoadReadPoint(voice);
    for (int32_t i = 0; i < s.frames; ++i) {
      const bool back = backward;  // the direction this frame started with
      StereoValue m = ReadInterpolated(p.position, p.fraction);
      CrossfadeStep(p, u, back ? -u : u, m);
      const float amplitude = a0 + slope * static_cast<float>(c);
      LevelFilterMix(s, filter, i, m, s.overdrive, {pan.left * amplitude, pan.right * amplitude});
      ++c;
      p.fraction = back ? p.fraction - u : p.fraction + u;
      const int32_t whole = OffsetFrames(p.fraction);
      if (back ? whole <= -int64_t{length} : whole >= length) {
        StartTailHere(p);
        if (voice.ElementRepeat < e->repeats) {
          ++voice.ElementRepeat;
          p.position = voice.PatternStart;
          p.fraction = back ? p.fraction + static_cast<float>(length) : p.fraction - static_cast<float>(length);
        } else {
          a0 += slope * static_cast<float>(c);
          e->amplitudePrevious = a0;
          c = 0;
          e = Follower(e);
          voice.ElementRepeat = 0;
          slope = (Amplitude(*e) - a0) / n;
          pan = PanFactors(*e);
          length = e->length;
          backward = e->direction != 0;
          u = ElementSpeed(s.speed, *e);
          const int64_t moved = int64_t{p.position} + whole + e->offset;
          p.position = back ? IntoRegion(moved, INT64_MIN, high - 1, region) : IntoRegion(moved, low, INT64_MAX, region);
          voice.PatternStart = p.position;
          p.fraction = 0.0f;
        }
      }
      const int64_t at = int64_t{p.position} + OffsetFrames(p.fraction);
      if (back ? at <= low : at >= high) {
        if (once) {
          ReleaseVoice(voice);
          SetPlayPosition(voice, copy, ClampToInt32(low));
        } else {
          const int64_t offset = at - p.position;
          int64_t wrapped;
          if (p.fadeFactor >= 0.0f) {
            const int32_t ref = ClampToInt32(at);
            const int32_t from = ClampToInt32(back ? at + region : at - region);
            wrapped = (back ? p.position + region : p.position - region) +
                      static_cast<int64_t>(FindMatchingFrame(ref, from));
          } else {
            StartTailHere(p);
            wrapped = back ? p.position + region : p.position - region;
          }
          // An advance beyond the region takes as many more lengths as it needs.
          const int64_t bounded = back ? IntoRegion(wrapped + offset, low + 1, INT64_MAX, region)
                                       : IntoRegion(wrapped + offset, INT64_MIN, high - 1, region);
          p.position = ClampToInt32(bounded - offset);
        }
      }
    }
    e->amplitudePrevious = a0 + slope * static_cast<float>(c - 1);
    if (e != &voice.CurrentElement) voice.CurrentElement = *e;
    voice.Position = p.position;
    voice.Fraction = p.fraction;
    voice.FadePosition = p.fadePosition;
    voice.FadeFraction = p.fadeFraction;
    voice.FadeFactor = p.fadeFactor;
    filter.Store(voice);
    FinishRamps(copy);
  }
};

}  // namespace

void RenderPatternCrossfade(Voice& voice, VoiceZoneCopy& copy) noexcept {
  RenderFrameByFrame<CrossfadingPatternFrames>(voice, copy);
}
