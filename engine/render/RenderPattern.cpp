// RenderPattern: play mode 4, the region through the voice's Pattern, element by element in
// whole frames with hard cuts; an element's gains and pan hold for the buffer it starts in.
#include "engine/render/PatternSteps.h"
#include "engine/render/Saturate.h"
#include "engine/render/StreamDriver.h"
#include "engine/render/StreamRenderers.h"
#include "engine/voices/ReleaseVoice.h"

namespace {

struct PatternStep {
  static constexpr bool kKeepsOffset = true;

  PatternStep(Voice& v, VoiceZoneCopy& c, RenderSetup& s) noexcept
      : voice(v), copy(c), e(&v.CurrentElement), speed(s.speed), u(ElementSpeed(s.speed, *e)), length(e->length),
        backward(e->direction != 0), once(c.endMode != 0), low(c.start),
        high(once ? int64_t{c.end} - s.frames : int64_t{c.end}), region(WrapLength(c.length)) {
    // The element's gains of the buffer's start, carried by the pan ramps; no drive.
    const StereoValue gains = ElementGains(*e);
    s.panLeft0 *= gains.left;
    s.panLeftSlope *= gains.left;
    s.panRight0 *= gains.right;
    s.panRightSlope *= gains.right;
    s.driven = false;
  }
  bool Inside(const ReadPoint&) const noexcept { return false; }
  float Advance() const noexcept { return u; }
  // Every test and the step follow the direction the frame started with.
  StereoValue Frame(ReadPoint& p) noexcept {
    const bool back = backward;
    const int32_t whole = OffsetFrames(p.fraction);
    if (back ? whole <= -int64_t{length} : whole >= length) {
      if (voice.ElementRepeat < e->repeats) {
        ++voice.ElementRepeat;
        p.position = voice.PatternStart;
        p.fraction = back ? p.fraction + static_cast<float>(length) : p.fraction - static_cast<float>(length);
      } else {
        e = Follower(e);
        voice.ElementRepeat = 0;
        p.position = IntoRegion(int64_t{p.position} + whole + e->offset, low, high, region);
        length = e->length;
        backward = e->direction != 0;
        u = ElementSpeed(speed, *e);
        p.fraction = 0.0f;
        voice.PatternStart = p.position;
      }
    }
    const int64_t at = int64_t{p.position} + OffsetFrames(p.fraction);
    if (back ? at <= low : at >= high) {
      if (once) {
        ReleaseVoice(voice);
        SetPlayPosition(voice, copy, copy.start);
      } else {
        voice.PatternStart = p.position;
        const int64_t lengths = (back ? low - at : at - high) / region + 1;
        p.position = ClampToInt32(back ? p.position + lengths * region : p.position - lengths * region);
      }
    }
    const int16_t* frame = gSampleBuffer + 2 * ClampFrame(int64_t{p.position} + OffsetFrames(p.fraction));
    p.fraction = back ? p.fraction - u : p.fraction + u;
    return {SampleValue(frame[0]), SampleValue(frame[1])};
  }
  void Finish(Voice& v) const noexcept {
    if (e != &v.CurrentElement) v.CurrentElement = *e;
  }

  Voice& voice;
  VoiceZoneCopy& copy;
  PatternElement* e;
  float speed, u;
  int32_t length;
  bool backward, once;
  int64_t low, high, region;
};

}  // namespace

void RenderPattern(Voice& voice, VoiceZoneCopy& copy) noexcept { RenderStream<PatternStep>(voice, copy); }
