// What the two pattern modes share: an element's gains by its pan, the element that follows
// one, and the bounded moves of a read point into the zone's region.
#pragma once

#include <cstdint>

#include "data/records/PatternRecord.h"
#include "engine/render/RenderShared.h"

// An element's pan factors: below pan 0.5 left 1 and right 2p, from 0.5 up left 2(1 − p) and
// right 1, pan held to 0 .. 1.
inline StereoValue PanFactors(const PatternElement& e) noexcept {
  const float pan = e.pan >= 0.0f ? (e.pan <= 1.0f ? e.pan : 1.0f) : 0.0f;
  return pan < 0.5f ? StereoValue{1.0f, 2.0f * pan} : StereoValue{2.0f * (1.0f - pan), 1.0f};
}

// An element's amplitude, 0 when it is not a number.
inline float Amplitude(const PatternElement& e) noexcept { return e.amplitude == e.amplitude ? e.amplitude : 0.0f; }

// The amplitude times the pan factors.
inline StereoValue ElementGains(const PatternElement& e) noexcept {
  const StereoValue f = PanFactors(e);
  return {Amplitude(e) * f.left, Amplitude(e) * f.right};
}

// The element played after `e`; an element without one follows itself.
inline PatternElement* Follower(PatternElement* e) noexcept { return e->follower ? e->follower : e; }

// The element's speed: the voice's times its pitch, a pitch that is not a number counting as 0.
inline float ElementSpeed(float speed, const PatternElement& e) noexcept {
  return BoundedSpeed(speed * (e.pitch == e.pitch ? e.pitch : 0.0f));
}

// Any thread: whole frames of a read offset towards zero, held to the 32-bit range.
int32_t OffsetFrames(float offset) noexcept;

// Any thread: a frame below `low` moved up, or one above `high` moved down, by as many whole
// `length`s as it takes to reach the limit (one when one does).
int32_t IntoRegion(int64_t frame, int64_t low, int64_t high, int64_t length) noexcept;
