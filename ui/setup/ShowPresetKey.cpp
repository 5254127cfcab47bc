// A stored Preset shown in place.
#include "ui/setup/ShowPresetKey.h"

#include <algorithm>
#include <atomic>

#include "app/windows/Panes.h"
#include "data/libraries/Libraries.h"
#include "engine/voices/NoteOn.h"
#include "platform/realtime/EngineLock.h"
#include "ui/setup/PresetPanes.h"
#include "ui/setup/SetupViews.h"
#include "ui/setup/SetupWindowState.h"

namespace {

// Shows `preset` as slot `number`; the periodic task takes it as already followed, so no
// Environment, sample file or undo reset comes with it.
void Show(PresetRecord* preset, int32_t number) {
  {
    // Pointer and number change within one hold, so that code taking the lock never finds a new
    // Preset with the old number.
    const EngineLockHold hold;
    gEditedPreset.store(preset, std::memory_order_release);
    gEditedPresetNumber.store(number, std::memory_order_release);
  }
  gShownPresetNumber.store(number, std::memory_order_release);
}

}  // namespace

// Integer division keeps to octaves: key 75 gives 45 / 12 = 3, so 36; keys 31..41 still give 0;
// key 127 gives 96, cut to 60.
int32_t FirstKeyShowing(int32_t key) { return key <= 30 ? 0 : std::min((key - 30) / 12 * 12, kHighestKeyboardFirstKey); }

void ShowPresetKey(int32_t n, int32_t layer, int32_t key) {
  if (n < 0 || n >= kMaxPresets || gPresets[n] == nullptr || layer < 0 || layer >= kVoiceLayerCount || key < 0 ||
      key >= kKeyCount)
    return;
  PresetRecord* preset = n == gCurrentPresetNumber.load(std::memory_order_acquire) ? &gCurrentPreset : gPresets[n];
  Show(preset, n);
  // Read before the selection changes, so that the old layer's button can be set back to normal
  // below.
  const int32_t previous = SelectedLayer();
  gSelectedVoiceLayer = layer;
  gKeyboardFirstKey = FirstKeyShowing(key);
  RefreshSetupPaneValues();
  if (PaneOf(kSetupWindow, kFirstLayerPane) != nullptr)
    SetPaneState(kSetupWindow, static_cast<int16_t>(kFirstLayerPane + previous), kPaneNormal);
  RedrawShownView();
  int32_t channel = 0;
  {
    const EngineLockHold hold;
    // Read under the lock because `preset` may be the working copy, which the audio thread
    // rewrites on a program change.
    channel = preset->layerChannel[layer];
  }
  // Makes the last note's channel agree with the layer now shown.
  gLastNoteChannel.store(channel, std::memory_order_relaxed);
}

void ShowWorkingCopyIfShowing(int32_t slot) {
  if (slot < 0 || slot >= kMaxPresets || gPresets[slot] == nullptr) return;
  // Compares records, not numbers: when the current slot is shown, its working copy is the edited
  // record, so this returns and nothing changes.
  if (gEditedPreset.load(std::memory_order_acquire) != gPresets[slot]) return;
  Show(&gCurrentPreset, gCurrentPresetNumber.load(std::memory_order_acquire));
  RefreshSetupPaneValues();
  RedrawShownView();
}
