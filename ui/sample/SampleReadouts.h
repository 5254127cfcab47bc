// The Sample Editor's readouts: view, selection and cursor, each a whole part and a remainder,
// in seconds and milliseconds or in kSamples and samples; and the tool strip's level fields.
// Main thread, in the Sample Editor's port.
#pragma once

#include <cstdint>

// A frame count as the readouts show it: in kSamples, n / 1024 and the frames left; else whole
// seconds and trunc(1000 x (n / 44100 - whole)) in single precision.
struct ReadoutParts {
  int32_t whole;
  int32_t remainder;
};
ReadoutParts SplitReadout(int32_t frames, bool kSamples);

// Panes 22..33 (the selection's row only while a selection exists) and panes 5, 7 and 9.
void DrawSampleEditorReadouts();
// Panes 34 and 35 from the cursor frame.
void DrawSampleCursorReadout();
