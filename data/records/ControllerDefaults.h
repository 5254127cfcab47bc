// The five MIDI-source Controllers every new Setup starts with: "Mod. Wheel", "A.Touch",
// "PitchBend", "Note Nr" and "Velocity".
#pragma once

// Appends the five defaults to gControllers. When an allocation fails the user has been told
// once and the defaults made so far stay. Main thread only, with the engine stopped.
void InitControllerLibrary();
