// RenderScrub: play mode 7, the region forward or backward at the voice's speed times its
// scrub speed, looping with the crossfade either way; no drive and no backward margin.
#include "engine/render/Saturate.h"
#include "engine/render/StreamDriver.h"
#include "engine/render/StreamRenderers.h"
#include "engine/voices/ReleaseVoice.h"

namespace {

struct ScrubStep {
  // In a one-shot region played forward, the threshold sits one buffer before the end: with end
  // 1000 and 128 frames it is 872, so at speeds up to 1 the read point stays short of the end for
  // the rest of the buffer.
  ScrubStep(Voice& v, VoiceZoneCopy& c, RenderSetup& s) noexcept
      : voice(v), copy(c), frames(s.frames), once(c.endMode != 0), backward(v.Direction != 0),
        start(c.start), threshold(once ? int64_t{c.end} - s.frames : int64_t{c.end}),
        length(WrapLength(c.length)), speed(BoundedSpeed(s.speed * v.ScrubSpeed)) {
    s.driven = false;
  }
  // The bounds mirror the wrap test in Frame, so a buffer that passes would neither wrap nor
  // release.
  bool Inside(const ReadPoint& p) const noexcept {
    return backward ? ReadsStayInside(p, -speed, frames, start, INT64_MAX)
                    : ReadsStayInside(p, speed, frames, INT64_MIN, threshold);
  }
  float Advance() const noexcept { return backward ? -speed : speed; }
  StereoValue Frame(ReadPoint& p) noexcept {
    const int64_t at = p.position + TruncFrames(p.fraction);
    if (backward ? at <= start : at >= threshold) {
      if (once) {
        ReleaseVoice(voice);
        SetPlayPosition(voice, copy, copy.start);
      } else {
        // The tail takes the frame reached before the wrap, so it has to start before the fraction
        // jumps.
        StartTailAt(p, at);
        p.fraction = backward ? WrapForward(p.position, p.fraction, start, length)
                              : WrapBack(p.position, p.fraction, threshold, length);
      }
    }
    StereoValue m = ReadInterpolated(p.position, p.fraction);
    // The factor falls by speed rather than by the signed advance, which would make it rise in
    // backward play.
    CrossfadeStep(p, speed, Advance(), m);
    p.fraction += Advance();
    return m;
  }
  void Finish(Voice&) const noexcept {}

  Voice& voice;
  VoiceZoneCopy& copy;
  int32_t frames;
  bool once, backward;
  int64_t start, threshold, length;
  float speed;
};

}  // namespace

void RenderScrub(Voice& voice, VoiceZoneCopy& copy) noexcept { RenderStream<ScrubStep>(voice, copy); }
