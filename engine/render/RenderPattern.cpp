// RenderPattern: play mode 4, the region through the voice's Pattern, element by element in
// whole frames with hard cuts; an element's gains and pan hold for the buffer it starts in.
#include "engine/render/PatternSteps.h"
#include "engine/render/Saturate.h"
#include "engine/render/StreamDriver.h"
#include "engine/render/StreamRenderers.h"
#include "engine/voices/StartVoice.h"

namespace {

template <typename Filter>
struct PatternFrames {
  static void Run(Voice& voice, VoiceZoneCopy& copy, const RenderSetup& setup) noexcept {
    const RenderSetup s = setup;
    Filter filter(voice);
    PatternElement* e = &voice.CurrentElement;
    const StereoValue gains = ElementGains(*e);
    float u = ElementSpeed(s.speed, *e);
    int32_t length = e->length;
    bool backward = e->direction != 0;
    const bool once = copy.endMode != 0;
    const int64_t low = copy.start;
    const int64_t high = once ? int64_t{copy.end} - s.frames : int64_t{copy.end};
    const int64_t region = WrapLength(copy.length);
    int32_t position = voice.Position;
    float g = voice.Fraction;
    for (int32_t i = 0; i < s.frames; ++i) {
      const bool back = backward;  // the direction this frame started with
      const int32_t whole = OffsetFrames(g);
      if (back ? whole <= -int64_t{length} : whole >= length) {
        if (voice.ElementRepeat < e->repeats) {
          ++voice.ElementRepeat;
          position = voice.PatternStart;
          g = back ? g + static_cast<float>(length) : g - static_cast<float>(length);
        } else {
          e = Follower(e);
          voice.ElementRepeat = 0;
          position = IntoRegion(int64_t{position} + whole + e->offset, low, high, region);
          length = e->length;
          backward = e->direction != 0;
          u = ElementSpeed(s.speed, *e);
          g = 0.0f;
          voice.PatternStart = position;
        }
      }
      const int64_t at = int64_t{position} + OffsetFrames(g);
      if (back ? at <= low : at >= high) {
        if (once) {
          ReleaseVoice(voice);
          SetPlayPosition(voice, copy, copy.start);
        } else {
          voice.PatternStart = position;
          const int64_t lengths = (back ? low - at : at - high) / region + 1;
          position = ClampToInt32(back ? position + lengths * region : position - lengths * region);
        }
      }
      const int16_t* frame = gSampleBuffer + 2 * ClampFrame(int64_t{position} + OffsetFrames(g));
      LevelFilterMix(s, filter, i, {SampleValue(frame[0]), SampleValue(frame[1])}, s.overdrive, gains);
      g = back ? g - u : g + u;
    }
    voice.Position = position;
    voice.Fraction = g;
    if (e != &voice.CurrentElement) voice.CurrentElement = *e;
    filter.Store(voice);
    FinishRamps(copy);
  }
};

}  // namespace

void RenderPattern(Voice& voice, VoiceZoneCopy& copy) noexcept { RenderFrameByFrame<PatternFrames>(voice, copy); }
