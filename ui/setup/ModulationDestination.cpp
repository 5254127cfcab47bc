// The restoring walk over a layer's zones.
#include "ui/setup/ModulationDestination.h"

#include <atomic>
#include <bit>

#include "data/records/ZoneReset.h"
#include "platform/realtime/EngineLock.h"
#include "ui/setup/SetupWindowState.h"

// Turns the one-bit mask into a destination number and resets that parameter in the zones found
// along the layer's key pointers. ResetModulationDestination takes the engine lock and calls this
// walk, which takes none itself.
void ResetModulationDestinationHeld(const PresetRecord& preset, int32_t layer, int32_t mask) {
  const auto bits = static_cast<uint32_t>(mask);
  if (std::popcount(bits) != 1) return;
  // The bit's position is the destination: mask 8 gives 3.
  const auto parameter = static_cast<RoutingDestination>(std::countr_zero(bits));
  const ZoneRecord* last = nullptr;
  for (int32_t key = 0; key < kKeyCount; ++key) {
    ZoneRecord* zone = preset.keyZonePointer[layer][key];
    if (zone == nullptr || zone == last) continue;
    // An empty key does not clear `last`, so a zone that resumes after a gap is skipped. One that
    // returns after a different zone is reset again.
    last = zone;
    ResetZoneParameter(*zone, parameter);
  }
}

void ResetModulationDestination(int32_t mask) {
  const int32_t layer = SelectedLayer();
  const EngineLockHold hold;
  if (const PresetRecord* preset = gEditedPreset.load(std::memory_order_acquire))
    ResetModulationDestinationHeld(*preset, layer, mask);
}
