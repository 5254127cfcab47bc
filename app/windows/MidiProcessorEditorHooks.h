// What the shell asks of the Midi Processor editor: its Edit commands, stepping through the
// processors and its undo state for the Edit menu. Its install step sets them.
#pragma once

#include <cstdint>

struct MidiProcessorEditorHooks {
  void (*undoRedo)() = nullptr;
  void (*copy)() = nullptr;
  void (*paste)() = nullptr;
  void (*step)(int32_t step) = nullptr;  // the next (+1) or previous (-1) processor
  int32_t (*undoState)() = nullptr;      // -1 none, 0 an undo, 1 a redo is available
};

// Main thread; unset members do nothing (an undo state of 0).
extern MidiProcessorEditorHooks gMidiProcessorEditorHooks;
