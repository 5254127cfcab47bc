// The colour tables and the program's palette.
#include "data/records/ColourTables.h"

#include <algorithm>
#include <cmath>

RGBColor gZoneColours[kColourTableSize];
RGBColor gControllerColours[kColourTableSize];

namespace {

uint16_t Channel(double v) { return static_cast<uint16_t>(std::lround(std::clamp(v, 0.0, 1.0) * 65535.0)); }

// A colour of hue h (degrees), saturation s and value v.
RGBColor FromHsv(double h, double s, double v) {
  const double c = v * s;
  const double x = c * (1.0 - std::fabs(std::fmod(h / 60.0, 2.0) - 1.0));
  const double m = v - c;
  double r = 0, g = 0, b = 0;
  switch (static_cast<int>(h / 60.0) % 6) {
    case 0: r = c; g = x; break;
    case 1: r = x; g = c; break;
    case 2: g = c; b = x; break;
    case 3: g = x; b = c; break;
    case 4: r = x; b = c; break;
    default: r = c; b = x; break;
  }
  return RGBColor{Channel(r + m), Channel(g + m), Channel(b + m)};
}

}  // namespace

void FillDefaultColourTables() {
  // A step of 47 degrees visits every hue region before coming back near its start.
  for (int32_t i = 0; i < kColourTableSize; ++i) {
    const RGBColor c = i == 0 ? RGBColor{0xFFFF, 0xFFFF, 0xFFFF}
                              : FromHsv(std::fmod(47.0 * i, 360.0), i % 2 != 0 ? 0.55 : 0.85,
                                        i % 2 != 0 ? 0.95 : 0.75);
    gZoneColours[i] = c;
    gControllerColours[i] = c;
  }
}
