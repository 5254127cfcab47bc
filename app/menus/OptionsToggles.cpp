// The Options toggles over the preferences' fields and their live copies, with their marks,
// texts and redraws.
#include "app/menus/OptionsToggles.h"

#include "app/menus/MenuBar.h"
#include "app/toolbar/Toolbar.h"
#include "app/windows/SampleEditorHooks.h"
#include "app/windows/SetupWindowHooks.h"
#include "app/windows/WindowRegistry.h"
#include "data/hooks/DataUiHooks.h"
#include "data/setup/PreferenceSettings.h"
#include "data/setup/Preferences.h"
#include "data/setup/SetupChanged.h"
#include "engine/voices/FollowPlayed.h"
#include "platform/ui/controls/Menus.h"
#include "platform/ui/drawing/Ports.h"

// Flips the Options settings and keeps each one's menu mark or text in step. A choice reaches
// RunOptionsItem, which calls one toggle; the toggle changes a field of gPreferences or a global,
// then updates any live copy, the menu and the windows affected. ShowOptionsFromSettings brings
// the menu into line without flipping the preferences. Zone colours, play cursor, small names,
// toolbar and overload protection leave gSetupChanged alone.
int32_t gSampleZoneColouring = 0;
int32_t gShowPlayCursor = 1;
// A copy of gPreferences.smallControllerNames, refreshed by ApplySmallNames; change the preference
// and call that function, not this variable alone.
int32_t gSmallControllerNames = 0;

namespace {

// Positions in the Options menu, used both to pick the toggle and to place the marks. Items 4 and
// 10 have no toggle.
constexpr int16_t kReleaseItem = 1;
constexpr int16_t kWriteRecordingsItem = 2;
constexpr int16_t kSaveBufferItem = 3;
constexpr int16_t kFollowLayerItem = 5;
constexpr int16_t kZoneColoursItem = 6;
constexpr int16_t kPlayCursorItem = 7;
constexpr int16_t kSlidersFollowItem = 8;
constexpr int16_t kSmallNamesItem = 9;
constexpr int16_t kLengthUnitsItem = 11;
constexpr int16_t kToolbarItem = 12;
constexpr int16_t kOverloadItem = 13;

// Any non-zero value counts as on, so a stored 5 becomes 0 and the next flip gives 1. Returning
// the new value lets a caller flip and mark in one expression.
int32_t Flip(int32_t& setting) {
  setting = setting != 0 ? 0 : 1;
  return setting;
}

void Check(int16_t item, int32_t on) { CheckMenuItem(kOptionsMenuId, item, on != 0); }

// The text names what choosing the item will do, not the present state: while lengths are in
// kSamples it offers seconds. The toolbar and overload texts follow the same rule.
void ShowLengthUnits(bool kSamples) {
  SetMenuItemText(kOptionsMenuId, kLengthUnitsItem, kSamples ? "Show Length in Seconds" : "Show Length in kSamples");
}

void ShowToolbarText() {
  SetMenuItemText(kOptionsMenuId, kToolbarItem,
                  gPreferences.toolbarShown != 0 ? "Hide Window Toolbar" : "Show Window Toolbar");
}

// The flag has the inverted sense: non-zero means protection is off, so the item then offers to
// enable it.
void ShowOverloadText() {
  SetMenuItemText(kOptionsMenuId, kOverloadItem,
                  gOverloadProtectionOff.load(std::memory_order_acquire) != 0
                      ? "Enable Processor Overload Protection"
                      : "Disable Processor Overload Protection");
}

// The live copy is updated even when no hook is installed; only the change of text size, 10 for
// small and 12 otherwise, is skipped.
void ApplySmallNames() {
  gSmallControllerNames = gPreferences.smallControllerNames;
  if (gSetupWindowHooks.setControllerPaneTextSize != nullptr)
    gSetupWindowHooks.setControllerPaneTextSize(gSmallControllerNames != 0 ? 10 : 12);
}

void InvalidateWindow(WindowNumber n) {
  if (gWindows[n].open != 0) InvalWindow(gWindows[n].window);
}

void InvalidatePane(WindowNumber n, int16_t pane) {
  if (gWindows[n].open == 0) return;
  const Pane* p = PaneOf(n, pane);
  if (p == nullptr || p->area == nullptr) return;
  // InvalRgn acts on the current port, so the pane's window has to be the port during the call,
  // and the caller's port is put back afterwards.
  const WindowRef previous = GetPort();
  SetPort(gWindows[n].window);
  InvalRgn(p->area);
  SetPort(previous);
}

}  // namespace

void ToggleReleaseOnPresetChange() {
  const int32_t on = Flip(gPreferences.releaseOnPresetChange);
  // The release store comes after the flip, so a thread that reads the copy with acquire and sees
  // the new value also sees the changed preference.
  gReleaseOnPresetChange.store(on, std::memory_order_release);
  Check(kReleaseItem, on);
  gSetupChanged = 1;
}

void ToggleWriteRecordings() {
  Check(kWriteRecordingsItem, Flip(gPreferences.writeRecordings));
  gSetupChanged = 1;
}

void ToggleSaveBufferWithSetup() {
  Check(kSaveBufferItem, Flip(gPreferences.saveSampleBufferWithSetup));
  gSetupChanged = 1;
}

void ToggleFollowPlayedLayer() {
  const int32_t on = Flip(gPreferences.windowsFollowLayer);
  gFollowPlayedLayer.store(on, std::memory_order_release);
  Check(kFollowLayerItem, on);
  gSetupChanged = 1;
}

void ToggleZoneColours() {
  // This setting is not part of gPreferences; ShowOptionsFromSettings turns it off again.
  Check(kZoneColoursItem, Flip(gSampleZoneColouring));
  const WindowRef previous = GetPort();
  SetPort(gWindows[kSampleEditorWindow].window);
  if (gSampleEditorHooks.drawSampleWaveform != nullptr) gSampleEditorHooks.drawSampleWaveform();
  SetPort(previous);
}

void TogglePlayCursor() { Check(kPlayCursorItem, Flip(gShowPlayCursor)); }

void ToggleMouseControlFollowsMidi() {
  Check(kSlidersFollowItem, Flip(gPreferences.slidersFollowMidi));
  gSetupChanged = 1;
}

void ToggleSmallControllerNames() {
  Check(kSmallNamesItem, Flip(gPreferences.smallControllerNames));
  // Must follow the flip, because it copies from the preference, and precede the invalidation, so
  // that the redraw finds the new size.
  ApplySmallNames();
  InvalidateWindow(kSetupWindow);
}

void ToggleLengthUnits() {
  ShowLengthUnits(Flip(gPreferences.showLengthInKSamples) != 0);
  InvalidatePane(kZoneEditorWindow, 83);
  InvalidatePane(kStatusWindow, 45);
  InvalidatePane(kStatusWindow, 46);
  InvalidateWindow(kPatternEditorWindow);
  InvalidateWindow(kSampleEditorWindow);
  RebuildSampleList();
  gSetupChanged = 1;
}

void ToggleWindowToolbar() {
  if (Flip(gPreferences.toolbarShown) != 0) ShowToolbar();
  else HideToolbar();
  ShowToolbarText();
}

void ToggleOverloadProtection() {
  // The load and the store are separate steps, so a write by another thread between them would be
  // lost.
  const int32_t off = gOverloadProtectionOff.load(std::memory_order_acquire) != 0 ? 0 : 1;
  gOverloadProtectionOff.store(off, std::memory_order_release);
  ShowOverloadText();
}

void RunOptionsItem(int16_t item) {
  switch (item) {
    case kReleaseItem: ToggleReleaseOnPresetChange(); break;
    case kWriteRecordingsItem: ToggleWriteRecordings(); break;
    case kSaveBufferItem: ToggleSaveBufferWithSetup(); break;
    case kFollowLayerItem: ToggleFollowPlayedLayer(); break;
    case kZoneColoursItem: ToggleZoneColours(); break;
    case kPlayCursorItem: TogglePlayCursor(); break;
    case kSlidersFollowItem: ToggleMouseControlFollowsMidi(); break;
    case kSmallNamesItem: ToggleSmallControllerNames(); break;
    case kLengthUnitsItem: ToggleLengthUnits(); break;
    case kToolbarItem: ToggleWindowToolbar(); break;
    case kOverloadItem: ToggleOverloadProtection(); break;
    default: break;
  }
}

void ShowOptionsFromSettings() {
  ShowOptionsMarks(gPreferences.windowsFollowLayer != 0, gPreferences.releaseOnPresetChange != 0,
                  gPreferences.writeRecordings != 0, gPreferences.showLengthInKSamples != 0);
  Check(kSaveBufferItem, gPreferences.saveSampleBufferWithSetup);
  Check(kSlidersFollowItem, gPreferences.slidersFollowMidi);
  Check(kSmallNamesItem, gPreferences.smallControllerNames);
  ApplySmallNames();
  ShowOverloadText();
  // The play cursor and zone colours have no preference to read, so their starting values are set
  // here together with their marks.
  gShowPlayCursor = 1;
  Check(kPlayCursorItem, 1);
  gSampleZoneColouring = 0;
  Check(kZoneColoursItem, 0);
}

// Changes only the menu: the values come from the caller, and no setting, live copy or
// gSetupChanged is touched.
void ShowOptionsMarks(bool followLayer, bool releaseOnChange, bool writeRecordings, bool lengthInKSamples) {
  Check(kFollowLayerItem, followLayer);
  Check(kReleaseItem, releaseOnChange);
  Check(kWriteRecordingsItem, writeRecordings);
  ShowLengthUnits(lengthInKSamples);
}
