// Stand-ins for what other windows bring to the Status window: the saturation of the shown
// zone. Each call records itself (app/placeholders/PlaceholderCalls.h).
// Main thread.
#pragma once

#include <cstdint>

// Saturates the Sample Buffer region of the zone the Zone editor shows.
void SaturateShownZone();
