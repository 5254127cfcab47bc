// RenderSpiral: play mode 3, the region forward in runs that fold back on themselves: a run
// of R whole frames, R − 1 held frames stepping back, a run of R − 1, and so on down to 1,
// then S held frames and a new cycle from R = S; every buffer starts a fresh cycle.
#include "engine/render/Saturate.h"
#include "engine/render/StreamDriver.h"
#include "engine/render/StreamRenderers.h"
#include "engine/voices/ReleaseVoice.h"

namespace {

template <typename Filter>
struct SpiralFrames {
  static constexpr bool kJoinsFilterGroups = true;  // mixes only through LevelFilterMix
  static void Run(Voice& voice, VoiceZoneCopy& copy, const RenderSetup& setup) noexcept {
    const RenderSetup s = setup;
    Filter filter(voice);
    const int32_t spiral = voice.Spiral;
    const int32_t position = voice.Position;
    const bool once = copy.endMode != 0;
    const int64_t start = copy.start;
    const int64_t threshold = once ? int64_t{copy.end} - s.frames : int64_t{copy.end};
    const int64_t length = WrapLength(copy.length);
    const float speed = s.speed;
    float q = 0.0f;
    int32_t run = spiral;
    int32_t forward = 0;
    for (int32_t j = 0; j < s.frames; ++j) {
      const int16_t* at = gSampleBuffer + 2 * ClampFrame(position + TruncFrames(q));
      const StereoValue held{SampleValue(at[0]), SampleValue(at[1])};
      LevelFilterMix(s, filter, j, held, s.overdrive);
      ++forward;
      q += speed;
      if (forward >= run) {
        run = run > 1 ? run - 1 : spiral;
        for (int32_t k = 0; k < run && j + 1 < s.frames; ++k) {
          ++j;
          LevelFilterMix(s, filter, j, held, 0.0f);
          q -= speed;
          if (position + TruncFrames(q) < start) q = WrapForward(position, q, start - 1, length);
        }
        forward = 0;
      }
      if (position + TruncFrames(q) >= threshold) {
        if (once) {
          ReleaseVoice(voice);
          SetPlayPosition(voice, copy, copy.start);
        } else {
          q = WrapBack(position, q, threshold, length);
        }
      }
    }
    voice.Position = ClampToInt32(position + TruncFrames(q));
    filter.Store(voice);
    FinishRamps(copy);
  }
};

}  // namespace

void RenderSpiral(Voice& voice, VoiceZoneCopy& copy) noexcept { RenderFrameByFrame<SpiralFrames>(voice, copy); }
