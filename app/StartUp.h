// The program's start-up and shutdown in their order: windows and preferences, the audio
// memory, the audio devices, the lists and the data they start with, the periodic task, MIDI,
// then the event loop, and after it the engine stopped before anything it reads is freed.
#pragma once

#include <cstdint>

// Tests, main thread: when set, the built-in tables count as not made: start-up completes,
// the loop makes one pass and the program shuts down normally.
extern bool gBuiltinTablesFail;

// Main thread: runs the program. 0 after a chosen quit (Quit, the main window's close box,
// SIGINT, SIGTERM, SIGHUP or the session's end), 1 after a failure path. The arguments are
// Setup files to open. When another instance of the same user runs, it is handed the files (or
// brought to the front) instead: 0 when it answered 0, else 1.
int RunVornX(int argc, char** argv);
