// Undo, Redo, Copy, Paste and Clear of a Voice Layer.
#include "ui/setup/VoiceLayerEdits.h"

#include <atomic>

#include "app/menus/MenuBar.h"
#include "platform/realtime/EngineLock.h"
#include "platform/ui/controls/Menus.h"
#include "platform/ui/services/SystemServices.h"
#include "ui/setup/KeyMapWrites.h"
#include "ui/setup/ModulationDestination.h"
#include "ui/setup/SetupWindowState.h"
#include "ui/setup/VoiceLayerSnapshot.h"

namespace {

// Carries out the Edit menu's commands on the selected layer by taking and applying layer images.
// An image's state is -1 when it cannot be used; for undo, 0 means Undo is next and 1 means Redo.
// Paste and Clear save an undo image before they change anything.
constexpr int32_t kParameterSlots = 16;
constexpr float kCentsPerKey = 100.0f;

void ClearLayer(PresetRecord& preset, int32_t layer) {
  // Runs first because it needs the slot parameters, which are zeroed further down.
  for (int32_t slot = 0; slot < kParameterSlots; ++slot)
    if (preset.slotParameter[layer][slot] != 0)
      ResetModulationDestinationHeld(preset, layer, preset.slotParameter[layer][slot]);
  for (int32_t key = 0; key < kKeyCount; ++key) {
    preset.keyZone[layer][key] = 0;
    preset.rangeKey[layer][key] = 0;
    preset.keyZonePointer[layer][key] = nullptr;
    // Back to equal temperament at 100 cents a key: key 60 becomes 6000.
    preset.keyPitch[layer][key] = kCentsPerKey * static_cast<float>(key);
  }
  for (int32_t& mask : preset.routing[layer]) mask = 0;
  for (int32_t& parameter : preset.slotParameter[layer]) parameter = 0;
  for (int16_t& controller : preset.parameterController[layer]) controller = 0;
  // Last, so that it judges the layer after the zones and routing are cleared.
  UpdateLayerUsed(preset, layer);
}

}  // namespace

void UndoRedoPreset() {
  if (gPresetUndo.state == -1 || !ImageMatchesShownLayer(gPresetUndo)) return;
  if (gPresetUndo.state == 1) {
    gPresetUndo.state = 0;
    SetMenuItemText(kEditMenuId, 1, "Undo");
    ApplyLayerImage(gPresetRedo, gPresetRedo.whole);
    return;
  }
  // The present state is saved to the same extent as the undo image, and before that image
  // overwrites it, so that Redo can bring it back.
  TakeLayerImage(gPresetRedo, gPresetUndo.whole);
  gPresetUndo.state = 1;
  SetMenuItemText(kEditMenuId, 1, "Redo");
  ApplyLayerImage(gPresetUndo, gPresetUndo.whole);
}

void CopyVoiceLayer() {
  // Takes the whole layer only in the key-map view.
  TakeLayerImage(gLayerClipboard, gTuningView == 0);
  gLayerClipboard.state = 0;
}

void PasteVoiceLayer() {
  if (gLayerClipboard.state == -1 || !ImageCountersMatch(gLayerClipboard)) {
    SysBeep(2);
    return;
  }
  SavePresetUndo();
  // Pastes the whole layer only if it was copied whole and the key-map view is up now.
  ApplyLayerImage(gLayerClipboard, gLayerClipboard.whole && gTuningView == 0);
}

void ClearVoiceLayer() {
  SaveWholePresetUndo();
  const int32_t layer = SelectedLayer();
  {
    const EngineLockHold hold;
    PresetRecord* preset = gEditedPreset.load(std::memory_order_acquire);
    if (preset == nullptr) return;
    ClearLayer(*preset, layer);
  }
  // Outside the block above, so the engine lock is free again before any redrawing.
  RedrawEditedLayer();
}
