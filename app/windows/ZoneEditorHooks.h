// How the shell reaches the Zone editor's own code without depending on it: its start-up step,
// its periodic duty and the data side's Zone editor requests. The window's install function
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
};

// Main thread: filled before InitWindows by the window's install function, read by the shell.
extern ZoneEditorHooks gZoneEditorHooks;
