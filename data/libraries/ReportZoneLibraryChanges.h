// The note after a Zone library load that had to change zones. Main thread only.
#pragma once

#include <cstdint>
#include <string>

struct ZoneChangeNote {
  std::string title;
  std::string text;
};

// The note the flags of SanitizeZones, RelinkPresetKeyZones and RelinkZoneReferences ask for.
ZoneChangeNote ZoneLibraryChangeNote(uint32_t flags);

// Shows that note (nothing for flags 0).
void ReportZoneLibraryChanges(uint32_t flags);
