// The text of a zone's row in the Zone Library list: a bullet when the zone is used in a
// Preset, its type letter and its name, as Mac Roman bytes.
#pragma once

#include <string>

#include "data/records/ZoneRecord.h"

// "\xa5 %c %-15s" when `used`, "  %c %-15s" otherwise; a type without letter shows a blank.
// Any thread that owns the record.
std::string ZoneLibraryRow(const ZoneRecord& zone, bool used);
