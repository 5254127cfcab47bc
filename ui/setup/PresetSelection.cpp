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

constexpr int kStorePresetQuestion = 43;

// The whole slot, its activity block pointer included (the working copy and the slot share
// it), in one short hold of the lock, as a program change copies it.
void MakeCurrent(int32_t n) {
  const EngineLockHold hold;
  gCurrentPreset = *gPresets[n];
  gCurrentPresetNumber.store(n, std::memory_order_release);
  gEditedPreset.store(&gCurrentPreset, std::memory_order_release);
  gEditedPresetNumber.store(n, std::memory_order_release);
}

}  // namespace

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
  if (p->value == old) return;
  const int32_t n = p->value - 1;
  if (n < 0 || n >= kMaxPresets || gPresets[n] == nullptr) {
    p->value = old;
    DrawPresetNumber();
  } else {
    AskToStoreWorkingCopy();
    MakeCurrent(n);
    SelectEnvironmentIfValid(gCurrentPreset.environment);
    RefreshSetupPaneValues();
    RedrawMouseControlKeys();
  }
  RedrawShownView();
  InvalidateSlotPanes();
}
