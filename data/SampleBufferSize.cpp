// Storage of the Sample Buffer length; 0 until the audio memory is allocated.
#include "data/SampleBufferSize.h"

int32_t gSampleFrames;
int32_t gOutputBufferFrames;
