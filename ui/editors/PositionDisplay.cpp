// Positions in milliseconds or units, as the position panes show them.
#include "ui/editors/PositionDisplay.h"

#include "app/fields/NumberFields.h"
#include "data/records/ZoneUnits.h"
#include "data/setup/Preferences.h"

// 44.1 frames a millisecond, in exact integers: the quotients truncate toward zero as the
// conversions through 44.1 do, without a rounding error near whole numbers.
int32_t MillisecondsOfFrames(int32_t frames) { return static_cast<int32_t>(int64_t{frames} * 10 / 441); }

int32_t FramesOfMilliseconds(int32_t ms) { return static_cast<int32_t>(int64_t{ms} * 441 / 10); }

PositionShown ShowPosition(int32_t units, int32_t remainder, bool inUnits) {
  if (inUnits) return {units, remainder != 0 ? kUnitsWithRemainderFace : kUnitsFace};
  return {MillisecondsOfFrames(FramesFromUnits(units, remainder)), 0};
}

bool PositionsInUnits() { return gPreferences.showLengthInKSamples != 0; }

void DrawPositionPane(WindowNumber window, int16_t pane, int32_t units, int32_t remainder) {
  Pane* p = PaneOf(window, pane);
  if (p == nullptr) return;
  const bool inUnits = PositionsInUnits();
  const PositionShown shown = ShowPosition(units, remainder, inUnits);
  p->value = shown.value;
  p->face = shown.face;
  if (inUnits) DrawIntPane(window, pane);
  else DrawMilliPane(window, pane);
}
