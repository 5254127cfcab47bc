// Storage of the Sample Buffer lengths; 0 until the audio memory is allocated.
#include "data/samples/SampleBufferSize.h"

int32_t gSampleFrames;
int32_t gOutputBufferFrames;
int32_t gSampleBufferEnd;
