// The shown Preset and the copies the drawing takes of it.
#include "ui/setup/ShownPreset.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "data/libraries/Libraries.h"
#include "platform/realtime/EngineLock.h"

// Reads the edited Preset for the window's drawing and edits. An edit keeps the pointer and number
// from TakeShownPreset and asks IsStillShown before it commits; drawing takes copies under the
// engine lock, so it never holds the lock while it draws.
ShownPreset TakeShownPreset() {
  return ShownPreset{gEditedPreset.load(std::memory_order_acquire),
                     gEditedPresetNumber.load(std::memory_order_acquire)};
}

bool IsStillShown(const ShownPreset& shown) {
  const ShownPreset now = TakeShownPreset();
  return now.preset == shown.preset && now.number == shown.number;
}

ShownLayers CopyShownLayers() {
  ShownLayers layers;
  const EngineLockHold hold;
  const PresetRecord* preset = gEditedPreset.load(std::memory_order_acquire);
  // Without a Preset every channel stays 0 and no layer counts as mapped.
  if (preset == nullptr) return layers;
  for (int l = 0; l < kVoiceLayerCount; ++l) {
    layers.channel[l] = preset->layerChannel[l];
    const int16_t* zones = preset->keyZone[l];
    layers.mapped[l] = std::any_of(zones, zones + kKeyCount, [](int16_t z) { return z != 0; });
  }
  return layers;
}

void CopyShownName(char (&name)[16]) {
  std::memset(name, 0, sizeof name);
  const EngineLockHold hold;
  const PresetRecord* preset = gEditedPreset.load(std::memory_order_acquire);
  // Copies 15 bytes at most; the sixteenth stays 0 from the memset and ends the name.
  if (preset != nullptr) std::memcpy(name, preset->name, sizeof name - 1);
}
