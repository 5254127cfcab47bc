// What the shell asks of the Table editor: its Edit commands, its redraw after the shown Table
// changed, its undo state for the Edit menu and its periodic refresh. Its install step sets them.
#pragma once

#include <cstdint>

struct TableEditorHooks {
  void (*undoRedo)() = nullptr;
  void (*copy)() = nullptr;
  void (*paste)() = nullptr;
  void (*draw)() = nullptr;          // the shown Table changed: number, name, length and data
  int32_t (*undoState)() = nullptr;  // -1 none, 0 an undo, 1 a redo is available
  void (*refresh)() = nullptr;       // every ninth tick while the window is open
};

// Main thread; unset members do nothing (an undo state of 0).
extern TableEditorHooks gTableEditorHooks;
