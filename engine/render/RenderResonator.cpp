// RenderResonator: play mode 8, the region forward in whole frames, each channel through a
// comb of two taps further ahead and a feedback line kept in the voice; the loop wrap jumps
// to a frame that continues the waveform.
#include <cmath>

#include "engine/render/FindMatchingFrame.h"
#include "engine/render/Saturate.h"
#include "engine/render/StreamDriver.h"
#include "engine/render/StreamRenderers.h"
#include "engine/voices/ReleaseVoice.h"

namespace {

constexpr int32_t kLineLength = 512;  // the left line, then the right line
constexpr int32_t kLastLineIndex = kLineLength - 1;
constexpr double kMostTapDistance = 1073741824.0;

// The sample pair of a whole frame, read inside the Sample Buffer.
StereoValue FrameAt(int64_t frame) noexcept {
  const int16_t* at = gSampleBuffer + 2 * ClampFrame(frame);
  return {SampleValue(at[0]), SampleValue(at[1])};
}

int32_t LineIndex(int32_t index) noexcept { return index < 0 ? 0 : (index > kLastLineIndex ? kLastLineIndex : index); }

// The tap distance J as the reads use it (held to a range whose sums stay exact in 64 bits),
// and the feedback K held to −1 .. 1; anything that is not a number counts as 0.
double TapDistance(float j) noexcept {
  if (!std::isfinite(j)) return 0.0;
  return std::fabs(j) < kMostTapDistance ? j : std::copysign(kMostTapDistance, j);
}
float Feedback(float k) noexcept { return k == k ? (k > 1.0f ? 1.0f : (k < -1.0f ? -1.0f : k)) : 0.0f; }

struct CombStep {
  CombStep(Voice& v, VoiceZoneCopy& c, RenderSetup& s) noexcept
      : voice(v), copy(c), once(c.endMode != 0),
        threshold(once ? int64_t{c.end} - s.frames : int64_t{c.end}), length(WrapLength(c.length)),
        speed(s.speed), tap(TapDistance(v.Resonance)), last(LineIndex(SaturatingTrunc(v.Resonance))),
        depth(Feedback(v.Depth)), line(v.ResonatorDelay), index(LineIndex(v.ResonatorDelayIndex)) {
    s.driven = false;
  }
  bool Inside(const ReadPoint&) const noexcept { return false; }
  float Advance() const noexcept { return speed; }
  StereoValue Frame(ReadPoint& p) noexcept {
    const float fraction = p.fraction;  // this frame reads where it stood before a wrap
    const int64_t r = p.position + FloorFrames(fraction);
    if (r >= threshold) {
      if (once) {
        ReleaseVoice(voice);
        SetPlayPosition(voice, copy, copy.start);
      } else {
        const float f = FindMatchingFrame(ClampToInt32(r), ClampToInt32(r - length));
        p.fraction = WrapBack(p.position, p.fraction + f, threshold, length);
      }
    }
    const StereoValue at = FrameAt(r);
    const StereoValue near = FrameAt(p.position + static_cast<int64_t>(std::floor(fraction + tap)));
    const StereoValue far = FrameAt(p.position + static_cast<int64_t>(std::floor(fraction + 2.0 * tap)));
    const float left = (at.left + near.left) - (depth * line[index] + far.left);
    line[index] = left;
    ++index;
    const float right = (at.right + near.right) - (depth * line[kLineLength + index] + far.right);
    line[kLineLength + index] = right;
    ++index;
    if (index > last) index = 0;
    written += (left - left) + (right - right);
    p.fraction += speed;
    return {left, right};
  }
  // A line driven out of range would hold its value for good: it starts again from silence.
  void Finish(Voice& v) const noexcept {
    if (written != 0.0f || written != written) {
      for (float& value : v.ResonatorDelay) value = 0.0f;
    }
    v.ResonatorDelayIndex = index;
  }

  Voice& voice;
  VoiceZoneCopy& copy;
  bool once;
  int64_t threshold, length;
  float speed;
  double tap;
  int32_t last;
  float depth;
  float* line;
  int32_t index;
  float written = 0.0f;  // stays 0 while every value put into the line is finite
};

}  // namespace

void RenderResonator(Voice& voice, VoiceZoneCopy& copy) noexcept { RenderStream<CombStep>(voice, copy); }
