// Storage of the output routing, levels and peaks.
#include "engine/render/OutputMix.h"

std::atomic<int8_t> gOutputPairs[kBusCount] = {};
float gOutputLevels[4 * kBusCount] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
std::atomic<int32_t> gOutputPeaks[2] = {};

void ResetOutputLevels() noexcept {
  for (float& level : gOutputLevels) level = 1.0f;
}
