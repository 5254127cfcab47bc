// How the shell reaches the Setup window's own code without depending on it: the periodic
// task's Setup duties, the keys that act on the window, Options item 9, the Edit commands and
// the data side's Setup redraws. The window's install function fills these; a null member does nothing.
#pragma once

#include <cstdint>
#include <string_view>

// drawFoundKey's look after the blinking: the key as its own state shows it.
constexpr int32_t kFoundKeyAsItStands = -1;

struct SetupWindowHooks {
  // Periodic task, on the refresh tick while the Setup window is open: views, activity,
  // following the played layer and the modified mark.
  void (*refreshSetupWindow)() = nullptr;
  // Periodic task, every tick: brings the windows to an edited Preset that changed.
  void (*followEditedPreset)() = nullptr;
  // The left and right arrow keys with the Setup window in front.
  void (*scrollKeyboardDown)() = nullptr;
  void (*scrollKeyboardUp)() = nullptr;
  // Two typed digits: gClickedPane holds the chosen layer's button.
  void (*selectVoiceLayer)() = nullptr;
  // The K, N and U keys.
  void (*setQuartertoneScale)() = nullptr;
  void (*setChromaticScale)() = nullptr;
  void (*setUnisonScale)() = nullptr;
  // Options item 9 and start-up: the text size of the controller panes.
  void (*setControllerPaneTextSize)(int16_t size) = nullptr;
  // The data side's DataUiHooks members of the same names.
  void (*refreshSetupRegions)() = nullptr;
  void (*setSetupWindowTitle)(std::string_view title) = nullptr;
  // The Edit commands with the Setup window in front (Clear also for the Delete key), and the
  // undo state Edit item 1 follows (1: "Redo").
  void (*undoRedo)() = nullptr;
  void (*copy)() = nullptr;
  void (*paste)() = nullptr;
  void (*clear)() = nullptr;
  int32_t (*undoState)() = nullptr;
  // Periodic task, while a found key blinks: key 0..127 drawn lit (1), not lit (0) or as it
  // stands (kFoundKeyAsItStands); a key the keyboard does not show is not drawn.
  void (*drawFoundKey)(int32_t key, int32_t look) = nullptr;
  // Start-up, once the menu bar and the MIDI source menus exist: the items of the menus the
  // windows fill themselves (the parameter slots' pop-up, the MIDI source menu).
  void (*buildMenus)() = nullptr;
};

// Main thread: filled before InitWindows by the window's install function, read by the shell.
extern SetupWindowHooks gSetupWindowHooks;
