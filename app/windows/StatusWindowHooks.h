// How the shell reaches the Status window's own code without depending on it: start-up's pane
// rectangles and geometry, the periodic task's refresh and Preset change, the "+" and "-" keys
// and the data side's status-line and range calls. The window's install function fills these;
// a null member does nothing (a null cacheStatusPaneRects counts as success).
#pragma once

struct StatusWindowHooks {
  // Start-up, after the windows exist: keeps the pane rectangles; false stops start-up.
  bool (*cacheStatusPaneRects)() = nullptr;
  // After every allocation of the audio memory and at start-up: the whole buffer as range.
  void (*computeStatusGeometry)() = nullptr;
  // Periodic task, on the refresh tick while the Status window is open.
  void (*refreshStatusWindow)() = nullptr;
  // Periodic task, when another Preset became the played one: its range and the record lamp.
  void (*showPlayedPreset)() = nullptr;
  // The "+" and "-" keys.
  void (*toggleSelectedLayerSustain)() = nullptr;
  void (*toggleSelectedLayerSostenuto)() = nullptr;
  // The data side's DataUiHooks members of the same names.
  void (*drawStatusLine)() = nullptr;
  void (*showStatusRange)() = nullptr;
};

// Main thread: filled before InitWindows by the window's install function, read by the shell.
extern StatusWindowHooks gStatusWindowHooks;
