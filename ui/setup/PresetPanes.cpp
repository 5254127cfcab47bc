// The Preset number and name panes, the key pane values and the title.
#include "ui/setup/PresetPanes.h"

#include <atomic>
#include <string>

#include "app/fields/NumberFields.h"
#include "app/windows/Panes.h"
#include "data/files/StandardFileReply.h"
#include "data/libraries/Libraries.h"
#include "data/setup/SetupChanged.h"
#include "platform/realtime/EngineLock.h"
#include "platform/ui/drawing/Drawing.h"
#include "platform/ui/drawing/Text.h"
#include "platform/ui/windows/Windows.h"
#include "ui/setup/SetupText.h"
#include "ui/setup/SetupWindowState.h"
#include "ui/setup/ShownPreset.h"

// Carries the edited Preset's number, name and key zones into the window's panes and shows its
// modified state. Values and drawing are separate steps: the refresh fills the pane values under
// one hold of the engine lock, so number and zones belong together, and DrawPresetNumber later
// draws from the stored value. gModifiedShown remembers which face was drawn last, which lets
// ShowPresetModified redraw only on a change.
void RefreshSetupPaneValues() {
  Pane* number = PaneOf(kSetupWindow, kPresetNumberPane);
  if (number == nullptr) return;
  const int32_t layer = SelectedLayer();
  const EngineLockHold hold;
  number->value = gEditedPresetNumber.load(std::memory_order_acquire) + 1;
  const PresetRecord* preset = gEditedPreset.load(std::memory_order_acquire);
  for (int16_t pane = kFirstKeyPane; pane <= kLastKeyPane; ++pane) {
    // With gKeyboardFirstKey at 36 the third key pane stands for key 38. A key outside the table
    // shows 0.
    const int32_t key = gKeyboardFirstKey + pane - kFirstKeyPane;
    Pane* p = PaneOf(kSetupWindow, pane);
    p->value = preset != nullptr && key >= 0 && key < kKeyCount ? preset->keyZone[layer][key] : 0;
  }
}

void ShowSetupWindowTitle() { SetSetupWindowTitleTo(gSetupFileReply.file.name); }

// An empty title keeps the stored one and only shows it again. Without a window the text is just
// kept in the slot.
void SetSetupWindowTitleTo(std::string_view title) {
  WindowSlot& slot = gWindows[kSetupWindow];
  if (!title.empty()) {
    const std::string text(title.substr(0, sizeof slot.title - 1));
    text.copy(slot.title, text.size());
    slot.title[text.size()] = '\0';
  }
  if (slot.window != kNoWindow) SetWindowTitle(slot.window, slot.title);
}

void DrawPresetName() {
  char name[16];
  CopyShownName(name);
  DrawPaneText(kSetupWindow, kPresetNamePane, name);
}

void DrawPresetNumber() {
  Pane* p = PaneOf(kSetupWindow, kPresetNumberPane);
  if (p == nullptr || p->area == nullptr) return;
  // Recorded before the range test, so a number that is only erased does not count as changed on
  // the next ShowPresetModified.
  gModifiedShown = gPresetModified.load(std::memory_order_acquire) != 0 ? 1 : 0;
  p->face = gModifiedShown != 0 ? kBoldFace : 0;
  if (p->value < 1 || p->value > kMaxPresets) {
    SetSetupPort();
    EraseRect(GetRegionBounds(p->area));
    return;
  }
  DrawIntPane(kSetupWindow, kPresetNumberPane);
}

void ShowPresetModified() {
  const bool modified = gPresetModified.load(std::memory_order_acquire) != 0;
  if (modified == (gModifiedShown != 0)) return;
  DrawPresetNumber();
}
