// Storage of the buffer size choices.
#include "engine/devices/BufferSizeChoices.h"

const int32_t gBufferSizeChoices[kBufferSizeChoiceCount] = {64, 128, 256, 512, 1024, 2048};
