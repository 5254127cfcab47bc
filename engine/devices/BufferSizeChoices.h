// The output buffer sizes a device is offered, in frames.
#pragma once

#include <cstdint>

constexpr int32_t kBufferSizeChoiceCount = 6;
// 64, 128, 256, 512, 1024, 2048. Constant for the whole run; read by any thread.
extern const int32_t gBufferSizeChoices[kBufferSizeChoiceCount];
