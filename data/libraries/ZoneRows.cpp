// Zone Library row texts.
#include "data/libraries/ZoneRows.h"

#include <cstdio>

#include "data/codecs/MacRoman.h"

// Builds one fixed-layout list row from a zone's type and name.
std::string ZoneLibraryRow(const ZoneRecord& zone, bool used) {
  const int32_t type = zone.play.type;
  const char letter = type >= 0 && type < 7 ? gZoneTypeLetters[type] : ' ';
  const std::string name(BoundedField(zone.name));
  char row[40];
  // The name is padded to 15 characters; snprintf cuts any text beyond 39 bytes.
  std::snprintf(row, sizeof row, used ? "\xA5 %c %-15s" : "  %c %-15s", letter, name.c_str());
  return row;
}
