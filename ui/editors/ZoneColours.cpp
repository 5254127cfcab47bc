// The zone colour table read and written for the Zone editor, through the colour store and
// its safe save.
#include "ui/editors/ZoneColours.h"

#include "data/hooks/DataUiHooks.h"
#include "data/records/ColourTables.h"
#include "data/setup/ColourTableFiles.h"

RGBColor ZoneColourAt(int32_t entry) {
  if (entry < 0 || entry >= kColourTableSize) return kMissingZoneColour;
  return gZoneColours[entry];
}

bool StoreZoneColour(int32_t entry, const RGBColor& colour) {
  if (entry < 0 || entry >= kColourTableSize) return false;
  gZoneColours[entry] = colour;
  if (const int err = WriteColourTable(ColourTableKind::Zones); err != 0) ReportFileError(err);
  return true;
}
