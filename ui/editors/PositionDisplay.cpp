// Positions in milliseconds or units, as the position panes show them.
#include "ui/editors/PositionDisplay.h"

#include "app/fields/NumberFields.h"
#include "data/records/ZoneUnits.h"
#include "data/setup/Preferences.h"

namespace {
constexpr double kFramesPerMillisecond = 44.1;
}  // namespace

int32_t MillisecondsOfFrames(int32_t frames) { return static_cast<int32_t>(frames / kFramesPerMillisecond); }

int32_t FramesOfMilliseconds(int32_t ms) { return static_cast<int32_t>(ms * kFramesPerMillisecond); }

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
