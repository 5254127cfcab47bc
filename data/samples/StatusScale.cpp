// The Status window's column scales.
#include "data/samples/StatusScale.h"

int32_t gStatusViewStart = 0;
float gStatusViewFramesPerPixel = 1.0f;
float gStatusStripFramesPerPixel = 1.0f;
int16_t gStatusStripWidth = 0;
int16_t gStatusViewWidth = 0;
