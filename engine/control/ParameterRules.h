// The rules that turn a curve value or control value into a zone parameter, shared by control
// of zones, control of single voices and the start of a voice. Audio thread unless noted.
#pragma once

#include <cstdint>

#include "data/records/PatternRecord.h"
#include "data/records/ZoneRecord.h"
#include "engine/voices/Voice.h"

// The pitch ratio of curve value c: 2^((c - 64) × amount / divisor) up to 64,
// 2^((c - 63) × amount / divisor) above, so 64 and 65 are unity and the first step up.
float TuningRatio(float c, float amount = 1.0f) noexcept;

struct PanGains {
  float left;
  float right;
};
// The pan gains of curve value c: full left up to 64, full right above.
PanGains PanFor(float c) noexcept;

// Play mode 2 only: direction d (1 backward) crossfades in when it differs from the voice's and
// no crossfade runs; otherwise nothing.
void TurnPlayDirection(Voice& voice, int32_t d) noexcept;

// Scrub speed and direction for scrub value x: at 64 and above forward at x / 8 - 8, below it
// backward at 8 - x / 8. Also StartVoice's rule.
void SetScrub(Voice& voice, float x) noexcept;

float FilterFrequencyFor(float c) noexcept;
float FilterQFor(float c) noexcept;

// The frames moved by curve value c over `range` with `divisor`: computed in double, truncated,
// held to the int32 range.
int32_t RegionOffset(float c, int32_t range, double divisor) noexcept;
// trunc(v × length / 127): the start-point offset within a region.
int32_t OffsetInRegion(float v, int32_t length) noexcept;
// a + b held to the int32 range.
int32_t AddFrames(int64_t a, int64_t b) noexcept;

// A recording region stays inside the Sample Buffer: 0 <= start and start + length <=
// gSampleFrames, with `end` following.
void KeepRecordingRegionInside(VoiceZoneCopy& copy) noexcept;

// "Select Table": the 0-based Table for whole value v, the last one when v is beyond the
// library; -1 with no Table at all.
int32_t TableSelectFor(int32_t v) noexcept;
// "Pattern select": the 1-based Pattern for curve value c, the last one when c is beyond the
// library; 0 with no Pattern at all.
int32_t PatternNumberFor(float c) noexcept;
// The Pattern of a 1-based number, null when none answers.
PatternRecord* PatternOf(int32_t number) noexcept;
// The Envelope index for curve value c, the last one when c is beyond the library; -1 with
// no Envelope.
int32_t EnvelopeIndexFor(float c) noexcept;

// Controller map k (0..3) of `pattern` writes its entry `index` (held to 0..127) into its target;
// a map without target writes into gPatternMapNoTarget. Null pattern: nothing.
void WritePatternMap(PatternRecord* pattern, int32_t k, int32_t index) noexcept;
// The same with the value itself: a float target takes it, an int32 one trunc(value).
void WritePatternMapValue(PatternRecord* pattern, int32_t k, float value) noexcept;

// The Table `select` (0-based) receives `value` at trunc(index × length / 512), within its 512
// values; its length becomes `length` (1..512). A select no Table answers writes nothing. Each
// sets gTableValuesChanged when the Table is the edited one. Values and lengths are relaxed
// atomic stores: the Table editor reads them unlocked.
void WriteTableValue(int32_t select, int32_t index, float value) noexcept;
void WriteTableLength(int32_t select, int32_t length) noexcept;
