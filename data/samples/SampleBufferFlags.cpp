// Storage of the Sample Buffer change flags.
#include "data/samples/SampleBufferFlags.h"

std::atomic<int32_t> gRedrawBufferOverview{0};
std::atomic<int32_t> gRedrawSampleEditor{0};
std::atomic<int32_t> gSampleBufferModified{0};
