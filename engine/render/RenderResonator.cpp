// RenderResonator: play mode 8, the region forward in whole frames, each channel through a
// comb of two taps further ahead and a feedback line kept in the voice; the loop wrap jumps
// to a frame that continues the waveform.
#include <cmath>

#include "engine/render/FindMatchingFrame.h"
#include "engine/render/Saturate.h"
#include "engine/render/StreamDriver.h"
#include "engine/render/StreamRenderers.h"
#include "engine/voices/StartVoice.h"

namespace {

constexpr int32_t kLineLength = 512;  // the left line, then the right line
constexpr int32_t kLastLineIndex = kLineLength - 1;
constexpr double kMostTapDistance = 1073741824.0;

// The sample pair of a whole frame, read inside the Sample Buffer.
StereoValue FrameAt(int64_t frame) noexcept {
  const int16_t* at = gSampleBuffer + 2 * ClampFrame(frame);
  return {SampleValue(at[0]), SampleValue(at[1])};
}

// The frame a tap `distance` ahead of position + fraction reads: floor of the sum in double.
int64_t TapFrame(int32_t position, float fraction, double distance) noexcept {
  return position + static_cast<int64_t>(std::floor(static_cast<double>(fraction) + distance));
}

template <typename Filter>
struct ResonatorFrames {
  static void Run(Voice& voice, VoiceZoneCopy& copy, const RenderSetup& setup) noexcept {
    const RenderSetup s = setup;
    Filter filter(voice);
    NormaliseReadPoint(voice);
    ReadPoint p = LoadReadPoint(voice);
    const bool once = copy.endMode != 0;
    const int64_t threshold = once ? int64_t{copy.end} - s.frames : int64_t{copy.end};
    const int64_t length = WrapLength(copy.length);
    const float speed = s.speed;
    const float j = voice.Resonance;
    const double tap = std::isfinite(j) ? (std::fabs(j) < kMostTapDistance ? j : std::copysign(kMostTapDistance, j)) : 0.0;
    const int32_t span = SaturatingTrunc(j);
    const int32_t last = span < 0 ? 0 : (span > kLastLineIndex ? kLastLineIndex : span);
    const float depth = voice.Depth;
    const float k = depth == depth ? (depth > 1.0f ? 1.0f : (depth < -1.0f ? -1.0f : depth)) : 0.0f;
    float* line = voice.ResonatorDelay;
    int32_t index = voice.ResonatorDelayIndex;
    index = index < 0 ? 0 : (index > kLastLineIndex ? kLastLineIndex : index);
    float written = 0.0f;  // stays 0 while every value put into the line is finite
    for (int32_t i = 0; i < s.frames; ++i) {
      const float fraction = p.fraction;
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
      const StereoValue near = FrameAt(TapFrame(p.position, fraction, tap));
      const StereoValue far = FrameAt(TapFrame(p.position, fraction, 2.0 * tap));
      const float left = (at.left + near.left) - (k * line[index] + far.left);
      line[index] = left;
      ++index;
      const float right = (at.right + near.right) - (k * line[kLineLength + index] + far.right);
      line[kLineLength + index] = right;
      ++index;
      written += (left - left) + (right - right);
      LevelFilterMix(s, filter, i, {left, right}, s.overdrive);
      if (index > last) index = 0;
      p.fraction += speed;
    }
    // A line driven out of range would hold its value for good: it starts again from silence.
    if (written != 0.0f || written != written) {
      for (int32_t c = 0; c < kResonatorDelayFloats; ++c) line[c] = 0.0f;
    }
    voice.ResonatorDelayIndex = index;
    filter.Store(voice);
    FinishBuffer(voice, copy, p);
  }
};

}  // namespace

void RenderResonator(Voice& voice, VoiceZoneCopy& copy) noexcept { RenderFrameByFrame<ResonatorFrames>(voice, copy); }
