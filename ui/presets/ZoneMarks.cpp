// MarkZonesUsedByStoredPresets.
#include "ui/presets/ZoneMarks.h"

#include <algorithm>

#include "app/windows/WindowRegistry.h"
#include "data/libraries/Libraries.h"
#include "data/libraries/ZoneRows.h"
#include "data/records/PresetRecord.h"
#include "data/records/ZoneRecord.h"
#include "platform/ui/drawing/Ports.h"
#include "ui/libraries/ZoneLibrary.h"

// Rebuilds the used flags in passes: clear every Zone's flag, set it for the Zones named in stored
// key maps, then write the library rows from the result. Clearing has to come first, because the
// marking pass only ever sets flags.
void MarkZonesUsedByStoredPresets() {
  const int32_t count = std::clamp(gZoneCount, 0, kMaxZones);
  for (int32_t z = 0; z < count; ++z)
    if (gZones[z] != nullptr) gZones[z]->usedInPreset = 0;
  for (const PresetRecord* preset : gPresets) {
    if (preset == nullptr) continue;
    // Key maps hold 1-based zone numbers: 5 marks gZones[4], and 0 or less marks nothing.
    for (const auto& layer : preset->keyZone)
      for (const int16_t z : layer)
        if (z >= 1 && z <= count && gZones[z - 1] != nullptr) gZones[z - 1]->usedInPreset = 1;
  }
  for (int32_t z = 0; z < count; ++z)
    if (gZones[z] != nullptr) SetZoneLibraryRow(z, ZoneLibraryRow(*gZones[z], gZones[z]->usedInPreset != 0));
  const WindowSlot& zoneLibrary = gWindows[kZoneLibraryWindow];
  if (zoneLibrary.open != 0) InvalWindow(zoneLibrary.window);
}
