// Setting a zone's fields by their record names from the command line.
#pragma once

#include <string>

#include "data/records/ZoneRecord.h"

// Sets `field` of `zone` to `value`. False with a message when the field is unknown or the
// value is not a number in the field's range; the zone is then unchanged.
bool SetZoneField(ZoneRecord& zone, const std::string& field, const std::string& value,
                  std::string& message);
