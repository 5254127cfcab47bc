// The sounding keys and the routed values of the selected layer.
#include "ui/setup/SetupActivity.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/menus/OptionsToggles.h"
#include "data/libraries/Libraries.h"
#include "data/records/ColourTables.h"
#include "data/records/ControllerNames.h"
#include "data/records/PresetRecord.h"
#include "engine/voices/VoicePool.h"
#include "platform/realtime/EngineLock.h"
#include "platform/ui/drawing/Drawing.h"
#include "ui/setup/KeyboardDrawing.h"
#include "ui/setup/SetupText.h"
#include "ui/setup/SetupWindowState.h"

namespace {

// What one call takes from the engine in a single short hold of the lock: the keys the
// voices of the layer play, and the values that reached its parameters.
struct ActivityCopy {
  int32_t keys[kVoiceCount];
  int32_t keyCount = 0;
  int32_t slotParameter[kSlotCount] = {};
  uint8_t active[kRoutingDestinationCount] = {};
  uint8_t value[kRoutingDestinationCount] = {};
};

void TakeActivity(int32_t layer, ActivityCopy& copy) {
  const EngineLockHold hold;
  PresetRecord* preset = gEditedPreset.load(std::memory_order_acquire);
  int32_t visited = 0;
  for (const Voice* v = gActiveVoices; v != nullptr && visited < kVoiceCount; v = v->Next, ++visited)
    if (v->Layer == layer) copy.keys[copy.keyCount++] = v->Key;
  if (preset == nullptr) return;
  std::copy_n(preset->slotParameter[layer], kSlotCount, copy.slotParameter);
  PresetActivityBlock* block = preset->activity;
  if (block == nullptr) return;
  std::memcpy(copy.active, block->destinationActive[layer], sizeof copy.active);
  std::memcpy(copy.value, block->destinationValue[layer], sizeof copy.value);
  std::memset(block->destinationActive[layer], 0, sizeof copy.active);
}

// The sounding keys drawn grey, the others solid; a key is drawn only when that changed.
void ShowSoundingKeys(const uint8_t (&sounding)[kKeyCount]) {
  for (int16_t pane = kFirstKeyPane; pane <= kLastKeyPane; ++pane) {
    Pane* p = PaneOf(kSetupWindow, pane);
    const int32_t key = gKeyboardFirstKey + pane - kFirstKeyPane;
    const bool on = key >= 0 && key < kKeyCount && sounding[key] != 0;
    if (p->state != kPaneNormal && !on) {
      p->state = kPaneNormal;
      DrawKey(pane);
    } else if (p->state == kPaneNormal && on) {
      p->state = kPaneHilited;
      DrawKey(pane);
    }
  }
}

// "name = value", the name cut to 8 characters and ".." when longer than 10.
std::string SmallNameText(int32_t controller, int32_t v) {
  const std::string_view stored(gControllerNames[controller], strnlen(gControllerNames[controller], kControllerNameSize));
  std::string name(stored);
  if (name.size() > 10) name = name.substr(0, 8) + "..";
  return name + " = " + std::to_string(v);
}

void DrawControllerValue(int16_t pane, int32_t v, const Pane& style) {
  const Pane* p = PaneOf(kSetupWindow, pane);
  if (p == nullptr || p->area == nullptr) return;
  const int32_t controller = p->value;
  // A Controller number from a file beyond the library draws nothing.
  if (controller < 0 || controller > gControllerCount || controller > kMaxControllers) return;
  Rect box = GetRegionBounds(p->area);
  if (gSmallControllerNames != 0) {
    EraseToBackground(box);
    DrawCentredText(SmallNameText(controller, v), box, style.font, style.textSize, style.face);
    return;
  }
  box.top = static_cast<int16_t>(box.top - 1);
  EraseToBackground(box);
  Rect bar = box;
  bar.right = static_cast<int16_t>(box.left + (v + 1) * (box.right - box.left) / 128);
  RGBForeColor(gControllerColours[ColourEntryOf(controller)]);
  PaintRect(bar);
  RGBForeColor(RGBColor{0, 0, 0});
}

}  // namespace

void ShowSetupActivity() {
  if (PaneOf(kSetupWindow, kFirstControllerPane) == nullptr) return;
  const int32_t layer = SelectedLayer();
  ActivityCopy copy;
  TakeActivity(layer, copy);
  uint8_t sounding[kKeyCount] = {};
  for (int32_t i = 0; i < copy.keyCount; ++i)
    if (copy.keys[i] >= 0 && copy.keys[i] < kKeyCount) sounding[copy.keys[i]] = 1;
  if (PresetRecord* preset = gEditedPreset.load(std::memory_order_acquire); preset != nullptr && preset->activity != nullptr)
    std::memcpy(preset->activity->keyFlags[layer], sounding, sizeof sounding);
  SetSetupPort();
  if (gTuningView == 0) ShowSoundingKeys(sounding);
  const Pane& style = *PaneOf(kSetupWindow, kFirstControllerPane);
  for (int32_t b = 0; b < kRoutingDestinationCount; ++b) {
    if (copy.active[b] == 0) continue;
    // Pitch bend and the modulators can send more than 7 bits; the bar shows 0..127.
    const int32_t v = std::clamp<int32_t>(copy.value[b], 0, 127);
    const int32_t mask = static_cast<int32_t>(1u << b);
    for (int16_t s = 0; s < kSlotCount; ++s)
      if (copy.slotParameter[s] == mask) DrawControllerValue(static_cast<int16_t>(kFirstControllerPane + s), v, style);
  }
}

void MarkAllDestinationsActive() {
  const int32_t layer = SelectedLayer();
  const EngineLockHold hold;
  PresetRecord* preset = gEditedPreset.load(std::memory_order_acquire);
  if (preset != nullptr && preset->activity != nullptr)
    std::memset(preset->activity->destinationActive[layer], 1, kRoutingDestinationCount);
}
