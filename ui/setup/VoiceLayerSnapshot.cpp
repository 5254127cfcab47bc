// Taking and applying Voice Layer images.
#include "ui/setup/VoiceLayerSnapshot.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "app/menus/MenuBar.h"
#include "app/windows/WindowRegistry.h"
#include "data/libraries/Libraries.h"
#include "data/setup/SetupChanged.h"
#include "platform/realtime/EngineLock.h"
#include "platform/ui/controls/Menus.h"
#include "ui/setup/KeyMapWrites.h"
#include "ui/setup/PresetPanes.h"
#include "ui/setup/MouseControlDrawing.h"
#include "ui/setup/SetupViews.h"
#include "ui/setup/SetupWindowState.h"
#include "ui/setup/ShownPreset.h"

// Moves one Voice Layer's fields between the shown Preset and images kept outside it. Taking an
// image stamps it with its origin and the library counters, then copies the fields under the
// engine lock. Applying one writes them to whichever layer is selected at that moment, without
// testing the stamps, so callers ask the match functions first. Zones and Controllers are looked
// up again on the way back, and the redraw follows once the lock is released.
VoiceLayerSnapshot gPresetUndo;
VoiceLayerSnapshot gPresetRedo;
VoiceLayerSnapshot gLayerClipboard;

namespace {

void TakeUndo(bool whole) {
  TakeLayerImage(gPresetUndo, whole);
  gPresetUndo.state = 0;
  SetMenuItemText(kEditMenuId, 1, "Undo");
  if (gTuningView == 0) gSetupChanged = 1;
}

// The Controllers of the image's map that the library still has; a number beyond it leaves
// the map and its bit every routing mask, so that the routing and the map stay in step.
void WriteRouting(PresetRecord& preset, int32_t layer, const VoiceLayerSnapshot& image) {
  std::memcpy(preset.routing[layer], image.routing, sizeof image.routing);
  std::memcpy(preset.slotParameter[layer], image.slotParameters, sizeof image.slotParameters);
  for (int32_t bit = 0; bit < kRoutingDestinationCount; ++bit) {
    // With gControllerCount 8, a 9 at bit 3 is stored as 0 and mask 8 is cleared from every
    // source's entry; 0 itself passes as known and keeps its bit.
    const int16_t controller = image.controllerMap[bit];
    const bool known = controller >= 0 && controller <= gControllerCount;
    preset.parameterController[layer][bit] = known ? controller : 0;
    if (known) continue;
    const int32_t mask = static_cast<int32_t>(1u << bit);
    for (int32_t& entry : preset.routing[layer]) entry &= ~mask;
  }
}

void WriteKeys(PresetRecord& preset, int32_t layer, const VoiceLayerSnapshot& image) {
  for (int32_t key = 0; key < kKeyCount; ++key) {
    // Number and pointer come from one lookup, so a zone that is gone leaves 0 and null together.
    ZoneRecord* zone = ZoneOfNumber(image.zoneNumbers[key]);
    preset.keyZone[layer][key] = zone != nullptr ? image.zoneNumbers[key] : 0;
    preset.keyZonePointer[layer][key] = zone;
    // A range key past the keyboard is held to the last key index.
    preset.rangeKey[layer][key] = std::min<uint8_t>(image.rangeKeys[key], kKeyCount - 1);
  }
  // Comes after the loop because the flag is recomputed from the finished key map.
  UpdateLayerUsed(preset, layer);
}

}  // namespace

// The key-map view takes every field, the tuning view only the pitches.
void SavePresetUndo() { TakeUndo(gTuningView == 0); }
void SaveWholePresetUndo() { TakeUndo(true); }
void ResetPresetUndo() { gPresetUndo.state = -1; }
int32_t PresetUndoState() { return gPresetUndo.state; }

void TakeLayerImage(VoiceLayerSnapshot& image, bool whole) {
  const int32_t layer = SelectedLayer();
  image.presetNumber = gEditedPresetNumber.load(std::memory_order_acquire);
  image.layer = layer;
  image.view = gTuningView;
  image.whole = whole;
  image.zoneChanges = gZoneLibraryChanges;
  image.controllerChanges = gControllerLibraryChanges;
  // Held until return, so the pointer load and all copies fall in one hold.
  const EngineLockHold hold;
  const PresetRecord* preset = gEditedPreset.load(std::memory_order_acquire);
  if (preset == nullptr) return;
  std::memcpy(image.keyPitches, preset->keyPitch[layer], sizeof image.keyPitches);
  // The other arrays keep their earlier contents here, so a pitches-only image must not be applied
  // as whole.
  if (!whole) return;
  std::memcpy(image.zoneNumbers, preset->keyZone[layer], sizeof image.zoneNumbers);
  std::memcpy(image.rangeKeys, preset->rangeKey[layer], sizeof image.rangeKeys);
  std::memcpy(image.routing, preset->routing[layer], sizeof image.routing);
  std::memcpy(image.slotParameters, preset->slotParameter[layer], sizeof image.slotParameters);
  std::memcpy(image.controllerMap, preset->parameterController[layer], sizeof image.controllerMap);
}

bool ImageCountersMatch(const VoiceLayerSnapshot& image) {
  return image.zoneChanges == gZoneLibraryChanges && image.controllerChanges == gControllerLibraryChanges;
}

bool ImageMatchesShownLayer(const VoiceLayerSnapshot& image) {
  return image.presetNumber == gEditedPresetNumber.load(std::memory_order_acquire) &&
         image.layer == SelectedLayer() && image.view == gTuningView && ImageCountersMatch(image);
}

// The whole argument decides what is written; image.whole is not consulted.
void ApplyLayerImage(const VoiceLayerSnapshot& image, bool whole) {
  const int32_t layer = SelectedLayer();
  {
    const EngineLockHold hold;
    PresetRecord* preset = gEditedPreset.load(std::memory_order_acquire);
    // Without a Preset nothing is written, marked modified or redrawn.
    if (preset == nullptr) return;
    std::memcpy(preset->keyPitch[layer], image.keyPitches, sizeof image.keyPitches);
    if (whole) {
      WriteKeys(*preset, layer, image);
      WriteRouting(*preset, layer, image);
    }
  }
  // Outside the block, so the engine lock is not held while the window redraws.
  RedrawEditedLayer();
}

void RedrawEditedLayer() {
  gPresetModified.store(1, std::memory_order_release);
  RefreshSetupPaneValues();
  RedrawShownView();
  InvalidateSlotPanes();
  if (gWindows[kMouseControlWindow].open != 0) InvalidateMouseControl();
}
