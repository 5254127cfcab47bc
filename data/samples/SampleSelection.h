// The Sample Editor's selection in the Sample Buffer, which Save Selection As and the audition
// read. Main thread only.
#pragma once

#include <cstdint>

struct SampleSelection {
  int32_t exists;      // 1 when a selection is made
  int32_t startFrame;
  int32_t lengthFrames;
};

extern SampleSelection gSampleSelection;
