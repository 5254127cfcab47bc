// The colours the Status window draws in, and the zone colour of its view's region.
#pragma once

#include <cstdint>

#include "platform/ui/UiTypes.h"

constexpr RGBColor kStatusBlack{0, 0, 0};
constexpr RGBColor kStatusWhite{65535, 65535, 65535};
constexpr RGBColor kStatusRed{65535, 0, 0};
constexpr RGBColor kStatusGreen{0, 65535, 0};
constexpr RGBColor kStatusBlue{0, 0, 65535};
constexpr RGBColor kBufferBackground{55000, 55000, 65535};
constexpr RGBColor kGrabBar{47103, 15615, 14335};
constexpr RGBColor kGrabDoneBar{32767, 65535, 32767};

// Main thread: the colour of zone `zone` (0-based) in the view, entry zone + 1 of the zone
// colour table.
RGBColor ZoneColourOf(int32_t zone);
