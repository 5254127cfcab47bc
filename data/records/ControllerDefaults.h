// The five MIDI-source Controllers every new Setup starts with: "Mod. Wheel", "A.Touch",
// "PitchBend", "Note Nr" and "Velocity".
#pragma once

#include <cstdint>

// Appends the five defaults to gControllers. When an allocation fails the user has been told
// once and the defaults made so far stay. Main thread only, with the engine stopped.
void InitControllerLibrary();

// A 16-bit id no Controller of the library has yet: voices match their modulation slots by it.
// Main thread.
int32_t UnusedControllerId();
