// Preset switching by number.
#include "ui/setup/PresetSelection.h"

#include <atomic>

#include "app/environments/Environments.h"
#include "app/fields/NumberFields.h"
#include "data/hooks/DataUiHooks.h"
#include "data/libraries/Libraries.h"
#include "data/setup/PresetStore.h"
#include "data/setup/SetupChanged.h"
#include "platform/realtime/EngineLock.h"
#include "ui/setup/PresetPanes.h"
#include "ui/setup/MouseControlDrawing.h"
#include "ui/setup/SetupViews.h"
#include "ui/setup/SetupWindowState.h"
#include "ui/setup/ShownPreset.h"

namespace {

// Switches Presets from the number field: the number is edited, unstored edits are offered for
// storing, the stored record replaces the working copy, and the environment, pane values and views
// follow. The question has to come before the replacement, because storing takes its data from the
// working copy that MakePresetCurrent overwrites.
constexpr int kStorePresetQuestion = 43;

}  // namespace

void MakePresetCurrent(int32_t n) {
  if (n < 0 || n >= kMaxPresets) return;
  const EngineLockHold hold;
  if (gPresets[n] != nullptr) gCurrentPreset = *gPresets[n];
  gCurrentPresetNumber.store(n, std::memory_order_release);
  gEditedPreset.store(&gCurrentPreset, std::memory_order_release);
  gEditedPresetNumber.store(n, std::memory_order_release);
}

void AskToStoreWorkingCopy() {
  if (gPresetModified.load(std::memory_order_acquire) == 0) return;
  const int32_t current = gCurrentPresetNumber.load(std::memory_order_acquire);
  const bool store = AskQuestion(kStorePresetQuestion);
  // A program change meanwhile copied another Preset over the working copy and dropped its
  // edits: there is nothing left to store.
  if (gCurrentPresetNumber.load(std::memory_order_acquire) != current ||
      gPresetModified.load(std::memory_order_acquire) == 0)
    return;
  if (store) {
    StoreCurrentPreset();
  } else {
    gPresetModified.store(0, std::memory_order_release);
  }
}

void SelectPresetByNumber() {
  Pane* p = PaneOf(kSetupWindow, kPresetNumberPane);
  if (p == nullptr) return;
  const int32_t old = p->value;
  EditIntPane(kSetupWindow, kPresetNumberPane, 1, kMaxPresets, 1);
  // Entering the same number again neither asks the question nor reloads the Preset, so edits
  // stay.
  if (p->value == old) return;
  // The pane counts from 1 and the slots from 0: a typed 5 means gPresets[4].
  const int32_t n = p->value - 1;
  if (n < 0 || n >= kMaxPresets || gPresets[n] == nullptr) {
    // The field already holds the refused number, so the old one is put back before drawing.
    p->value = old;
    DrawPresetNumber();
  } else {
    AskToStoreWorkingCopy();
    MakePresetCurrent(n);
    // Reads the working copy, so it must follow MakePresetCurrent.
    SelectEnvironmentIfValid(gCurrentPreset.environment);
    RefreshSetupPaneValues();
    RedrawMouseControlKeys();
  }
  RedrawShownView();
  InvalidateSlotPanes();
}
