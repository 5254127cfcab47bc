// The names of the 128 MIDI keys as the windows show them: "C3 " for key 60, "C#3" for 61, the
// octave from -2 (key 0) to 8 (key 127). Built once at start-up, read by the main thread.
#pragma once

constexpr int kKeyNameCount = 128;
constexpr int kKeyNameSize = 5;  // four characters and the terminating NUL

extern char gKeyNames[kKeyNameCount][kKeyNameSize];

// Main thread, start-up.
void BuildKeyNames();
