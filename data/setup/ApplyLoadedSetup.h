// Turning a Setup just read, with its library files, into the running Setup: preferences, audio
// memory, relinking, checks of every Zone, Preset and Snap Set, lists, the first Preset current,
// devices and audio restarted. Main thread, engine stopped, gAppReady 0.
#pragma once

// Every correction is noted and reported once at the end. When no audio memory can be had the
// program ends (alert 10, gRunState 0) and nothing more is applied.
void ApplyLoadedSetup();
