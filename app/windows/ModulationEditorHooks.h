// What the shell asks of the Controller and Envelope editors: their Edit commands, their redraw
// after the shown record changed and their undo state for the Edit menu. Their install steps
// set them.
#pragma once

#include <cstdint>

struct ModulationEditorHooks {
  void (*undoRedo)() = nullptr;
  void (*copy)() = nullptr;
  void (*paste)() = nullptr;
  void (*draw)() = nullptr;          // the edited record's index changed
  int32_t (*undoState)() = nullptr;  // -1 none, 0 an undo, 1 a redo is available
};

// Main thread; unset members do nothing (an undo state of 0).
extern ModulationEditorHooks gControllerEditorHooks;
extern ModulationEditorHooks gEnvelopeEditorHooks;
