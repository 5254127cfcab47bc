// MapZoneToKey.
#include "ui/setup/MapZoneToKey.h"

#include <atomic>

#include "app/windows/Panes.h"
#include "app/windows/WindowActions.h"
#include "data/hooks/DataUiHooks.h"
#include "data/libraries/EditorSelection.h"
#include "data/libraries/Libraries.h"
#include "data/setup/SetupChanged.h"
#include "platform/realtime/EngineLock.h"
#include "platform/ui/drawing/Ports.h"
#include "ui/setup/KeyMapWrites.h"
#include "ui/setup/KeyboardDrawing.h"
#include "ui/setup/SetupText.h"
#include "ui/setup/SetupWindowState.h"
#include "ui/setup/ShownPreset.h"
#include "ui/setup/VoiceLayerSnapshot.h"

namespace {

// Puts a library zone on one key and brings the windows into line with the new map. MapZoneToKey
// makes its checks first, so a refused call touches neither the undo image nor the map. WriteKey
// then changes the map under the engine lock, and the drawing and window work follows once the
// lock is released. The caller's port is put back at the end.
constexpr int16_t kZoneNumberPane = 6;  // the Zone editor's zone number

// The write itself, in one hold of gEngineLock: the audio thread plays from this key map.
void WriteKey(PresetRecord& preset, int32_t layer, int32_t key, ZoneRecord* zone, int32_t number) {
  const EngineLockHold hold;
  // The old number has to be read before the key is overwritten, as the loop below compares
  // against it.
  const int16_t old = preset.keyZone[layer][key];
  if (old != 0) {
    // With zone 5 on keys 60..64, mapping key 62 clears 63 and 64 and leaves 60 and 61 alone. The
    // same happens when zone 5 itself is mapped there again.
    for (int32_t above = key + 1; above < kKeyCount && preset.keyZone[layer][above] == old; ++above) {
      preset.keyZone[layer][above] = 0;
      preset.keyZonePointer[layer][above] = nullptr;
    }
  }
  preset.rangeKey[layer][key] = static_cast<uint8_t>(key);
  preset.keyZonePointer[layer][key] = zone;
  preset.keyZone[layer][key] = static_cast<int16_t>(number);
  preset.layerUsed[layer] = 1;
}

}  // namespace

int MapZoneToKey(int32_t key, int32_t zone) {
  if (key < 0 || key >= kKeyCount) return 0;
  // Key maps hold 1-based zone numbers, with 0 for an empty key, hence the + 1 here and in the
  // write.
  ZoneRecord* record = ZoneOfNumber(zone + 1);
  const ShownPreset shown = TakeShownPreset();
  if (record == nullptr || shown.preset == nullptr) return 0;
  const WindowRef previous = GetPort();
  // The undo image must be taken before WriteKey, or it would hold the new map.
  SavePresetUndo();
  WriteKey(*shown.preset, SelectedLayer(), key, record, zone + 1);
  if (PaneOf(kSetupWindow, kFirstLayerPane) != nullptr) {
    SetSetupPort();
    DrawLayerButtons(true);
  }
  if (Pane* field = PaneOf(kZoneEditorWindow, kZoneNumberPane)) field->value = zone + 1;
  gZoneToEdit.store(zone, std::memory_order_release);
  gPresetModified.store(1, std::memory_order_release);
  SyncZoneEditor();
  if (gWindows[kZoneEditorWindow].open == 0) ShowWindowInFront(kZoneEditorWindow);
  SetPort(previous);
  return 1;
}
