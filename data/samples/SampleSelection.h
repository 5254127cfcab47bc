// The Sample Editor's selection in the Sample Buffer, which Save Selection As and the audition
// read, and the cursor shape it last set. Main thread only.
#pragma once

#include <cstdint>

#include "platform/ui/UiTypes.h"

// In the order and widths of the Sample Editor state record, which holds it.
struct SampleSelection {
  int32_t exists;  // 1 when a selection is made
  // Top and bottom of the waveform, left and right x of the selection in window coordinates:
  // the drag outline and hit area of the selection.
  Rect rect;
  int32_t startFrame;
  int32_t lengthFrames;
};

// The selection of gSampleEditorState (SampleEditorState.h).
extern SampleSelection& gSampleSelection;
// The Sample Editor's cursor shape: 0 arrow, 1 drag hand, 2 I-beam. Clearing the Sample Buffer
// puts it back to 0.
extern int32_t gSampleCursorState;
