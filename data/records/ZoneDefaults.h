// The values of a new zone and of the default zone "Play 5 sec." that every Setup built from
// nothing starts with. Main thread only.
#pragma once

#include <cstdint>

#include "data/records/ZoneRecord.h"

// Five seconds of the Sample Buffer: the region of every new zone.
constexpr int32_t kNewZoneFrames = 220500;

// Fills `zone` with the new-zone values for `position` in gZones: name "Zone Nr %3d" with
// position + 1, `index`, `linkedZone` = position, `colour` = position + 1, an `id` no zone of
// gZones has (UnusedZoneId), every curve at the Default Table, the four envelopes at Envelope 0
// ("On Off"), `range` the whole Sample Buffer. Reserved bytes become 0.
void InitZoneRecord(ZoneRecord& zone, int32_t position);

// Every Table reference of the play fields (the wave mix, both wave tables and the twenty
// control curves) at the Default Table's values.
void PointCurvesAtDefaultTable(VoiceZoneCopy& p);

// A 16-bit random id that no zone of gZones has: voices and requests find their zone by it.
int32_t UnusedZoneId();

// The same values with `id` 0 and no call to Random(): the fresh value of a field for readers
// that must replace a damaged one.
void FillNewZoneValues(ZoneRecord& zone, int32_t position);

// Allocates zone 0 of gZones with the default-zone values and sets gZoneCount to 1; the caller
// has emptied the Zone library. An allocation failure shows the memory alert and returns false
// with the library unchanged. The new zone's name goes to the Zone menu through the installed
// hook.
bool CreateDefaultZone();

// The Zone menu belongs to the windows; they install the function that appends a new zone's
// name to it. Until then a stub leaves the menu alone.
using ZoneMenuAppend = void (*)(const ZoneRecord& zone);
void SetZoneMenuAppend(ZoneMenuAppend append);
