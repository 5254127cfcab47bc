// How the shell reaches Meta Control's own code: the periodic task's remote requests and the
// next/previous-item commands with the window in front. Its install function fills these; a
// null member does nothing.
#pragma once

#include <cstdint>

struct MetaControlHooks {
  // The corner of gClickedPane (2..5) recalled for a remote note.
  void (*recallCorner)() = nullptr;
  // Remote X/Y changed (each byte as received).
  void (*interpolateByMidi)(uint8_t x, uint8_t y) = nullptr;
  // Remote program changed: Snap Set 0..127.
  void (*selectSnapSet)(uint8_t snapSet) = nullptr;
  void (*showCurrentSnapSet)() = nullptr;
};

// Main thread: filled before InitWindows by the window's install function, read by the shell.
extern MetaControlHooks gMetaControlHooks;
