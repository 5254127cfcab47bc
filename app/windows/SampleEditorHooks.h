// How the shell reaches the Sample Editor's own code without depending on it: start-up's pane
// rectangles, the play line the audition takes away, the redraw after the zone colours were
// toggled, the change of the window's size, the periodic task's refresh, the selection's
// commands and keys, and the Edit commands on the Sample Buffer. The window's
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
  // Edit items 1 (Undo or Redo), 3, 4 and 5 with the Sample Editor in front.
  void (*undoRedo)() = nullptr;
  void (*cut)() = nullptr;
  void (*copy)() = nullptr;
  void (*paste)() = nullptr;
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
  // Clear (Edit item 6) and Backspace with the Sample Editor in front: Silence Selection.
  void (*silenceSelection)() = nullptr;
  // Edit items 14 to 17, whatever window is in front.
  void (*normaliseShownZone)() = nullptr;
  void (*reverseSelection)() = nullptr;
  void (*fadeInSelection)() = nullptr;
  void (*fadeOutSelection)() = nullptr;
  void (*storeViewMemory)(int memory) = nullptr;
  void (*resetViewMemories)(int32_t frames) = nullptr;
  void (*recallViewMemory)(int32_t memory) = nullptr;
};

// Main thread: filled before InitWindows by the window's install function, read by the shell.
extern SampleEditorHooks gSampleEditorHooks;
