// What the shell asks of the Midi Snapshot editor: its event list made at start-up, its Edit
// commands, stepping through the snapshots and its undo state for the Edit menu. Its install
// step sets them.
#pragma once

#include <cstdint>

struct MidiSnapshotEditorHooks {
  void (*createList)() = nullptr;    // start-up, once
  void (*undoRedo)() = nullptr;
  void (*copy)() = nullptr;
  void (*paste)() = nullptr;
  void (*clear)() = nullptr;         // Clear and the Delete key
  void (*step)(int32_t step) = nullptr;  // the next (+1) or previous (-1) snapshot
  int32_t (*undoState)() = nullptr;  // -1 none, 0 an undo, 1 a redo is available
};

// Main thread; unset members do nothing (an undo state of 0).
extern MidiSnapshotEditorHooks gMidiSnapshotEditorHooks;
