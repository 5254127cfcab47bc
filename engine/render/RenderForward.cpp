// RenderForward: play mode 0, forward through the region, looping with a crossfade or, when
// playing once, released a buffer before the end and replaying the buffer before it.
#include "engine/render/Saturate.h"
#include "engine/render/StreamDriver.h"
#include "engine/render/StreamRenderers.h"
#include "engine/voices/ReleaseVoice.h"

namespace {

struct ForwardStep {
  ForwardStep(Voice& v, VoiceZoneCopy& c, const RenderSetup& s) noexcept
      : voice(v), copy(c), frames(s.frames), once(c.endMode != 0),
        threshold(once ? int64_t{c.end} - s.frames : int64_t{c.end}), length(WrapLength(c.length)),
        speed(s.speed) {}
  bool Inside(const ReadPoint& p) const noexcept {
    // Reading forward can only cross the upper limit, so the lower one is left open.
    return ReadsStayInside(p, speed, frames, INT64_MIN, threshold);
  }
  float Advance() const noexcept { return speed; }
  StereoValue Frame(ReadPoint& p) noexcept {
    const int64_t at = p.position + TruncFrames(p.fraction);
    // Playing once, end 10000 with 512 frames gives threshold 9488; reaching it releases the voice
    // and steps the read back 512 frames to 8976.
    if (at >= threshold) {
      if (once) {
        ReleaseVoice(voice);
        SetPlayPosition(voice, copy, copy.start);
        p.fraction -= static_cast<float>(frames);
      } else {
        // The tail must start before the wrap, because it takes the read point as it stood before
        // the jump.
        StartTailAt(p, at);
        p.fraction = WrapBack(p.position, p.fraction, threshold, length);
      }
    }
    StereoValue m = ReadInterpolated(p.position, p.fraction);
    CrossfadeStep(p, speed, speed, m);
    p.fraction += speed;
    return m;
  }
  void Finish(Voice&) const noexcept {}

  Voice& voice;
  VoiceZoneCopy& copy;
  int32_t frames;
  // Members are initialised in declaration order and the threshold's initialiser reads this flag,
  // so it must stay declared before the threshold.
  bool once;
  int64_t threshold, length;
  float speed;
};

}  // namespace

void RenderForward(Voice& voice, VoiceZoneCopy& copy) noexcept { RenderStream<ForwardStep>(voice, copy); }
