// The pitch range dialog: its items, filter, number drawing and the effect of OK and Cancel.
#include "app/fields/PitchRangeDialog.h"

#include <cmath>
#include <string>

#include "app/fields/DialogItemText.h"
#include "app/fields/DialogKeys.h"
#include "app/fields/NumberFields.h"
#include "data/setup/PreferenceSettings.h"
#include "data/setup/SetupChanged.h"
#include "platform/ui/drawing/Ports.h"

namespace {

// Lets the user choose a whole number of semitones while the program keeps a divisor, the two
// being tied by 768 / range. gPitchRangeSemitones is the working value while the dialog is open:
// the filter edits it and the item drawing reads it. RunPitchRangeDialog saves it beforehand, then
// either derives the divisor from it or puts it back.
constexpr int32_t kMinRange = 1;
constexpr int32_t kMaxRange = 60;
constexpr int32_t kDefaultRange = 2;
constexpr float kPitchControlSteps = 768.0f;

// The order matters: counting from 1, the entries must match the item constants 2, 3 and 4.
constexpr DialogItemDefinition kItems[] = {
    {DialogItemKind::kStaticText, {16, 16, 32, 196}, "Pitch control range (semitones):"},
    {DialogItemKind::kButton, {84, 156, 104, 226}, "OK"},
    {DialogItemKind::kButton, {84, 70, 104, 140}, "Cancel"},
    {DialogItemKind::kUserItem, {14, 200, 34, 240}, ""},
    {DialogItemKind::kStaticText, {44, 16, 76, 240},
     "Drag the number up or down, or click it to type."},
};

const DialogDefinition kPitchRangeDialog{
    "Pitch Range", {120, 160, 240, 416}, kItems, static_cast<int16_t>(std::size(kItems)),
    kPitchRangeOkItem, kPitchRangeCancelItem};

bool Inside(const Rect& r, Point p) {
  return p.v >= r.top && p.v < r.bottom && p.h >= r.left && p.h < r.right;
}

}  // namespace

int32_t PitchRangeOfDivisor(float divisor) {
  // Rules out zero, negative and NaN divisors before the division.
  if (!std::isfinite(divisor) || divisor <= 0.0f) return kDefaultRange;
  // A divisor of 100 gives 7.68, hence 8 semitones.
  const double range = std::round(static_cast<double>(kPitchControlSteps) / divisor);
  // The limits are tested on the double, because a tiny divisor gives a quotient too large for
  // int32_t.
  if (range < kMinRange) return kMinRange;
  if (range > kMaxRange) return kMaxRange;
  return static_cast<int32_t>(range);
}

void DrawPitchRangeItem(DialogRef dialog, int16_t item) {
  DrawCentredItemText(dialog, item, std::to_string(gPitchRangeSemitones));
}

bool PitchRangeDialogFilter(DialogRef dialog, EventRecord& event, int16_t* itemHit) {
  if (event.what == kMouseDown) {
    SetPort(GetDialogWindow(dialog));
    Point local = event.where;
    GlobalToLocal(&local);
    for (int16_t item : {kPitchRangeOkItem, kPitchRangeCancelItem, kPitchRangeNumberItem}) {
      const Rect r = GetDialogItemRect(dialog, item);
      if (!Inside(r, local)) continue;
      if (item == kPitchRangeNumberItem) {
        EditDialogInt(dialog, r, kMinRange, kMaxRange, &gPitchRangeSemitones);
        DrawPitchRangeItem(dialog, item);
        // The click is used up by the edit, so the event is blanked and no item is reported.
        event.what = kNullEvent;
        return false;
      }
      if (TrackButtonRect(r)) {
        *itemHit = item;
        return true;
      }
      // Releasing outside the button also uses up the click.
      event.what = kNullEvent;
      return false;
    }
    return false;
  }
  return DialogKeyHit(event, kPitchRangeOkItem, kPitchRangeCancelItem, itemHit);
}

void RunPitchRangeDialog() {
  // Saved first, since an edit in the dialog can set the flag before Cancel is chosen.
  const int32_t setupChanged = gSetupChanged;
  const int32_t range = gPitchRangeSemitones;
  const WindowRef previous = GetPort();
  const DialogRef dialog = NewDialog(kPitchRangeDialog);
  if (dialog == kNoDialog) return;
  gPitchRangeSemitones = PitchRangeOfDivisor(gPitchControlDivisor);
  SetDialogUserItem(dialog, kPitchRangeNumberItem, DrawPitchRangeItem);
  DrawDialog(dialog);
  int16_t item = 0;
  // Item 4 and above keep the dialog open; OK and Cancel end it.
  do {
    ModalDialog(dialog, PitchRangeDialogFilter, &item);
  } while (item > kPitchRangeCancelItem);
  if (item == kPitchRangeOkItem) {
    gSetupChanged = 1;
    // A range of 2 gives 384, and 12 gives 64.
    gPitchControlDivisor = kPitchControlSteps / static_cast<float>(gPitchRangeSemitones);
  } else {
    // A cancelled number never reaches the preferences: the range they gather is put back.
    gSetupChanged = setupChanged;
    gPitchRangeSemitones = range;
  }
  DisposeDialog(dialog);
  SetPort(previous);
}
