// The state of the Setup as a whole: the file it came from, whether the periodic task may touch
// it, and whether the program goes on running. Main thread only.
#pragma once

#include <cstdint>

// The version word of the Setup file read last.
extern int32_t gSetupVersion;
// 1 after a save and after reading a current-version file; 0 makes the next Save a Save As.
extern int32_t gSetupHasCurrentFile;
// 1 while the File menu's Save As runs.
extern int32_t gSaveAsRequested;
// 0 while a Setup is read, applied or replaced: the periodic task then does nothing.
extern int32_t gAppReady;
// 0 ends the main loop.
extern int32_t gRunState;
