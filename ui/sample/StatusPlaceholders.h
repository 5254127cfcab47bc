// Stand-ins for what other windows bring to the Status window: the Mouse Control window's
// pedal states and the redraw of its pedal buttons, and the saturation of the shown zone. Each call records itself (app/placeholders/PlaceholderCalls.h).
// Main thread.
#pragma once

#include <cstdint>

// The Mouse Control window's sustain and sostenuto states (0 up, 1 down), kept here until the
// window keeps its own.
extern int32_t gMouseControlSustain;
extern int32_t gMouseControlSostenuto;
// The Mouse Control window's pedal button, its pane 3 (sustain) or 4 (sostenuto), redrawn.
void InvalidateMouseControlPane(int16_t pane);
// Saturates the Sample Buffer region of the zone the Zone editor shows.
void SaturateShownZone();
