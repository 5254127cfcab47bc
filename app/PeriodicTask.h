// The 5 ms task of the main thread: where the user-interface side takes up the flags and
// request rings the audio and MIDI threads post, one request per ring and tick, and where the
// live displays of the open windows refresh on every ninth tick.
#pragma once

#include <cstdint>

// Main thread.
extern int32_t gTimerPhase;        // 0..8; the windows refresh on the tick where it is 8
// The Snap Set, Y and X last taken from the remote request bytes.
struct RemoteShown {
  uint8_t snapSet;
  uint8_t y;
  uint8_t x;
};
extern RemoteShown gRemoteShown;

// Main thread: one tick. Runs between events and inside the tracking and modal loops, never
// inside itself; does nothing until gAppReady.
void PeriodicTask();
