// How the shell reaches the Zone editor's own code without depending on it: its start-up step,
// its periodic duty, the data side's Zone editor requests and its Edit commands. The window's install function
// fills these; a null member does nothing.
#pragma once

#include <cstdint>

struct ZoneEditorHooks {
  // Start-up, after the windows, the built-in tables and the audio memory: the default zone,
  // the built-in Envelope, the editor's tables and the Play panel. False ends start-up.
  bool (*initZoneEditor)() = nullptr;
  // Periodic task, on the refresh tick while the Zone editor is open: the Shift display and,
  // with the follow option on, the zone played.
  void (*refreshZoneEditor)() = nullptr;
  // The data side's DataUiHooks members of the same names.
  void (*syncZoneEditor)() = nullptr;
  void (*showZonePanel)(int32_t zoneType) = nullptr;
  void (*reshowZoneEditor)() = nullptr;
  // Edit items 1, 4 and 5 with the Zone editor in front, and the state Edit item 1 reads.
  void (*undoRedo)() = nullptr;
  void (*copy)() = nullptr;
  void (*paste)() = nullptr;
  int32_t (*undoState)() = nullptr;  // -1 none, 0 an undo, 1 a redo is available
};

// Main thread: filled before InitWindows by the window's install function, read by the shell.
extern ZoneEditorHooks gZoneEditorHooks;
