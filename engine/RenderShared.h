// What every stream renderer shares: the buffer set-up (bus, ramps, drive, envelope gain),
// the clamped interpolated read of the Sample Buffer, the bounded wrap of a read point, the
// crossfade step, the rest of a frame's work, and the end-of-buffer normalisation.
#pragma once

#include <cstdint>

#include "engine/AudioMemory.h"
#include "engine/Crossfade.h"
#include "engine/Voice.h"

// Speeds beyond this many frames per frame are used as this many, so that a read point can
// never leave the range its integer parts are kept in; a speed that is not a number is 0.
constexpr float kMostSpeed = 524288.0f;

// The working values of one buffer, read once from the voice and its zone copy.
struct RenderSetup {
  int32_t frames;  // N
  float* bus;      // the N stereo frames of the voice's bus at the bus position
  float level0, levelSlope;
  float panLeft0, panLeftSlope;
  float panRight0, panRightSlope;
  bool driven;  // d is not 0
  float drive, clip;
  float gain0, gainSlope;
  float overdrive;
  float speed;
};

// The read point and crossfade tail, held in locals for a buffer.
struct ReadPoint {
  int32_t position;
  float fraction;
  int32_t fadePosition;
  float fadeFraction;
  float fadeFactor;
};

struct StereoValue {
  float left;
  float right;
};

// Audio thread: the buffer set-up; steps the filter sweeps and the amplitude envelope. Also
// moves whole frames of Fraction and FadeFraction into their positions, which leaves every
// read point where it was and keeps the fractions small.
void SetUpBuffer(Voice& voice, const VoiceZoneCopy& copy, RenderSetup& setup) noexcept;
ReadPoint LoadReadPoint(const Voice& voice) noexcept;

// Audio thread: the end of a buffer: whole frames of the fractions into the positions, the
// tail's factor stored, and the level and pan ramps' previous values in the copy.
void FinishBuffer(Voice& voice, VoiceZoneCopy& copy, const ReadPoint& point) noexcept;

// Audio thread: both play positions (the copy's and the zone's) to `frame`.
void SetPlayPosition(Voice& voice, VoiceZoneCopy& copy, int32_t frame) noexcept;

// A sample as a float, s / 32767 (the reciprocal's product is equal for every 16-bit value).
constexpr double kSampleScale = 1.0 / 32767.0;
inline float SampleValue(int16_t s) noexcept {
  return static_cast<float>(static_cast<double>(s) * kSampleScale);
}

// Whole frames of a fraction towards zero, and towards minus infinity. The fractions of a
// buffer stay far inside the 64-bit range (see kMostSpeed).
inline int64_t TruncFrames(float fraction) noexcept { return static_cast<int64_t>(fraction); }
inline int64_t FloorFrames(float fraction) noexcept {
  const int64_t t = static_cast<int64_t>(fraction);
  return static_cast<float>(t) > fraction ? t - 1 : t;
}

inline int64_t ClampFrame(int64_t frame) noexcept {
  const int64_t last = gSampleFrames - 1;
  return frame < 0 ? 0 : (frame > last ? last : frame);
}

// The interpolated read at position + fraction: k = position + floor(fraction), w the rest;
// both frames read are kept inside the Sample Buffer.
inline StereoValue ReadInterpolated(int32_t position, float fraction) noexcept {
  const int64_t whole = FloorFrames(fraction);
  const float w = fraction - static_cast<float>(whole);
  const int64_t k = position + whole;
  const int16_t* a = gSampleBuffer + 2 * ClampFrame(k);
  const int16_t* b = gSampleBuffer + 2 * ClampFrame(k + 1);
  const float l0 = SampleValue(a[0]), r0 = SampleValue(a[1]);
  const float l1 = SampleValue(b[0]), r1 = SampleValue(b[1]);
  return {l0 + (l1 - l0) * w, r0 + (r1 - r0) * w};
}

// The fraction after a wrap back by one region length, and by further whole lengths while
// the read point is still at or past `limit` (so no advance can carry it out of the region).
float WrapBack(int32_t position, float fraction, int64_t limit, int64_t length) noexcept;
// The same upwards: one length, then more while the read point is still at or below `limit`.
float WrapForward(int32_t position, float fraction, int64_t limit, int64_t length) noexcept;

// A region length as a wrap uses it: below 1 counts as 1.
inline int64_t WrapLength(int32_t length) noexcept { return length < 1 ? 1 : length; }

// The crossfade step: while the factor x is 0 or more, the tail is read, moved by `tailStep`
// and mixed in with weight x, and x falls by gCrossfadeStep × speed.
inline void CrossfadeStep(ReadPoint& point, float speed, float tailStep, StereoValue& m) noexcept {
  const float x = point.fadeFactor;
  if (x >= 0.0f) {
    const StereoValue t = ReadInterpolated(point.fadePosition, point.fadeFraction);
    point.fadeFraction += tailStep;
    const double keep = 1.0 - static_cast<double>(x);
    m.left = static_cast<float>(keep * m.left + static_cast<double>(x) * t.left);
    m.right = static_cast<float>(keep * m.right + static_cast<double>(x) * t.right);
    point.fadeFactor = x - gCrossfadeStep * speed;
  }
}

// The rest of frame i: drive and clip, level, filter, offset, and the mix into the bus with
// the envelope gain and the pan ramps.
template <typename Filter>
inline void MixFrame(const RenderSetup& s, Filter& filter, int32_t i, StereoValue m) noexcept {
  const float fi = static_cast<float>(i);
  float left = m.left, right = m.right;
  if (s.driven) {
    left *= s.drive;
    right *= s.drive;
    left = left > s.clip ? s.clip : (left < -s.clip ? -s.clip : left);
    right = right > s.clip ? s.clip : (right < -s.clip ? -s.clip : right);
  }
  const float level = s.level0 + s.levelSlope * fi;
  left = filter.Step(0, left * level) + s.overdrive;
  right = filter.Step(1, right * level) + s.overdrive;
  const float gain = s.gain0 + s.gainSlope * fi;
  s.bus[2 * i] += left * gain * (s.panLeft0 + s.panLeftSlope * fi);
  s.bus[2 * i + 1] += right * gain * (s.panRight0 + s.panRightSlope * fi);
}
