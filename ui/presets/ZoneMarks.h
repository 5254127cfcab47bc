// The Zone Library's used marks: which Zones some stored Preset maps onto a key.
#pragma once

// Main thread; what the data side's MarkZonesUsedByPresets reaches. Every Zone's usedInPreset
// flag is set exactly when a stored Preset (not the working copy) maps it onto some key of some
// Voice Layer; zone numbers outside the library mark nothing. Every Zone Library row is written again with its mark, and the window, when
// open, redrawn.
void MarkZonesUsedByStoredPresets();
