// What every zone load does after reading: each zone's references to Envelopes, Patterns and
// sample files brought within the libraries, its region kept inside the buffers, and the
// Presets' key maps pointed at the zones again. Main thread, with the engine stopped.
#pragma once

#include <cstdint>

struct ZoneRecord;

// The flags the checks collect for ReportZoneLibraryChanges.
constexpr uint32_t kZoneEnvelopesChanged = 0x1;
constexpr uint32_t kZonePatternsChanged = 0x2;
constexpr uint32_t kPresetZonesChanged = 0x4;
constexpr uint32_t kZoneTablesChanged = 0x8;
constexpr uint32_t kZoneSamplesChanged = 0x10;
constexpr uint32_t kZoneNoSamples = 0x200;
constexpr uint32_t kZoneBufferChanged = 0x800;

// Every zone of gZones: voice limit, Envelope indexes and pointers, Pattern of the pattern
// play modes, sample files of Load and DynL zones, Copy zone units, region units and frames,
// links and DynL slot count. `index` becomes the zone's position.
void SanitizeZones(uint32_t& flags);
// The same checks on one zone that is (or will be) gZones[index].
void SanitizeZone(ZoneRecord& zone, int32_t index, uint32_t& flags);

// Every zone's four Envelope indexes kept within the library and their pointers fetched again.
void RelinkZoneEnvelopes(uint32_t& flags);

// Every present Preset's key map, and the working copy's: zone numbers above the count become
// the count (flags 6), pointers fetched again; with no zones every key is empty.
void RelinkPresetKeyZones(uint32_t& flags);

// After the Sample Library was replaced: every zone's Load file and DynL slots and every
// Preset's linked file are fetched again by number, null where the number names no entry.
void RefetchSampleFilePointers();
