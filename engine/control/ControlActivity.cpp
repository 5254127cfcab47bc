// Writes of the activity block.
#include "engine/control/ControlActivity.h"

#include <atomic>

namespace {

// Marks which destinations control has reached, in a block that another thread reads without a
// lock. Both writers pass through this one bounds test, so a null block or an index outside the
// layer or destination range writes nothing.
bool InBlock(const PresetActivityBlock* block, int32_t layer, int32_t bit) noexcept {
  return block && layer >= 0 && layer < kVoiceLayerCount && bit >= 0 &&
         bit < kRoutingDestinationCount;
}

}  // namespace

void MarkActivity(PresetActivityBlock* block, int32_t layer, RoutingDestination destination,
                  int32_t value) noexcept {
  const int32_t bit = static_cast<int32_t>(destination);
  if (!InBlock(block, layer, bit)) return;
  // 300 is stored as 127; the bare cast would keep only the low eight bits and store 44.
  const auto byte = static_cast<uint8_t>(value < 0 ? 0 : (value > 127 ? 127 : value));
  std::atomic_ref<uint8_t>(block->destinationActive[layer][bit]).store(1, std::memory_order_relaxed);
  std::atomic_ref<uint8_t>(block->destinationValue[layer][bit]).store(byte, std::memory_order_relaxed);
}

void MarkActivityOnce(PresetActivityBlock* block, int32_t layer, RoutingDestination destination,
                      int32_t value) noexcept {
  const int32_t bit = static_cast<int32_t>(destination);
  if (!InBlock(block, layer, bit)) return;
  std::atomic_ref<uint8_t> flag(block->destinationActive[layer][bit]);
  if (flag.load(std::memory_order_relaxed) == 0) MarkActivity(block, layer, destination, value);
}
