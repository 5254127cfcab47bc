// SetPresetSampleMode and its pop-up.
#include "ui/presets/PresetSampleMode.h"

#include <atomic>

#include "app/menus/PopupMenus.h"
#include "data/libraries/Libraries.h"
#include "data/setup/SetupChanged.h"
#include "platform/realtime/EngineLock.h"
#include "platform/ui/controls/Menus.h"
#include "platform/ui/events/MouseTracking.h"
#include "ui/presets/PresetList.h"

// Turns a mouse-down in a Presets list row into a write of that slot's sampleFileMode. The
// horizontal mouse position alone decides between doing nothing, asking through the pop-up and
// writing the stored mode again. The record, and for the current slot the working copy, change in
// one hold of the engine lock; the row is rewritten after the hold has ended.
const int16_t gPresetFileModeMenu = kPresetFileModeMenuId;

namespace {

constexpr int16_t kLastUntouchedH = 140;
constexpr int16_t kLastMarkH = 184;
constexpr int16_t kFirstModeItem = 3;
constexpr int32_t kLastMode = 4;

}  // namespace

void SetPresetSampleMode(int32_t row) {
  if (row < 0 || row >= kMaxPresets || gPresets[row] == nullptr) return;
  Point mouse;
  GetMouse(&mouse);
  if (mouse.h <= kLastUntouchedH) return;
  int32_t mode = gPresets[row]->sampleFileMode;
  if (mouse.h <= kLastMarkH) {
    const Point at = GetGlobalMouse();
    // A stored mode outside 0..4 opens the menu at item 3, the item of mode 0; mode 2 opens it at
    // item 5.
    const int16_t under = mode >= 0 && mode <= kLastMode ? static_cast<int16_t>(mode + kFirstModeItem) : kFirstModeItem;
    const int32_t choice = PopUpMenuSelect(gPresetFileModeMenu, at.v, at.h, under);
    const int32_t item = choice & 0xFFFF;
    // The high half of the result is the menu and the low half the item, so another menu or an
    // item outside 3..7 leaves the slot untouched.
    if ((choice >> 16) != gPresetFileModeMenu || item < kFirstModeItem || item > kFirstModeItem + kLastMode) return;
    mode = item - kFirstModeItem;
  }
  const bool current = row == gCurrentPresetNumber.load(std::memory_order_acquire);
  {
    const EngineLockHold hold;
    gPresets[row]->sampleFileMode = mode;
    if (current) {
      gCurrentPreset.sampleFileMode = mode;
      gCurrentPreset.created = gPresets[row]->created;
    }
  }
  WritePresetRow(row, PresetRowWriter::ModeChoice);
  if (current) gPresetModified.store(1, std::memory_order_release);
}
