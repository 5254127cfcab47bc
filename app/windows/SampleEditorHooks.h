// How the shell reaches the Sample Editor's own code without depending on it: start-up's pane
// rectangles, the play line the audition takes away, the redraw after the zone colours were
// toggled, the change of the window's size, the periodic task's refresh and the selection's
// commands and keys. The window's
// install function fills these; a null member does nothing.
#pragma once

#include <cstdint>

struct SampleEditorHooks {
  // Start-up, after the audio memory exists: the waveform and overview rectangles.
  void (*initSampleEditor)() = nullptr;
  // Before something draws over the waveform: the cursor or play line is taken away.
  void (*erasePlayCursor)() = nullptr;
  // The waveform and its readouts drawn again in the current port.
  void (*drawSampleWaveform)() = nullptr;
  // After the window's size changed (grow box, Environments, window placement).
  void (*resizeSampleEditor)() = nullptr;
  // Periodic task, on the refresh tick while the Sample Editor is open.
  void (*refreshSampleEditor)() = nullptr;
  // Select All with the Sample Editor in front.
  void (*selectWholeBuffer)() = nullptr;
  // Return and Enter, whatever window is in front.
  void (*moveCursorToViewStart)() = nullptr;
  // Edit items 12 and 13, whatever window is in front.
  void (*setZoneFromSelection)() = nullptr;
  void (*resyncZoneRegion)() = nullptr;
  // Option with the left, right, up and down arrows, whatever window is in front.
  void (*stepZoneStartBack)() = nullptr;
  void (*stepZoneStartForward)() = nullptr;
  void (*stepZoneLengthUp)() = nullptr;
  void (*stepZoneLengthDown)() = nullptr;
  // The view memories: the event loop stores memory 0 after the first event; the memory
  // dialog resets them to the new buffer's frames and recalls memory 0 after the buffer shrank.
  void (*storeViewMemory)(int memory) = nullptr;
  void (*resetViewMemories)(int32_t frames) = nullptr;
  void (*recallViewMemory)(int32_t memory) = nullptr;
};

// Main thread: filled before InitWindows by the window's install function, read by the shell.
extern SampleEditorHooks gSampleEditorHooks;
