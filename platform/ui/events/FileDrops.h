// Files dragged from the desktop onto a window: enter, move, leave and drop with the paths,
// delivered from the event pump to the handler the window registers.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/UiTypes.h"

enum class FileDragPhase : uint8_t { kEnter, kMove, kLeave, kDrop };

struct FileDragMessage {
  FileDragPhase phase = FileDragPhase::kEnter;
  WindowRef window = kNoWindow;
  Point where;                     // local to the window
  std::vector<std::string> paths;  // local files only (no other host), at most 4,096, each shorter
                                   // than 4,096 bytes; empty on leave
  bool fromInsideProgram = false;  // the drag started in one of the program's windows
};

using FileDragHandler = void (*)(const FileDragMessage& message);

// Registers (or with null removes) the window's handler; only windows with a handler accept
// file drags (main thread).
void SetFileDragHandler(WindowRef w, FileDragHandler handler);
