// Writes of the activity block.
#include "engine/control/ControlActivity.h"

#include <atomic>

void MarkActivity(PresetActivityBlock* block, int32_t layer, RoutingDestination destination,
                  int32_t value) noexcept {
  const int32_t bit = static_cast<int32_t>(destination);
  if (!block || layer < 0 || layer >= kVoiceLayerCount || bit < 0 ||
      bit >= kRoutingDestinationCount)
    return;
  const auto byte = static_cast<uint8_t>(value < 0 ? 0 : (value > 127 ? 127 : value));
  std::atomic_ref<uint8_t>(block->destinationActive[layer][bit]).store(1, std::memory_order_relaxed);
  std::atomic_ref<uint8_t>(block->destinationValue[layer][bit]).store(byte, std::memory_order_relaxed);
}
