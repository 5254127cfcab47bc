// The Environment list's commands over the window registry, and the Environment menu's items.
#include "app/environments/Environments.h"

#include <cstdio>

#include "app/menus/MenuBar.h"
#include "app/toolbar/Toolbar.h"
#include "app/windows/SampleEditorHooks.h"
#include "app/windows/WindowActions.h"
#include "app/windows/WindowCreation.h"
#include "data/hooks/DataUiHooks.h"
#include "data/records/PresetRecord.h"
#include "data/setup/EnvironmentList.h"
#include "data/setup/SetupChanged.h"
#include "platform/ui/controls/Menus.h"
#include "platform/ui/windows/Windows.h"

namespace {

// Keeps the menu, the buttons and the real windows in step with gEnvironments, the shared array of
// window placements with its count and current index. Creating and storing copy the windows'
// present placements into an entry; showing goes the other way, hiding all windows, placing them
// from the entry and then reopening those it has open. The menu mark is found from
// gEnvironments.current, so it is taken off before that index changes and put on again afterwards.
// New, Store and Delete also flag the Preset as modified, while merely showing an Environment does
// not.
constexpr int16_t kDeleteItem = 3;
constexpr int kDeleteEnvironmentQuestion = 109;

// Indices count from 0 and menu items from 5, so Environment index 3 is item 8, whose text reads
// "Environment 4".
int16_t ItemOf(int32_t e) { return static_cast<int16_t>(kFirstEnvironmentItem + e); }

void AppendEnvironmentItem(int32_t e) {
  char text[32];
  std::snprintf(text, sizeof text, "Environment %d", static_cast<int>(e + 1));
  AppendMenuItemText(kEnvironmentMenuId, text);
}

void MarkCurrent(bool on) {
  SetItemMark(kEnvironmentMenuId, ItemOf(gEnvironments.current), on ? kBulletMark : kNoMark);
}

void EnableDelete() {
  if (gEnvironments.count >= 2) EnableMenuItem(kEnvironmentMenuId, kDeleteItem);
  else DisableMenuItem(kEnvironmentMenuId, kDeleteItem);
}

void TakeArrangement(int32_t e) { GatherWindowPlacements(gEnvironments.environments[e]); }

// Windows are placed while hidden, so they are not seen jumping to their new places one after
// another.
void ShowCurrentEnvironment() {
  HideAllWindows();
  for (WindowNumber w = 0; w < kWindowCount; ++w) PlaceWindow(gEnvironments.current, w);
  ShowEnvironmentWindows(gEnvironments.current);
}

bool Exists(int32_t e) { return e >= 0 && e < gEnvironments.count; }

}  // namespace

void InitEnvironments() {
  gEnvironments.count = 1;
  gEnvironments.current = 0;
  TakeArrangement(0);
  RebuildEnvironmentMenu();
  MarkCurrent(true);
}

void RebuildEnvironmentMenu() {
  // Items go from the end, one at a time, until four are left; those fixed commands are never
  // touched. The new items get no mark here, so InitEnvironments calls MarkCurrent afterwards.
  while (CountMenuItems(kEnvironmentMenuId) >= kFirstEnvironmentItem)
    DeleteMenuItem(kEnvironmentMenuId, CountMenuItems(kEnvironmentMenuId));
  for (int32_t e = 0; e < gEnvironments.count; ++e) AppendEnvironmentItem(e);
  UpdateEnvironmentButtons(false);
  EnableDelete();
}

void NewEnvironment() {
  if (gEnvironments.count >= kMaxEnvironments) return;
  MarkCurrent(false);
  const int32_t e = gEnvironments.count;
  AppendEnvironmentItem(e);
  gEnvironments.current = e;
  MarkCurrent(true);
  // Slot e is filled before the count takes it in. With two Environments, e is 2: slot 2 receives
  // the arrangement, then the count becomes 3.
  TakeArrangement(e);
  gEnvironments.count = e + 1;
  EnableDelete();
  gPresetModified.store(1, std::memory_order_release);
  UpdateEnvironmentButtons(true);
}

void StoreEnvironment() {
  TakeArrangement(gEnvironments.current);
  gPresetModified.store(1, std::memory_order_release);
  UpdateEnvironmentButtons(true);
}

void DeleteEnvironment() {
  if (gEnvironments.count < 2 || !AskQuestion(kDeleteEnvironmentQuestion)) return;
  MarkCurrent(false);
  // The item texts are only numbers, so the last item goes whichever Environment is deleted, and
  // the remaining ones still read 1 to count - 1.
  DeleteMenuItem(kEnvironmentMenuId, ItemOf(gEnvironments.count - 1));
  const int32_t last = gEnvironments.count - 1;
  if (gEnvironments.current == last) {
    gEnvironments.current = last - 1;
  } else {
    // Later entries move down over the deleted one. With four Environments and current 1, entry 2
    // is copied to 1 and entry 3 to 2; current stays 1 and now names the former entry 2. Had
    // current been 3, it would simply have become 2.
    for (int32_t e = gEnvironments.current; e < last; ++e)
      for (WindowNumber w = 0; w < kWindowCount; ++w)
        gEnvironments.environments[e][w] = gEnvironments.environments[e + 1][w];
  }
  gEnvironments.count = last;
  MarkCurrent(true);
  ShowCurrentEnvironment();
  EnableDelete();
  UpdateEnvironmentButtons(true);
  gPresetModified.store(1, std::memory_order_release);
}

void ShowEnvironment(int32_t e) {
  if (!Exists(e)) return;
  MarkCurrent(false);
  gEnvironments.current = e;
  ShowCurrentEnvironment();
  MarkCurrent(true);
  // The edited Preset remembers the Environment chosen; with no edited Preset only the current
  // index changes.
  PresetRecord* played = gEditedPreset.load(std::memory_order_acquire);
  if (played != nullptr) played->environment = e;
}

void SelectEnvironmentIfValid(int32_t e) {
  // Testing for the current one spares hiding and reopening all windows when successive Presets
  // share an Environment.
  if (Exists(e) && e != gEnvironments.current) ShowEnvironment(e);
}

void ResetWindowPositions() {
  for (int32_t e = 0; e < gEnvironments.count; ++e) {
    for (WindowNumber w = 0; w < kWindowCount; ++w) {
      WindowPlacement& p = gEnvironments.environments[e][w];
      if (w == kSampleEditorWindow) {
        p.left = 105;
        p.top = 125;
        p.width = 640;
        p.height = 480;
      } else {
        // Each window sits 5 further right and down than the one before: window 3 goes to left 55,
        // top 75. Its width and height are kept.
        p.left = static_cast<int16_t>(40 + 5 * w);
        p.top = static_cast<int16_t>(60 + 5 * w);
      }
      PlaceWindow(e, w);
    }
  }
}

void PlaceWindow(int32_t e, WindowNumber w) {
  if (!Exists(e) || !IsRegistryWindow(w)) return;
  PlaceRegistryWindow(w, gEnvironments.environments[e][w]);
  if (w == kSampleEditorWindow && gSampleEditorHooks.resizeSampleEditor != nullptr) gSampleEditorHooks.resizeSampleEditor();
}

void ShowEnvironmentWindows(int32_t e) {
  if (!Exists(e)) return;
  // All ranks are closed first, so a window the Environment does not reopen keeps no rank from the
  // previous one.
  for (WindowSlot& slot : gWindows) slot.zRank = kClosedRank;
  ReopenWindows(gEnvironments.environments[e]);
  HiliteEnvironmentButton(e);
}
