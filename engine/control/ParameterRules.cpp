// Parameter rules of control.
#include "engine/control/ParameterRules.h"

#include <atomic>
#include <cmath>

#include "data/libraries/EditorSelection.h"
#include "data/libraries/Libraries.h"
#include "data/records/TableRecord.h"
#include "data/setup/PreferenceSettings.h"
#include "engine/memory/AudioMemory.h"
#include "engine/render/Crossfade.h"
#include "engine/render/Saturate.h"

namespace {

// Turns curve and control values into pitch ratios, gains, filter settings, frame offsets and
// library indexes, and writes some of them straight into voices, Patterns and Tables. Frame
// arithmetic runs in 64 bits or double and is then held to int32. Library counts are bounded by
// the array capacity before use. A lookup that finds nothing gives null, -1 or 0, and the Pattern
// and Table writers then do nothing.
int32_t Within(int32_t value, int32_t lo, int32_t hi) noexcept {
  return value < lo ? lo : (value > hi ? hi : value);
}

TableRecord* TableOf(int32_t select) noexcept {
  if (select < 0 || select >= gTableCount || select >= kMaxTables) return nullptr;
  return gTables[select];
}

void NoteTableWrite(int32_t select) noexcept {
  if (select == gEditedTable.load(std::memory_order_relaxed))
    gTableValuesChanged.store(1, std::memory_order_release);
}

}  // namespace

float TuningRatio(float c, float amount) noexcept {
  const float divisor = gPitchControlDivisor > 0.0f ? gPitchControlDivisor : 384.0f;
  // Leaving out one step above 64 makes the ends symmetric: 0 gives -64 steps and 127 gives +64,
  // which at amount 1 and divisor 384 is 2^(1/6), two semitones up.
  const float steps = c <= 64.0f ? c - 64.0f : c - 63.0f;
  return std::exp2(steps * amount / divisor);
}

PanGains PanFor(float c) noexcept {
  // Both gains are 1 at 64; 32 gives left 1 and right 0.5, and 127 gives left 0 and right 1.
  if (c <= 64.0f) return {1.0f, c / 64.0f};
  return {(127.0f - c) / 64.0f, 1.0f};
}

void TurnPlayDirection(Voice& voice, int32_t d) noexcept {
  VoiceZoneCopy& p = voice.ZoneCopy;
  if (p.playMode != 2) return;
  if (d == voice.Direction || voice.FadeFactor >= 0.0f) return;
  voice.Direction = d;
  // The fading side keeps the old direction while Position stays untouched, so both sides of the
  // crossfade start from the same frame.
  voice.FadeDirection = d == 0 ? 1 : 0;
  p.direction = d;
  voice.FadePosition = voice.Position;
  voice.FadeFraction = voice.Fraction;
  voice.FadeFactor = gCrossfadeStart;
}

void SetScrub(Voice& voice, float x) noexcept {
  if (x >= 64.0f) {
    voice.ScrubSpeed = x * 0.125f - 8.0f;
    voice.Direction = 0;
  } else {
    voice.ScrubSpeed = 8.0f - x * 0.125f;
    voice.Direction = 1;
  }
}

float FilterFrequencyFor(float c) noexcept { return 0.001f + 0.338f * c / 127.0f; }
float FilterQFor(float c) noexcept { return 0.7f + 0.298f * c / 127.0f; }

int32_t RegionOffset(float c, int32_t range, double divisor) noexcept {
  return SaturatingTrunc(static_cast<double>(c) * range / divisor);
}

int32_t OffsetInRegion(float v, int32_t length) noexcept {
  return SaturatingTrunc(static_cast<double>(v) * length / 127.0);
}

int32_t AddFrames(int64_t a, int64_t b) noexcept { return ClampToInt32(a + b); }

void KeepRecordingRegionInside(VoiceZoneCopy& copy) noexcept {
  const int32_t frames = gSampleFrames;
  // The length is cut first so that the start computed from it cannot fall below 0: with 1000
  // frames, start 900 and length 300 become start 700 and end 1000.
  if (copy.length > frames) copy.length = frames;
  if (copy.length < 0) copy.length = 0;
  if (copy.start < 0) copy.start = 0;
  if (int64_t{copy.start} + copy.length > frames) copy.start = frames - copy.length;
  copy.end = copy.start + copy.length;
}

int32_t TableSelectFor(int32_t v) noexcept {
  const int32_t count = Within(gTableCount, 0, kMaxTables);
  if (count == 0) return -1;
  return v < count ? Within(v, 0, count - 1) : count - 1;
}

int32_t PatternNumberFor(float c) noexcept {
  const int32_t count = Within(gPatternCount, 0, kMaxPatterns);
  if (count == 0) return 0;
  const int32_t n = SaturatingTrunc(c);
  // With 5 Patterns, 2.7 gives number 3 and 9 gives 5. A saturated n takes the other branch, so
  // the + 1 cannot overflow.
  return n < count ? n + 1 : count;
}

PatternRecord* PatternOf(int32_t number) noexcept {
  if (number < 1 || number > gPatternCount || number > kMaxPatterns) return nullptr;
  return gPatterns[number - 1];
}

int32_t EnvelopeIndexFor(float c) noexcept {
  const int32_t count = Within(gEnvelopeCount, 0, kMaxEnvelopes);
  if (count == 0) return -1;
  return c >= static_cast<float>(count) ? count - 1 : SaturatingTrunc(c);
}

void WritePatternMap(PatternRecord* pattern, int32_t k, int32_t index) noexcept {
  if (!pattern || k < 0 || k >= kPatternMapCount) return;
  const PatternControllerMap& map = pattern->controllerMaps[k];
  WritePatternMapValue(pattern, k, map.values[Within(index, 0, kPatternMapValueCount - 1)]);
}

void WritePatternMapValue(PatternRecord* pattern, int32_t k, float value) noexcept {
  if (!pattern || k < 0 || k >= kPatternMapCount) return;
  PatternControllerMap& map = pattern->controllerMaps[k];
  // Tested before targetIsFloat, so a map without target takes the truncated value whatever that
  // flag says. For a real target the flag must match the type behind the untyped pointer.
  if (!map.target || map.target == &gPatternMapNoTarget) {
    gPatternMapNoTarget = SaturatingTrunc(value);
  } else if (map.targetIsFloat != 0) {
    *static_cast<float*>(map.target) = value;
  } else {
    *static_cast<int32_t*>(map.target) = SaturatingTrunc(value);
  }
}

void WriteTableValue(int32_t select, int32_t index, float value) noexcept {
  TableRecord* table = TableOf(select);
  if (!table || !table->values) return;
  const int64_t length = Within(table->length, 1, kTableValueCount);
  // The index is scaled to the Table's length: index 508 in a Table of length 256 lands on slot
  // 254.
  const int64_t at = int64_t{index} * length / kTableValueCount;
  const int32_t slot = static_cast<int32_t>(at < 0 ? 0 : (at > kTableValueCount - 1 ? kTableValueCount - 1 : at));
  std::atomic_ref<float>(table->values[slot]).store(value, std::memory_order_relaxed);
  // Comes after the store, so a reader that acquires the flag also sees the new value.
  NoteTableWrite(select);
}

void WriteTableLength(int32_t select, int32_t length) noexcept {
  TableRecord* table = TableOf(select);
  if (!table) return;
  std::atomic_ref<int32_t>(table->length)
      .store(Within(length, 1, kTableValueCount), std::memory_order_relaxed);
  NoteTableWrite(select);
}
