// RenderForwardBackward: play mode 2, turning at both ends of the region with a crossfade
// from the turning point. Playing once releases the voice the first time it comes back down
// to the lower limit; it keeps bouncing during the release.
#include "engine/render/Saturate.h"
#include "engine/render/StreamDriver.h"
#include "engine/render/StreamRenderers.h"
#include "engine/voices/ReleaseVoice.h"

namespace {

struct BouncingStep {
  BouncingStep(Voice& v, VoiceZoneCopy& c, const RenderSetup& s) noexcept
      : voice(v), copy(c), frames(s.frames), once(c.endMode != 0),
        low(int64_t{c.start} + (once ? s.frames : 0)), high(c.end), speed(s.speed),
        direction(v.Direction != 0 ? 1 : 0), fadeDirection(v.FadeDirection != 0 ? 1 : 0) {}
  bool Inside(const ReadPoint& p) const noexcept {
    return direction == 1 ? ReadsStayInside(p, -speed, frames, low, INT64_MAX)
                          : ReadsStayInside(p, speed, frames, INT64_MIN, high);
  }
  float Advance() const noexcept { return direction == 1 ? -speed : speed; }
  // The turning frame steps back and reads there; otherwise the read comes before the step.
  StereoValue Frame(ReadPoint& p) noexcept {
    const int64_t at = p.position + TruncFrames(p.fraction);
    float step;
    if (direction == 1) {
      step = -speed;
      if (at <= low) {
        StartTailHere(p);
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
        StartTailHere(p);
        p.fraction -= speed;
        direction = 1;
        fadeDirection = 0;
        step = 0.0f;
      }
    }
    StereoValue m = ReadInterpolated(p.position, p.fraction);
    CrossfadeStep(p, speed, fadeDirection == 0 ? speed : -speed, m);
    p.fraction += step;
    return m;
  }
  void Finish(Voice& v) const noexcept {
    v.Direction = direction;
    v.FadeDirection = fadeDirection;
  }

  Voice& voice;
  VoiceZoneCopy& copy;
  int32_t frames;
  bool once;
  int64_t low, high;
  float speed;
  int32_t direction, fadeDirection;
};

}  // namespace

void RenderForwardBackward(Voice& voice, VoiceZoneCopy& copy) noexcept {
  RenderStream<BouncingStep>(voice, copy);
}
