// How the shell reaches the Sample Library window's own code without depending on it: the keys
// it sees first, the space bar's preview, the Edit menu's Clear and Select All, the periodic
// task's refresh and the data side's list calls. The window's install function fills these; a
// null member does nothing (a null keyDown handles no key).
#pragma once

#include <cstdint>

struct SampleLibraryHooks {
  // Every key while the window is in front, before the shell's own keys: true when it used it.
  bool (*keyDown)(uint8_t c) = nullptr;
  // StartAudition with the window in front.
  void (*preview)() = nullptr;
  // Edit Clear and the Delete key; Edit Select All.
  void (*clear)() = nullptr;
  void (*selectAll)() = nullptr;
  // Periodic task, on the refresh tick while the window is open.
  void (*refresh)() = nullptr;
  // The data side's DataUiHooks members rebuildSampleList and sampleFileAdded.
  void (*rebuildList)() = nullptr;
  void (*fileAdded)() = nullptr;
  // Command-L with the window in front and files listed: the last clicked row's file into the
  // Sample Buffer at frame 0.
  void (*loadClicked)() = nullptr;
};

// Main thread: filled before InitWindows by the window's install function, read by the shell.
extern SampleLibraryHooks gSampleLibraryHooks;
