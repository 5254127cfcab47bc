// RenderBackward: play mode 1, backward through the region. The loop turns a margin above the
// start and restarts from the region's end, so that the crossfade tail running on downward and
// the main read both stay inside the region; playing once releases a buffer and the margin
// above the start and plays on downward through the release.
#include "engine/render/Saturate.h"
#include "engine/render/StreamDriver.h"
#include "engine/render/StreamRenderers.h"
#include "engine/voices/ReleaseVoice.h"

namespace {

struct BackwardStep {
  BackwardStep(Voice& v, VoiceZoneCopy& c, const RenderSetup& s) noexcept
      : voice(v), copy(c), frames(s.frames), once(c.endMode != 0), speed(s.speed), start(c.start),
        end(c.end) {
    const int64_t margin = SaturatingTrunc(static_cast<float>(gCrossfadeFrames) * (0.5f + speed));
    if (once) {
      threshold = start + frames + margin;
      length = WrapLength(c.length);
    } else {
      // The loop plays from the end down to the margin and jumps back up to the end: a margin
      // of more than half the region leaves half of it to the loop, the tail held inside.
      const int64_t loopMargin = margin < c.length / 2 ? margin : (c.length > 0 ? c.length / 2 : 0);
      threshold = start + loopMargin;
      length = c.length - loopMargin < 1 ? 1 : c.length - loopMargin;
    }
  }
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
        StartTailAt(p, at);
        p.fraction = WrapForward(p.position, p.fraction, threshold, length);
      }
    }
    StereoValue m = ReadInterpolated(p.position, p.fraction);
    CrossfadeStep(p, speed, -speed, m, start, end);
    p.fraction -= speed;
    return m;
  }
  void Finish(Voice&) const noexcept {}

  Voice& voice;
  VoiceZoneCopy& copy;
  int32_t frames;
  bool once;
  float speed;
  int64_t start, end;
  int64_t threshold, length;
};

}  // namespace

void RenderBackward(Voice& voice, VoiceZoneCopy& copy) noexcept { RenderStream<BackwardStep>(voice, copy); }
