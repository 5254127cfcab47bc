// What every stream renderer shares: the buffer set-up (bus, ramps, drive, envelope gain),
// the clamped interpolated read of the Sample Buffer, the bounded wrap of a read point, the
// crossfade step, the rest of a frame's work, and the end-of-buffer normalisation.
#pragma once

#include <cstdint>
#include <cstring>

#include "engine/memory/AudioMemory.h"
#include "engine/render/Crossfade.h"
#include "engine/render/Saturate.h"
#include "engine/voices/Voice.h"

// Speeds beyond this many frames per frame are used as this many, so that a read point can
// never leave the range its integer parts are kept in; a speed that is not a number is 0.
constexpr float kMostSpeed = 524288.0f;

// A speed as the read point uses it: held to ±kMostSpeed, and 0 when it is not a number.
inline float BoundedSpeed(float speed) noexcept {
  return speed == speed ? (speed > kMostSpeed ? kMostSpeed : (speed < -kMostSpeed ? -kMostSpeed : speed)) : 0.0f;
}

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

// Audio thread: the buffer set-up; steps the filter sweeps and the amplitude envelope.
void SetUpBuffer(Voice& voice, const VoiceZoneCopy& copy, RenderSetup& setup) noexcept;
// Audio thread: moves whole frames of Fraction and FadeFraction into their positions, which
// leaves every read point where it was and keeps the fractions small.
void NormaliseReadPoint(Voice& voice) noexcept;
ReadPoint LoadReadPoint(const Voice& voice) noexcept;

// Audio thread: the end of a buffer: whole frames of the fractions into the positions, the
// tail's factor stored, and the level and pan ramps' previous values in the copy.
void FinishBuffer(Voice& voice, VoiceZoneCopy& copy, const ReadPoint& point) noexcept;
// Audio thread: the level and pan ramps' previous values in the copy, for the next buffer.
void FinishRamps(VoiceZoneCopy& copy) noexcept;

// Audio thread: both play positions (the copy's and the zone's) to `frame`.
void SetPlayPosition(Voice& voice, VoiceZoneCopy& copy, int32_t frame) noexcept;

// A sample as a float, s / 32767 rounded once. The quotient is s·2^−15 + s·(2^−30 + 2^−45)
// + …; the first product is exact, the constant of the second is, and the product and the
// sum each round once, giving the quotient for every 16-bit value (checked value by value),
// with no conversion through double.
constexpr float kSampleTail = 0x1p-30f + 0x1p-45f;
inline float SampleValue(int16_t s) noexcept {
  const float f = s;
  return f * 0x1p-15f + f * kSampleTail;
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
// both frames read are kept inside the Sample Buffer, and inside frames lo .. hi when given.
inline StereoValue ReadInterpolated(int32_t position, float fraction, int64_t lo = INT64_MIN,
                                    int64_t hi = INT64_MAX) noexcept {
  const int64_t whole = FloorFrames(fraction);
  const float w = fraction - static_cast<float>(whole);
  const int64_t k = position + whole;
  const int64_t k0 = k < lo ? lo : (k > hi ? hi : k);
  const int64_t k1 = k + 1 < lo ? lo : (k + 1 > hi ? hi : k + 1);
  const int16_t* a = gSampleBuffer + 2 * ClampFrame(k0);
  const int16_t* b = gSampleBuffer + 2 * ClampFrame(k1);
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
// and mixed in with weight x, and x falls by gCrossfadeStep × speed. The tail's frames are
// kept inside frames lo .. hi when given.
inline void CrossfadeStep(ReadPoint& point, float speed, float tailStep, StereoValue& m,
                          int64_t lo = INT64_MIN, int64_t hi = INT64_MAX) noexcept {
  const float x = point.fadeFactor;
  if (x >= 0.0f) {
    const StereoValue t = ReadInterpolated(point.fadePosition, point.fadeFraction, lo, hi);
    point.fadeFraction += tailStep;
    const double keep = 1.0 - static_cast<double>(x);
    m.left = static_cast<float>(keep * m.left + static_cast<double>(x) * t.left);
    m.right = static_cast<float>(keep * m.right + static_cast<double>(x) * t.right);
    point.fadeFactor = x - gCrossfadeStep * speed;
  }
}

// A crossfade starts: its tail at whole frame `at`, or at the read point itself.
inline void StartTailAt(ReadPoint& point, int64_t at) noexcept {
  point.fadePosition = ClampToInt32(at);
  point.fadeFraction = 0.0f;
  point.fadeFactor = gCrossfadeStart;
}
inline void StartTailHere(ReadPoint& point) noexcept {
  point.fadePosition = point.position;
  point.fadeFraction = point.fraction;
  point.fadeFactor = gCrossfadeStart;
}

// Frames are read into a scratch run of this many interleaved stereo values before the mix.
constexpr int32_t kRunFrames = 256;

// Audio thread: true when no crossfade runs and the `frames` read points from `point`, each
// the one before plus `step`, read only frames inside the Sample Buffer and keep their whole
// frame strictly between `above` and `below`: the buffer then needs no clamp and no per-frame
// test. The bound allows for the rounding of every float addition, so it may say false for a
// buffer that would have passed, never true for one that would not.
bool ReadsStayInside(const ReadPoint& point, float step, int32_t frames, int64_t above,
                     int64_t below) noexcept;

// Four lanes of floats: the left/right pairs of two frames of a run.
typedef float FramePair __attribute__((vector_size(16)));
typedef int32_t FrameIndexPair __attribute__((vector_size(16)));

// The ramp position of each lane of frames i and i + 1 of the buffer, as floats; adding 2
// moves it on by two frames exactly (frame numbers stay far below 2^24).
inline FramePair LaneFrames(int32_t i) noexcept {
  return __builtin_convertvector(FrameIndexPair{i, i, i + 1, i + 1}, FramePair);
}

inline FramePair LoadPair(const float* at) noexcept {
  FramePair v;
  std::memcpy(&v, at, sizeof v);
  return v;
}
inline void StorePair(float* at, FramePair v) noexcept { std::memcpy(at, &v, sizeof v); }

// Drive and clip (when d is not 0) and level of one value of frame i.
template <bool Driven>
inline float DriveAndLevel(const RenderSetup& s, float v, float fi) noexcept {
  if constexpr (Driven) {
    v *= s.drive;
    v = v > s.clip ? s.clip : (v < -s.clip ? -s.clip : v);
  }
  return v * (s.level0 + s.levelSlope * fi);
}

// A buffer's set-up values spread over the four lanes of two frames, loaded once.
struct PairSetup {
  FramePair drive, clip, level0, levelSlope, gain0, gainSlope, overdrive, pan0, panSlope;
};

inline PairSetup SpreadSetup(const RenderSetup& s) noexcept {
  const FramePair one = FramePair{} + 1.0f;
  return {one * s.drive,      one * s.clip,      one * s.level0,
          one * s.levelSlope, one * s.gain0,     one * s.gainSlope,
          one * s.overdrive,  FramePair{s.panLeft0, s.panRight0, s.panLeft0, s.panRight0},
          FramePair{s.panLeftSlope, s.panRightSlope, s.panLeftSlope, s.panRightSlope}};
}

// The same for two frames at frames i and i + 1 of the buffer.
template <bool Driven>
inline FramePair DriveAndLevel(const PairSetup& c, FramePair v, FramePair fi) noexcept {
  if constexpr (Driven) {
    v *= c.drive;
    v = v > c.clip ? c.clip : (v < -c.clip ? -c.clip : v);
  }
  return v * (c.level0 + c.levelSlope * fi);
}

// Drive, clip and level of frames first .. first + count − 1, in place in the run.
template <bool Driven>
inline void DriveAndLevelRun(const RenderSetup& s, int32_t first, int32_t count, float* run) noexcept {
  const PairSetup c = SpreadSetup(s);
  int32_t i = 0;
  for (FramePair fi = LaneFrames(first); i + 2 <= count; i += 2, fi += 2.0f) {
    StorePair(run + 2 * i, DriveAndLevel<Driven>(c, LoadPair(run + 2 * i), fi));
  }
  if (i < count) {
    const float fi = static_cast<float>(first + i);
    run[2 * i] = DriveAndLevel<Driven>(s, run[2 * i], fi);
    run[2 * i + 1] = DriveAndLevel<Driven>(s, run[2 * i + 1], fi);
  }
}

// The mix of two filtered frames `v` into the bus at `at` (frames i and i + 1 of the buffer,
// their ramp positions in `fi`): offset, envelope gain and pan ramps.
inline void MixPair(const PairSetup& c, float* at, FramePair v, FramePair fi) noexcept {
  const FramePair gain = c.gain0 + c.gainSlope * fi;
  StorePair(at, LoadPair(at) + (v + c.overdrive) * gain * (c.pan0 + c.panSlope * fi));
}

// The same for one frame i of the buffer, with `offset` in place of the zone's overdrive and
// each channel scaled by its `factor` (a Pattern element's gain).
inline void MixFrame(const RenderSetup& s, float* at, float left, float right, int32_t i, float offset,
                     StereoValue factor = {1.0f, 1.0f}) noexcept {
  const float fi = static_cast<float>(i);
  const float gain = s.gain0 + s.gainSlope * fi;
  at[0] += factor.left * (left + offset) * gain * (s.panLeft0 + s.panLeftSlope * fi);
  at[1] += factor.right * (right + offset) * gain * (s.panRight0 + s.panRightSlope * fi);
}
inline void MixFrame(const RenderSetup& s, float* at, float left, float right, int32_t i) noexcept {
  MixFrame(s, at, left, right, i, s.overdrive);
}

// A filter step that keeps its frames for a filter group instead (see FilterGroup.h).
template <typename Filter>
concept DefersRuns = requires(Filter& f, const RenderSetup& s, const float* run) { f.TakeRun(s, 0, 0, run); };

// Level, filter, `offset` and the mix of one frame i of the buffer, for the renderers that
// work frame by frame.
template <typename Filter>
inline void LevelFilterMix(const RenderSetup& s, Filter& filter, int32_t i, StereoValue v, float offset,
                           StereoValue factor = {1.0f, 1.0f}) noexcept {
  const float level = s.level0 + s.levelSlope * static_cast<float>(i);
  if constexpr (DefersRuns<Filter>) {
    filter.TakeFrame(s, i, v.left * level, v.right * level, offset, factor);
  } else {
    MixFrame(s, s.bus + 2 * int64_t{i}, filter.Step(0, v.left * level), filter.Step(1, v.right * level), i,
             offset, factor);
  }
}

// The mix of a run of filtered frames first .. first + count − 1 into the bus.
inline void MixFilteredRun(const RenderSetup& s, int32_t first, int32_t count, const float* run) noexcept {
  const PairSetup c = SpreadSetup(s);
  float* bus = s.bus + 2 * int64_t{first};
  int32_t i = 0;
  for (FramePair fi = LaneFrames(first); i + 2 <= count; i += 2, fi += 2.0f) {
    MixPair(c, bus + 2 * i, LoadPair(run + 2 * i), fi);
  }
  if (i < count) MixFrame(s, bus + 2 * i, run[2 * i], run[2 * i + 1], first + i);
}

// Filter and mix of a run of driven and levelled frames first .. first + count − 1.
template <typename Filter>
inline void FilterAndMixRun(const RenderSetup& s, Filter& filter, int32_t first, int32_t count, float* run) noexcept {
  if constexpr (DefersRuns<Filter>) {
    filter.TakeRun(s, first, count, run);
  } else {
    for (int32_t i = 0; i < count; ++i) {
      run[2 * i] = filter.Step(0, run[2 * i]);
      run[2 * i + 1] = filter.Step(1, run[2 * i + 1]);
    }
    MixFilteredRun(s, first, count, run);
  }
}

// The rest of the work on a run of read frames first .. first + count − 1 of the buffer:
// drive and clip, level, filter, offset, and the mix into the bus with the envelope gain and
// the pan ramps. Each stage is one pass over the run; only the filter carries state from
// frame to frame, so the other passes work on two frames at once.
template <typename Filter>
inline void MixRun(const RenderSetup& s, Filter& filter, int32_t first, int32_t count, float* run) noexcept {
  if (s.driven) {
    DriveAndLevelRun<true>(s, first, count, run);
  } else {
    DriveAndLevelRun<false>(s, first, count, run);
  }
  FilterAndMixRun(s, filter, first, count, run);
}
