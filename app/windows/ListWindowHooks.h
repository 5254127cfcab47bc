// How the shell reaches the library list windows' own code without depending on it: each
// list's creation at start-up, the data side's rows and title redraws, and the window's Edit
// commands. The windows' install step fills the entry of its window; a null member does nothing
// (a window without a creation hook keeps its placeholder's recorded call).
#pragma once

#include <span>
#include <string>

#include "app/windows/WindowRegistry.h"
#include "data/hooks/DataUiHooks.h"

struct ListWindowHooks {
  void (*createList)() = nullptr;                          // start-up, once
  void (*setRows)(std::span<const std::string> rows) = nullptr;  // a load: every row, row 0 selected
  void (*redrawTitle)() = nullptr;                         // the library's file name changed
  void (*cut)() = nullptr;
  void (*copy)() = nullptr;
  void (*paste)() = nullptr;
  void (*duplicate)() = nullptr;
  void (*clear)() = nullptr;  // Edit Clear and the Delete key; null ignores them
};

// Main thread: indexed by window number, filled before InitWindows.
extern ListWindowHooks gListWindowHooks[kWindowCount];

// Main thread, start-up: the list window of `n` makes its list; false when no code is installed.
bool CreateLibraryList(WindowNumber n);
// The data side's setListRows and redrawLibraryFileName, passed on to the list window of the
// library kind.
void FillListWindowHooks(DataUiHooks& hooks);
