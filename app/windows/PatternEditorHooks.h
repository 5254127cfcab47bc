// What the shell asks of the Pattern editor: its Edit commands, its redraw after the shown
// Pattern changed, and its undo state for the Edit menu. The editor's install step sets them.
#pragma once

#include <cstdint>

struct PatternEditorHooks {
  void (*undoRedo)() = nullptr;
  void (*copy)() = nullptr;
  void (*paste)() = nullptr;
  void (*draw)() = nullptr;          // the shown Pattern changed: number, name, rows and maps
  int32_t (*undoState)() = nullptr;  // -1 none, 0 an undo, 1 a redo is available
};

// Main thread; unset members do nothing (an undo state of 0).
extern PatternEditorHooks gPatternEditorHooks;
