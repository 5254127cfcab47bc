// The zone colour table until the Setup window's colour store is merged: a placeholder that
// holds grey entries in memory only and records its writes. It waits for the colour store
// (gZoneColours, its codec and its safe save) of the Setup window.
#include "ui/editors/ZoneColours.h"

#include <string>

#include "app/placeholders/PlaceholderCalls.h"

namespace {

constexpr int32_t kZoneColourCount = 255;
RGBColor gPlaceholderColours[kZoneColourCount];
bool gFilled = false;

void Fill() {
  if (gFilled) return;
  gFilled = true;
  for (RGBColor& c : gPlaceholderColours) c = kMissingZoneColour;
}

}  // namespace

int32_t ZoneColourEntry(int32_t number) {
  return ((number % kZoneColourCount) + kZoneColourCount) % kZoneColourCount;
}

RGBColor ZoneColourAt(int32_t entry) {
  Fill();
  if (entry < 0 || entry >= kZoneColourCount) return kMissingZoneColour;
  return gPlaceholderColours[entry];
}

bool StoreZoneColour(int32_t entry, const RGBColor& colour) {
  Fill();
  if (entry < 0 || entry >= kZoneColourCount) return false;
  gPlaceholderColours[entry] = colour;
  RecordPlaceholderCall("StoreZoneColour " + std::to_string(entry));
  return true;
}
