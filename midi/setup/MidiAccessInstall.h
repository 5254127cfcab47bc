// Gives the file and library code its way to the live MIDI state and the monitor ring.
#pragma once

// Main thread, at start-up (and in tests and tools that read Setups).
void InstallMidiAccess() noexcept;
