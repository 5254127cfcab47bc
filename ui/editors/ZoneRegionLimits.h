// What a click on a Zone editor region pane edits: the Option path, milliseconds, whole units
// or the remainder, with the field's limits and step, worked out from the zone, the display,
// the click's modifier word and the Sample Buffer's length.
#pragma once

#include <cstdint>

#include "data/records/ZoneRecord.h"

enum class RegionField { Start, Length, Range };
enum class RegionEdit { PlayPosition, Milliseconds, Units, Remainder };

struct RegionFieldLimits {
  RegionEdit edit;
  int32_t min;
  int32_t max;  // never below min
  int32_t step;
};

// Any thread. Exactly Option takes the play position (start and length only), tested before
// Shift; Shift steps milliseconds by 1 instead of 100, or edits the remainder of units.
RegionFieldLimits RegionFieldFor(RegionField field, const ZoneRecord& zone, bool inUnits, uint16_t modifiers,
                               int32_t bufferFrames);

// The frames of the field after its edit: `value` is what the field returned (milliseconds,
// units or a remainder) over the field's units and remainder before it.
int32_t RegionFramesOf(RegionEdit edit, int32_t value, int32_t units, int32_t remainder);

// The Option path: the start at the play position's unit, or the length from the start's
// unit to it (the old units when that is not at least one), both without remainder.
int32_t StartAtPlayPosition(int32_t position);
int32_t LengthToPlayPosition(const ZoneRecord& zone, int32_t position);
