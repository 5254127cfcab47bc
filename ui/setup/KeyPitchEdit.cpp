// The key-pitch field edit.
#include "ui/setup/KeyPitchEdit.h"

#include <atomic>

#include "app/fields/NumberFields.h"
#include "data/setup/SetupChanged.h"
#include "platform/realtime/EngineLock.h"
#include "ui/setup/KeyPitchView.h"
#include "ui/setup/SetupWindowState.h"
#include "ui/setup/ShownPreset.h"
#include "ui/setup/VoiceLayerSnapshot.h"

// Edits a local copy of the pitch, so that gEngineLock is held only for the first read and the
// final write and not while the user drags or types. The record changes only if the same Preset is
// still shown and the value differs. SavePresetUndo comes before the write, while the Preset still
// holds the old pitch; an unchanged value takes no undo image and sets no modified mark.
void EditKeyPitch() {
  const int16_t pane = gClickedPane;
  const int32_t key = PitchFieldKey(pane - kFirstPitchPane);
  if (pane < kFirstPitchPane || pane > kLastPitchPane || key < 0 || key >= kKeyCount) return;
  const ShownPreset shown = TakeShownPreset();
  if (shown.preset == nullptr) return;
  const int32_t layer = SelectedLayer();
  float before = 0;
  {
    const EngineLockHold hold;
    before = shown.preset->keyPitch[layer][key];
  }
  float pitch = before;
  EditFloatPane(kSetupWindow, pane, 0, 12000, 1, &pitch);
  // A program change during the edit shows another Preset: the edit is dropped.
  if (!IsStillShown(shown)) {
    DrawPitchFields();
    return;
  }
  if (pitch == before) return;
  SavePresetUndo();
  {
    const EngineLockHold hold;
    shown.preset->keyPitch[layer][key] = pitch;
  }
  gPresetModified.store(1, std::memory_order_release);
}
