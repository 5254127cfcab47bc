// The drag that maps a zone over a run of keys.
#include "ui/setup/KeyDrag.h"

#include <algorithm>
#include <atomic>

#include "app/windows/Panes.h"
#include "data/setup/SetupChanged.h"
#include "platform/realtime/EngineLock.h"
#include "platform/ui/drawing/Drawing.h"
#include "platform/ui/events/MouseTracking.h"
#include "ui/setup/KeyHint.h"
#include "ui/setup/KeyMapWrites.h"
#include "ui/setup/KeyboardDrawing.h"
#include "ui/setup/PresetPanes.h"
#include "ui/setup/MouseControlDrawing.h"
#include "ui/setup/SetupText.h"
#include "ui/setup/SetupWindowState.h"
#include "ui/setup/ShownPreset.h"

namespace {

constexpr RGBColor kBlack{0, 0, 0};

// The key pane under the mouse, or `last` when the mouse is over no key.
int16_t KeyPaneUnderMouse(int16_t last) {
  const int16_t pane = FindPaneAt(GetGlobalMouse(), kSetupWindow);
  return pane >= kFirstKeyPane && pane <= kLastKeyPane ? pane : last;
}

// The key's zone number when it names a zone of the library, else 0.
int32_t ZoneNumberAt(const PresetRecord& preset, int32_t layer, int32_t key) {
  const int16_t number = preset.keyZone[layer][key];
  return ZoneOfNumber(number) != nullptr ? number : 0;
}

struct DragZone {
  int32_t number = 0;
  ZoneRecord* record = nullptr;
  int32_t lowestKey = 0;  // the first key of the clicked key's run
  int32_t channel = 0;
};

DragZone ReadDragZone(const ShownPreset& shown, int32_t layer, int32_t key) {
  DragZone drag;
  const EngineLockHold hold;
  const PresetRecord& preset = *shown.preset;
  drag.number = ZoneNumberAt(preset, layer, key);
  drag.record = ZoneOfNumber(drag.number);
  drag.lowestKey = key;
  while (drag.lowestKey > 0 && ZoneNumberAt(preset, layer, drag.lowestKey - 1) == drag.number) --drag.lowestKey;
  drag.channel = preset.layerChannel[layer] & 15;
  return drag;
}

// The keys between the clicked pane and `to` in the drag colour (each in its own default
// colour when the zone has none); the keys the drag left since `from` in their own colours.
void ShowDragFeedback(int16_t clicked, int16_t from, int16_t to, const DragZone& drag) {
  SetSetupPort();
  const int16_t low = std::min(clicked, to);
  const int16_t high = std::max(clicked, to);
  for (int16_t pane = std::min(clicked, from); pane <= std::max(clicked, from); ++pane)
    if (pane < low || pane > high) DrawKey(pane);
  for (int16_t pane = low; pane <= high; ++pane) PaintKey(pane, ZoneKeyColour(drag.number, gKeyPaneColours[pane]));
}

void WriteRun(PresetRecord& preset, int32_t layer, int32_t first, int32_t last, int32_t rangeKey, const DragZone& drag) {
  for (int32_t key = first; key <= last; ++key) {
    preset.rangeKey[layer][key] = static_cast<uint8_t>(rangeKey);
    preset.keyZone[layer][key] = static_cast<int16_t>(drag.number);
    preset.keyZonePointer[layer][key] = drag.record;
  }
}

// The release: the keys from the clicked key to `endKey` take the zone, the layer's used flag
// follows and the voices left without a zone go up. One hold of gEngineLock.
void CommitDrag(PresetRecord& preset, int32_t layer, int32_t clickedKey, int32_t endKey, const DragZone& drag) {
  VoiceWalkResult walk;
  {
    const EngineLockHold hold;
    if (endKey > clickedKey) {
      WriteRun(preset, layer, clickedKey, endKey, drag.lowestKey, drag);
    } else if (endKey < clickedKey) {
      WriteRun(preset, layer, endKey, clickedKey, endKey, drag);
      // The rest of the old run above the clicked key moves its lowest key down too.
      for (int32_t key = clickedKey; key < kKeyCount && ZoneNumberAt(preset, layer, key) == drag.number; ++key)
        preset.rangeKey[layer][key] = static_cast<uint8_t>(endKey);
    }
    UpdateLayerUsed(preset, layer);
    walk = ReleaseVoicesWithoutZone(preset, layer, drag.channel);
  }
  RequestRecordingRedraws(walk);
  if (endKey != clickedKey) {
    gPresetModified.store(1, std::memory_order_release);
    gSetupChanged = 1;
  }
}

}  // namespace

void DragKeyZone(int16_t pane) {
  const ShownPreset shown = TakeShownPreset();
  if (shown.preset == nullptr) return;
  const int32_t layer = SelectedLayer();
  const int32_t clickedKey = KeyOfPane(pane);
  const DragZone drag = ReadDragZone(shown, layer, clickedKey);
  ShowKeyHint(clickedKey);
  int16_t reached = pane;
  ShowDragFeedback(pane, pane, pane, drag);
  // The release is a mouse event too: where it happened counts.
  const auto follow = [&] {
    const int16_t now = KeyPaneUnderMouse(reached);
    if (now == reached) return;
    ShowKeyHint(KeyOfPane(now));
    ShowDragFeedback(pane, reached, now, drag);
    reached = now;
  };
  do follow();
  while (StillDown());
  follow();
  SetSetupPort();
  if (IsStillShown(shown)) CommitDrag(*shown.preset, layer, clickedKey, KeyOfPane(reached), drag);
  RefreshSetupPaneValues();
  for (int16_t p = std::min(pane, reached); p <= std::max(pane, reached); ++p) DrawKey(p);
  RGBForeColor(kBlack);
  HideKeyHint();
  InvalidateMouseControlNoteStrip();
}
