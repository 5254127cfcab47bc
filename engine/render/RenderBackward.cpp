// RenderBackward: play mode 1, backward through the region. The loop turns a margin above the
// start, so that the crossfade tail running on downward stays inside the region; playing once
// releases there and plays on downward through the release.
#include "engine/render/Saturate.h"
#include "engine/render/StreamDriver.h"
#include "engine/render/StreamRenderers.h"
#include "engine/voices/StartVoice.h"

namespace {

struct BackwardStep {
  BackwardStep(Voice& v, VoiceZoneCopy& c, const RenderSetup& s) noexcept
      : voice(v), copy(c), frames(s.frames), once(c.endMode != 0), speed(s.speed),
        threshold(int64_t{c.start} + (once ? s.frames : 0) +
                  SaturatingTrunc(static_cast<float>(gCrossfadeFrames) * (0.5f + speed))),
        length(WrapLength(c.length)) {}
  bool Inside(const ReadPoint& p) const noexcept {
    return ReadsStayInside(p, -speed, frames, threshold, INT64_MAX);
  }
  float Advance() const noexcept { return -speed; }
  StereoValue Frame(ReadPoint& p) noexcept {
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
    p.fraction -= speed;
    return m;
  }
  void Finish(Voice&) const noexcept {}

  Voice& voice;
  VoiceZoneCopy& copy;
  int32_t frames;
  bool once;
  float speed;
  int64_t threshold, length;
};

}  // namespace

void RenderBackward(Voice& voice, VoiceZoneCopy& copy) noexcept { RenderStream<BackwardStep>(voice, copy); }
