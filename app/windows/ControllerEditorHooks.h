// What the shell asks of the Controller editor: its Edit commands, its redraw after the shown
// Controller changed and its undo state for the Edit menu. Its install step sets them.
#pragma once

#include <cstdint>

struct ControllerEditorHooks {
  void (*undoRedo)() = nullptr;
  void (*copy)() = nullptr;
  void (*paste)() = nullptr;
  void (*draw)() = nullptr;          // gEditedController changed
  int32_t (*undoState)() = nullptr;  // -1 none, 0 an undo, 1 a redo is available
};

// Main thread; unset members do nothing (an undo state of 0).
extern ControllerEditorHooks gControllerEditorHooks;
