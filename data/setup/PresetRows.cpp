// The Presets list's rows.
#include "data/setup/PresetRows.h"

#include <cstdio>

#include "data/codecs/MacRoman.h"

std::string PresetRow(const PresetRecord* preset, int32_t slot) {
  char row[96];
  if (!preset) {
    std::snprintf(row, sizeof row, "%3d     empty preset        -             ---           ",
                  slot + 1);
    return row;
  }
  const std::string name(BoundedField(preset->name));
  static constexpr char kMarks[] = {0, '\xa5', '\xbc', '\xbf'};
  switch (preset->sampleFileMode) {
    case 1:
    case 2:
    case 3:
      std::snprintf(row, sizeof row, "%3d     %-16s    %c   %-24s", slot + 1, name.c_str(),
                    kMarks[preset->sampleFileMode],
                    std::string(BoundedField(preset->sampleFileName)).c_str());
      break;
    case 4:
      std::snprintf(row, sizeof row, "%3d     %-16s    x            ---         ", slot + 1,
                    name.c_str());
      break;
    default:
      std::snprintf(row, sizeof row, "%3d     %-16s    -            ---          ", slot + 1,
                    name.c_str());
  }
  return row;
}
