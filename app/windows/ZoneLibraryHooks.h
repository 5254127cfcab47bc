// How the shell reaches the Zone Library's search without depending on it: Edit items 19
// (Find) and 20 (Find Next), set by the window's install step. Null: nothing happens.
#pragma once

struct ZoneLibraryHooks {
  void (*find)() = nullptr;
  void (*findNext)() = nullptr;
};

// Main thread: filled before InitWindows, read by the menus.
extern ZoneLibraryHooks gZoneLibraryHooks;
