// The conversions between the Pattern editor's fields and the stored values.
#include "ui/editors/PatternFieldValues.h"

#include <cmath>

// The cast cuts the fraction off: 100 frames are 2.26 ms and show as 2.
int32_t ShownFrames(int32_t frames, bool inSamples) {
  return inSamples ? frames : static_cast<int32_t>(frames / kFramesPerMilli);
}

// Truncates as well: 2 ms are 88.2 frames and store 88.
int32_t StoredFrames(int32_t shown, bool inSamples) {
  return inSamples ? shown : static_cast<int32_t>(kFramesPerMilli * shown);
}

int32_t ShownPitch(float factor) { return static_cast<int32_t>(std::lround(100.0 * factor - 100.0)); }
int32_t ShownAmplitude(float factor) { return static_cast<int32_t>(std::lround(100.0 * factor)); }
// The scale runs backwards: a pan of 0 shows 100, 0.5 shows 0 and 1 shows -100. StoredPanning
// inverts it: 50 gives 1 - 150 / 200 = 0.25, which shows as 50 again.
int32_t ShownPanning(float pan) { return static_cast<int32_t>(std::lround(100.0 - 200.0 * pan)); }
float StoredPitch(int32_t percent) { return 1.0f + static_cast<float>(percent) / 100.0f; }
float StoredAmplitude(int32_t percent) { return static_cast<float>(percent) / 100.0f; }
float StoredPanning(int32_t panning) { return 1.0f - (100.0f + static_cast<float>(panning)) / 200.0f; }

void MapTypeRange(int32_t type, bool inSamples, int32_t* min, int32_t* max) {
  struct Range {
    int32_t min, max;
  };
  // Indexed by map type. Type 2 starts at 45 because that is the fewest frames that show as 1 ms,
  // 44 showing as 0; with lengths in samples its minimum becomes 1 instead.
  static constexpr Range kRanges[8] = {{0, 0},     {-999999, 999999}, {45, 999999}, {0, 9999},
                                       {-99, 100}, {0, 100},          {-100, 100},  {0, 1}};
  const Range r = type >= 0 && type < 8 ? kRanges[type] : kRanges[0];
  *min = type == 2 && inSamples ? 1 : r.min;
  *max = r.max;
}

void BuildMapTable(PatternControllerMap& map) {
  const float low = static_cast<float>(map.low);
  // Dividing by 128 leaves the last entry one step short of high: with 0 and 100 the step is
  // 0.78125 and entry 127 is 99.21875 before conversion. A low above high gives a falling table.
  const float step = static_cast<float>(map.high - map.low) / 128.0f;
  for (int x = 0; x < kPatternMapValueCount; ++x) {
    const float v = low + static_cast<float>(x) * step;
    float entry = v;
    // Types 4, 5 and 6 store factors by the same formulas as StoredPitch, StoredAmplitude and
    // StoredPanning. Type 7 is a switch, low for entries 0 to 63 and high from 64 on. The others
    // keep the plain value.
    switch (map.parameter) {
      case 4: entry = 1.0f + v / 100.0f; break;
      case 5: entry = v / 100.0f; break;
      case 6: entry = 1.0f - (v + 100.0f) / 200.0f; break;
      case 7: entry = static_cast<float>(x < 64 ? map.low : map.high); break;
      default: break;
    }
    map.values[x] = entry;
  }
}

void ApplyMapRange(PatternControllerMap& map, bool inSamples) {
  MapTypeRange(map.parameter, inSamples, &map.rangeMin, &map.rangeMax);
  // A value out of range is not moved to the nearer limit: low always falls back to the minimum
  // and high to the maximum. Going to type 5 with both at 500 gives 0 and 100.
  if (map.low < map.rangeMin || map.low > map.rangeMax) map.low = map.rangeMin;
  if (map.high < map.rangeMin || map.high > map.rangeMax) map.high = map.rangeMax;
  BuildMapTable(map);
  if (map.targetElementNumber == 0) map.targetElementNumber = 1;
}

bool MapShowsMillis(int32_t type, bool inSamples) { return (type == 1 || type == 2) && !inSamples; }
