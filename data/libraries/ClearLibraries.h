// Emptying everything a Setup holds before another is read or built: every library, every
// Preset with its activity block, the Snap Sets' corners, the Sample Buffer and the live MIDI
// state. Main thread, with the engine stopped.
#pragma once

// Leaves nothing playable: the caller builds the default Setup or reads one at once.
void ClearAllLibraries();
