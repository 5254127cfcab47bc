// Buffer set-up, wraps and the end of a buffer, shared by the stream renderers.
#include "engine/render/RenderShared.h"

#include <algorithm>
#include <cmath>

#include "engine/devices/AudioDevices.h"
#include "engine/render/EnvelopeSteps.h"
#include "engine/render/Saturate.h"
#include "engine/render/VoiceFilter.h"

namespace {

// Whole frames of `fraction` moved into `position`; a fraction that is not a number or
// beyond the 32-bit range moves what it can and is then dropped.
void Normalise(int32_t& position, float& fraction) noexcept {
  // The comparison is also false for a fraction that is not a number, so the plain cast below only
  // sees values it can hold. Truncation keeps the sign: position 10 with fraction −2.5 becomes 8
  // with −0.5.
  if (std::fabs(fraction) < 2147483648.0f) {
    const int32_t whole = static_cast<int32_t>(fraction);
    position = ClampToInt32(int64_t{position} + whole);
    fraction -= static_cast<float>(whole);
  } else {
    position = ClampToInt32(int64_t{position} + SaturatingTrunc(fraction));
    fraction = 0.0f;
  }
}

// Dividing by the frame count leaves the last frame one step short of the target: 0 to 1 over 4
// frames gives 0, 0.25, 0.5, 0.75, and the next buffer starts at 1.
float Slope(float from, float to, float frames) noexcept { return (to - from) / frames; }

}  // namespace

void SetUpBuffer(Voice& voice, const VoiceZoneCopy& copy, RenderSetup& setup) noexcept {
  const int32_t frames = gOutputFrames;
  const float n = static_cast<float>(frames);
  const int32_t bus = copy.outputBus >= 0 && copy.outputBus < kBusCount ? copy.outputBus : 0;
  setup.frames = frames;
  setup.bus = gOutputBuses[bus] + 2 * static_cast<int64_t>(gBusPosition.load(std::memory_order_relaxed));
  setup.level0 = copy.levelPrevious;
  setup.levelSlope = Slope(copy.levelPrevious, copy.level, n);
  setup.panLeft0 = copy.panLeftPrevious;
  setup.panLeftSlope = Slope(copy.panLeftPrevious, copy.panLeft, n);
  setup.panRight0 = copy.panRightPrevious;
  setup.panRightSlope = Slope(copy.panRightPrevious, copy.panRight, n);
  setup.drive = 1.0f + voice.Fuzz;
  // Only a Fuzz of −1 makes the drive 0, and the signal then passes undriven instead of being
  // silenced. At Fuzz 0 it is still clipped, to ±1.
  setup.driven = setup.drive != 0.0f;
  setup.clip = static_cast<float>(1.0 - static_cast<double>(voice.Fuzz) / 128.0 / 4.8);
  setup.overdrive = copy.overdrive;
  setup.speed = BoundedSpeed(voice.Speed);

  // Taken before the envelope is stepped, so the gain ramp starts from the level held at the start
  // of the buffer.
  setup.gain0 = voice.VelocityGain * voice.AmpLevel;
  if (copy.filterType != 0) UpdateVoiceFilter(voice, copy);
  StepAmplitudeEnvelope(voice, voice.VelocityGain, setup.gainSlope);
}

void NormaliseReadPoint(Voice& voice) noexcept {
  Normalise(voice.Position, voice.Fraction);
  Normalise(voice.FadePosition, voice.FadeFraction);
}

ReadPoint LoadReadPoint(const Voice& voice) noexcept {
  return {voice.Position, voice.Fraction, voice.FadePosition, voice.FadeFraction, voice.FadeFactor};
}

void FinishBuffer(Voice& voice, VoiceZoneCopy& copy, const ReadPoint& point) noexcept {
  voice.Position = point.position;
  voice.Fraction = point.fraction;
  voice.FadePosition = point.fadePosition;
  voice.FadeFraction = point.fadeFraction;
  // Small fractions keep their sub-frame precision: from 2^23 upwards a float has no bits left for
  // part of a frame.
  Normalise(voice.Position, voice.Fraction);
  Normalise(voice.FadePosition, voice.FadeFraction);
  voice.FadeFactor = point.fadeFactor;
  FinishRamps(copy);
}

// Stores the targets themselves, not the last ramp values, so rounding cannot build up from buffer
// to buffer.
void FinishRamps(VoiceZoneCopy& copy) noexcept {
  copy.levelPrevious = copy.level;
  copy.panLeftPrevious = copy.panLeft;
  copy.panRightPrevious = copy.panRight;
}

void SetPlayPosition(Voice& voice, VoiceZoneCopy& copy, int32_t frame) noexcept {
  copy.playPosition = frame;
  if (voice.ZoneFields) voice.ZoneFields->playPosition = frame;
}

// The first length comes off unconditionally, so call this only once the limit is reached, with a
// length of at least 1. Further lengths are counted by division: position 0, fraction 1250, limit
// 1000 and length 100 give 1150, then two more lengths give 950.
float WrapBack(int32_t position, float fraction, int64_t limit, int64_t length) noexcept {
  fraction -= static_cast<float>(length);
  int64_t at = position + TruncFrames(fraction);
  if (at >= limit) {
    fraction -= static_cast<float>(((at - limit) / length + 1) * length);
    at = position + TruncFrames(fraction);
    // Truncation towards zero or float rounding can still leave the point on the limit: position
    // and limit 1000, length 100 and fraction 199.5 reach −0.5, which counts as frame 1000, so one
    // more length comes off.
    if (at >= limit) fraction -= static_cast<float>(length);
  }
  return fraction;
}

// The result lies strictly above the limit, so a caller that accepts the first frame itself passes
// one less.
float WrapForward(int32_t position, float fraction, int64_t limit, int64_t length) noexcept {
  fraction += static_cast<float>(length);
  int64_t at = position + TruncFrames(fraction);
  if (at <= limit) {
    fraction += static_cast<float>(((limit - at) / length + 1) * length);
    at = position + TruncFrames(fraction);
    if (at <= limit) fraction += static_cast<float>(length);
  }
  return fraction;
}

bool ReadsStayInside(const ReadPoint& point, float step, int32_t frames, int64_t above,
                     int64_t below) noexcept {
  // A running crossfade also reads its tail, which the bounds below do not cover.
  if (point.fadeFactor >= 0.0f || frames < 1) return false;
  // The fractions run monotonically from f0 to the last one, which lies within `slack` of
  // f0 + (frames − 1) × step: each addition rounds by at most 2^−24 of a value below `reach`.
  const double f0 = point.fraction;
  const double travel = static_cast<double>(step) * (frames - 1);
  const double reach = std::fabs(f0) + std::fabs(static_cast<double>(step)) * frames + 1.0;
  // Written as a negated comparison so that a reach that is not a number also returns false.
  if (!(reach < 1073741824.0)) return false;
  // With 128 frames, step 1 and fraction 0, reach is 129 and slack about 1.002, so the range
  // tested runs from position − 2 to position + 129.
  const double slack = 2.0 * frames * reach * 0x1p-24 + 1.0;
  const double low = std::floor(std::min(f0, f0 + travel) - slack) + point.position;
  const double high = std::floor(std::max(f0, f0 + travel) + slack) + point.position;
  // Frames low .. high + 1 are read; a whole frame (towards zero) lies in low .. high + 1.
  return low >= 0.0 && high + 1.0 <= static_cast<double>(gSampleFrames) - 1.0 &&
         low > static_cast<double>(above) && high + 1.0 < static_cast<double>(below);
}
