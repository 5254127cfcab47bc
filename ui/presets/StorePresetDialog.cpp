// StorePresetAs, its dialog, filter and number.
#include "ui/presets/StorePresetDialog.h"

#include <atomic>
#include <cstdio>
#include <iterator>

#include "app/fields/DialogKeys.h"
#include "app/fields/NumberFields.h"
#include "data/hooks/DataUiHooks.h"
#include "data/libraries/Libraries.h"
#include "data/records/PresetDefaults.h"
#include "data/samples/SampleBufferFlags.h"
#include "data/setup/SetupChanged.h"
#include "platform/realtime/EngineLock.h"
#include "platform/ui/drawing/Drawing.h"
#include "platform/ui/drawing/Ports.h"
#include "platform/ui/drawing/Text.h"
#include "ui/presets/PresetList.h"

// Runs a modal dialog that picks a slot number and then copies the working copy of the Preset into
// that slot. StorePresetAs passes events through StorePresetDialogFilter, which edits
// gStorePresetNumber or reports a button; after "Store", StoreInto copies and switches the current
// slot under the engine lock. The number is 1-based on screen and a 0-based slot inside, so 128
// means slot 127. The change flags and the zone marks are touched only after a successful store.
int32_t gStorePresetNumber = 1;

namespace {

constexpr int16_t kNumberInset = 15;
constexpr int16_t kNumberRaise = 5;

// The entries stand in item order, counted from 1, so one inserted before the number would shift
// the header's item constants. Rects run top, left, bottom, right.
constexpr DialogItemDefinition kItems[] = {
    {DialogItemKind::kStaticText, {16, 16, 32, 176}, "Store the current Preset as number:", false},
    {DialogItemKind::kButton, {84, 156, 104, 226}, "Store"},
    {DialogItemKind::kButton, {84, 70, 104, 140}, "Cancel"},
    {DialogItemKind::kUserItem, {14, 176, 34, 236}, ""},
    {DialogItemKind::kStaticText, {44, 16, 76, 240}, "Drag the number up or down, or click it to type.", false},
};

const DialogDefinition kStorePresetDialog{
    "Store Preset As", {120, 160, 240, 416}, kItems, static_cast<int16_t>(std::size(kItems)),
    kStorePresetStoreItem, kStorePresetCancelItem};

// The right and bottom edges count as outside, so two adjoining rects never both claim a point.
bool Inside(const Rect& r, Point p) { return p.v >= r.top && p.v < r.bottom && p.h >= r.left && p.h < r.right; }

// Copies the working copy into slot r, which becomes the current one. False when the slot was
// empty and no new Preset could be had.
bool StoreInto(int32_t r) {
  // The record for an empty slot is made before the lock is taken, and a failure returns with the
  // current numbers and the edited pointer as they were.
  if (gPresets[r] == nullptr && !NewPresetRecord(r)) return false;
  const EngineLockHold hold;
  CopyPresetIntoSlot(gCurrentPreset, r);
  // The working copy shares its slot's activity block, as when it is made current.
  gCurrentPreset.activity = gPresets[r]->activity;
  // The pointer and both numbers change in the same hold as the copy, so code that takes the lock
  // never finds the new number with the old contents.
  gEditedPreset.store(&gCurrentPreset, std::memory_order_release);
  gCurrentPresetNumber.store(r, std::memory_order_release);
  gEditedPresetNumber.store(r, std::memory_order_release);
  return true;
}

}  // namespace

void DrawStorePresetNumber(DialogRef dialog, int16_t item) {
  const Rect r = GetDialogItemRect(dialog, item);
  SetPort(GetDialogWindow(dialog));
  TextFont(kHelveticaFont);
  TextSize(10);
  TextFace(0);
  EraseRect(r);
  char text[16];
  std::snprintf(text, sizeof text, "%5d", static_cast<int>(gStorePresetNumber));
  // With the item's rect {14, 176, 34, 236} the text starts at 191 and its baseline lies at 29.
  MoveTo(static_cast<int16_t>(r.left + kNumberInset), static_cast<int16_t>(r.bottom - kNumberRaise));
  DrawString(text);
}

bool StorePresetDialogFilter(DialogRef dialog, EventRecord& event, int16_t* itemHit) {
  if (event.what != kMouseDown)
    return DialogKeyHit(event, kStorePresetStoreItem, kStorePresetCancelItem, itemHit);
  // The mouse position arrives in global coordinates while the item rects are the dialog's own, so
  // the dialog's port must be current before the conversion.
  SetPort(GetDialogWindow(dialog));
  Point local = event.where;
  GlobalToLocal(&local);
  const Rect number = GetDialogItemRect(dialog, kStorePresetNumberItem);
  if (Inside(number, local)) {
    // The edit writes gStorePresetNumber directly; the item is then redrawn, and false keeps the
    // dialog open.
    EditDialogInt(dialog, number, 1, kMaxPresets, &gStorePresetNumber);
    DrawStorePresetNumber(dialog, kStorePresetNumberItem);
    return false;
  }
  for (int16_t item : {kStorePresetStoreItem, kStorePresetCancelItem}) {
    const Rect r = GetDialogItemRect(dialog, item);
    if (!Inside(r, local)) continue;
    if (TrackButtonRect(r)) {
      *itemHit = item;
      return true;
    }
    // The button was released outside. The press becomes a null event so that ModalDialog does not
    // handle the same click again.
    event.what = kNullEvent;
    return false;
  }
  return false;
}

void StorePresetAs() {
  // Kept so that whatever happens to the flag while the dialog is open can be undone when it
  // closes.
  const int32_t setupChanged = gSetupChanged;
  const WindowRef previous = GetPort();
  const DialogRef dialog = NewDialog(kStorePresetDialog);
  if (dialog == kNoDialog) return;
  gStorePresetNumber = gCurrentPresetNumber.load(std::memory_order_acquire) + 1;
  SetDialogUserItem(dialog, kStorePresetNumberItem, DrawStorePresetNumber);
  DrawDialog(dialog);
  int16_t item = 0;
  do {
    // The number and the hint, items 4 and 5, keep the loop going; "Store" and "Cancel", 2 and 3,
    // end it.
    ModalDialog(dialog, StorePresetDialogFilter, &item);
  } while (item > kStorePresetCancelItem);
  // The number is no change of the Setup: only a store is.
  gSetupChanged = setupChanged;
  const int32_t r = gStorePresetNumber - 1;
  // The range test covers a current number of -1: the dialog then starts at 0, and storing without
  // an edit gives r = -1, which does nothing.
  if (item == kStorePresetStoreItem && r >= 0 && r < kMaxPresets) {
    const int32_t selected = SelectedPresetRow();
    DeselectPresetRow(selected);
    if (!StoreInto(r)) {
      SelectPresetRow(selected);
    } else {
      WritePresetRow(r, PresetRowWriter::StoreAs);
      SelectPresetRow(r);
      gClickedPresetRow = r;
      gPresetModified.store(0, std::memory_order_release);
      gSampleBufferModified.store(0, std::memory_order_release);
      gSetupChanged = 1;
      // The slot's key map may now name other Zones than before, so the marks are worked out
      // again.
      MarkZonesUsedByPresets();
    }
  }
  DisposeDialog(dialog);
  SetPort(previous);
}
