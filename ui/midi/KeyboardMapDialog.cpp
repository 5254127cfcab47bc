// The keyboard map dialog's items, their drawing and its filter. Three blocks of rows, A to M,
// N to Z and 0 to 9; a row holds the key's name, its three numbers and its two flags.
#include "ui/midi/KeyboardMapDialog.h"

#include <array>
#include <string>

#include "app/fields/DialogItemText.h"
#include "app/fields/NumberFields.h"
#include "data/setup/KeyboardMap.h"
#include "data/setup/SetupChanged.h"
#include "platform/ui/drawing/Drawing.h"
#include "platform/ui/drawing/Ports.h"

namespace {

// Lays out, draws and edits the map of the 36 letter and digit keys in a modal dialog. Item
// numbers carry the scheme: the KeyMap functions turn a key and field into an item, KeyItemOf
// turns an item back, and both rest on the same first-item constants. The filter handles presses
// on key items itself and changes gKeyboardMap directly, so the drawing reads live values. The run
// function therefore keeps a copy from before the first edit and puts it back on Cancel.
constexpr int kLetterKeys = 26;
// Items 4 to 81 are the numbers of the 26 letters, three to a key; the latch boxes follow at 82
// and the repeat boxes at 108, one to a key.
constexpr int kFirstLetterNumber = 4;
constexpr int kFirstLetterLatch = 82;
constexpr int kFirstLetterRepeat = 108;
// The ten digits repeat the pattern: numbers 134 to 163, latch 164 to 173, repeat 174 to 183.
constexpr int kFirstDigitNumber = 134;
constexpr int kFirstDigitLatch = 164;
constexpr int kFirstDigitRepeat = 174;
constexpr int kLastKeyItem = 183;
constexpr int kFields = 3;

// The layout: blocks side by side, one row per key, the columns within a block.
constexpr int kBlockRows = 13;
constexpr int kBlockLeft = 12;
constexpr int kBlockWidth = 172;
constexpr int kHeaderTop = 28;
constexpr int kFirstRowTop = 44;
constexpr int kRowHeight = 16;
constexpr int kFlagSize = 11;
constexpr int kNameLeft = 0;
constexpr int kNameWidth = 16;
constexpr int kNumberLefts[kFields] = {18, 48, 84};
constexpr int kNumberWidths[kFields] = {26, 32, 32};
constexpr int kLatchLeft = 124;
constexpr int kRepeatLeft = 146;
constexpr int kWidth = kBlockLeft * 2 + kBlockWidth * 3;
// Below the longest block: 44 + 13 * 16 + 12 = 264, which makes the dialog 296 high.
constexpr int kButtonTop = kFirstRowTop + kBlockRows * kRowHeight + 12;
constexpr int kHeight = kButtonTop + 32;
constexpr int kDialogLeft = 100;
constexpr int kDialogTop = 70;

const char* const kHeaders[] = {"Ch", "Note", "Vel", "L", "R"};
// The same offsets as the number and flag columns above; a column moved there must move here too.
constexpr int kHeaderLefts[] = {18, 48, 84, 124, 146};
constexpr int kHeaderCount = 5;
// Item 183 is the last one that reacts to a press; 36 key names and 15 headers come after it, 234
// items in all.
constexpr int kItemCount = kLastKeyItem + kMapKeys + 3 * kHeaderCount;

const char kKeyNames[kMapKeys][2] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L",
                                     "M", "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X",
                                     "Y", "Z", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};

// Z is key 25: block 25 / 13 = 1, row 12. The digits skip the division and fill block 2 from row
// 0.
int BlockOf(int k) { return k < kLetterKeys ? k / kBlockRows : 2; }
int RowOf(int k) { return k < kLetterKeys ? k % kBlockRows : k - kLetterKeys; }
int RowTop(int k) { return kFirstRowTop + RowOf(k) * kRowHeight; }
int BlockLeft(int block) { return kBlockLeft + block * kBlockWidth; }

Rect RowRect(int k, int left, int width) {
  const int h = BlockLeft(BlockOf(k)) + left;
  // Two pixels less than the row height leave a gap between rows.
  return MakeRect(h, RowTop(k), h + width, RowTop(k) + kRowHeight - 2);
}

Rect FlagRect(int k, int left) {
  const int h = BlockLeft(BlockOf(k)) + left;
  const int v = RowTop(k) + 2;
  return MakeRect(h, v, h + kFlagSize, v + kFlagSize);
}

std::array<DialogItemDefinition, kItemCount> BuildItems() {
  std::array<DialogItemDefinition, kItemCount> items{};
  // Item numbers start at 1, array slots at 0.
  auto at = [&](int item) -> DialogItemDefinition& { return items[static_cast<size_t>(item - 1)]; };
  at(1) = {DialogItemKind::kStaticText, MakeRect(12, 6, kWidth - 12, 22),
           "With Caps Lock down these keys play notes. L: latch, R: repeat.", false};
  at(kKeyMapOkItem) = {DialogItemKind::kButton,
                       MakeRect(kWidth - 92, kButtonTop, kWidth - 12, kButtonTop + 20), "OK", true};
  at(kKeyMapCancelItem) = {DialogItemKind::kButton,
                           MakeRect(kWidth - 184, kButtonTop, kWidth - 104, kButtonTop + 20), "Cancel", true};
  for (int k = 0; k < kMapKeys; ++k) {
    for (int f = 0; f < kFields; ++f)
      at(KeyMapNumberItem(k, f)) = {DialogItemKind::kUserItem, RowRect(k, kNumberLefts[f], kNumberWidths[f]), "", true};
    at(KeyMapLatchItem(k)) = {DialogItemKind::kUserItem, FlagRect(k, kLatchLeft), "", true};
    at(KeyMapRepeatItem(k)) = {DialogItemKind::kUserItem, FlagRect(k, kRepeatLeft), "", true};
    // The names lie past kLastKeyItem, so neither the filter nor DrawKeyItem deals with them.
    at(kLastKeyItem + 1 + k) = {DialogItemKind::kStaticText, RowRect(k, kNameLeft, kNameWidth), kKeyNames[k], false};
  }
  for (int block = 0; block < 3; ++block)
    for (int i = 0; i < kHeaderCount; ++i) {
      const int h = BlockLeft(block) + kHeaderLefts[i];
      at(kLastKeyItem + kMapKeys + 1 + block * kHeaderCount + i) = {
          DialogItemKind::kStaticText, MakeRect(h, kHeaderTop, h + 34, kHeaderTop + 14), kHeaders[i], false};
    }
  return items;
}

// Must live as long as kDialog, which is given only a pointer to its elements; defined first
// because objects in one file are initialised in order.
const std::array<DialogItemDefinition, kItemCount> kItems = BuildItems();

const DialogDefinition kDialog{"Keyboard Map",
                               MakeRect(kDialogLeft, kDialogTop, kDialogLeft + kWidth, kDialogTop + kHeight),
                               kItems.data(),
                               static_cast<int16_t>(kItemCount),
                               kKeyMapOkItem,
                               kKeyMapCancelItem};

// What a key item stands for: its key, and its field 0..2, or 3 latch, 4 repeat.
struct KeyItem {
  int key = -1;
  int field = 0;
};
constexpr int kLatchField = 3;
constexpr int kRepeatField = 4;

// The inverse of the KeyMap functions: item 85 is 85 - 82 = key 3, the latch of D; item 137 is
// three past 134, so field 0 of the digit 1. OK, Cancel and the text items give key -1.
KeyItem KeyItemOf(int16_t item) {
  if (item >= kFirstLetterNumber && item < kFirstLetterLatch)
    return {(item - kFirstLetterNumber) / kFields, (item - kFirstLetterNumber) % kFields};
  if (item >= kFirstLetterLatch && item < kFirstLetterRepeat) return {item - kFirstLetterLatch, kLatchField};
  if (item >= kFirstLetterRepeat && item < kFirstDigitNumber) return {item - kFirstLetterRepeat, kRepeatField};
  if (item >= kFirstDigitNumber && item < kFirstDigitLatch)
    return {kFirstDigitKey + (item - kFirstDigitNumber) / kFields, (item - kFirstDigitNumber) % kFields};
  if (item >= kFirstDigitLatch && item < kFirstDigitRepeat) return {kFirstDigitKey + item - kFirstDigitLatch, kLatchField};
  if (item >= kFirstDigitRepeat && item <= kLastKeyItem) return {kFirstDigitKey + item - kFirstDigitRepeat, kRepeatField};
  return {};
}

// Points into the live map, so an edit through it shows at the next drawing.
int32_t* NumberOf(int k, int f) {
  KeyMidiEntry& entry = gKeyboardMap.entries[k];
  return f == 0 ? &entry.channel : f == 1 ? &entry.note : &entry.velocity;
}

int32_t LimitOf(const KeyMidiLimits& limits, int f) {
  return f == 0 ? limits.channel : f == 1 ? limits.note : limits.velocity;
}

uint8_t* FlagOf(int k, int field) {
  KeyMidiFlags& flags = gKeyboardMap.flags[k];
  return field == kLatchField ? &flags.latchMode : &flags.autoRepeat;
}

void DrawKeyItem(DialogRef dialog, int16_t item) {
  const KeyItem key = KeyItemOf(item);
  if (key.key < 0) return;
  const Rect r = GetDialogItemRect(dialog, item);
  if (key.field < kFields) {
    DrawCentredItemText(dialog, item, std::to_string(*NumberOf(key.key, key.field)));
    return;
  }
  SetPort(GetDialogWindow(dialog));
  // Erased first, because a box just switched off is still filled.
  EraseRect(r);
  FrameRect(r);
  if (*FlagOf(key.key, key.field) != 0) PaintRect(r);
}

}  // namespace

const DialogDefinition& KeyboardMapDialog() { return kDialog; }

// Key 25, field 2 gives 4 + 75 + 2 = 81, the last item before the letter latches.
int16_t KeyMapNumberItem(int k, int f) {
  return static_cast<int16_t>(k < kLetterKeys ? kFirstLetterNumber + kFields * k + f
                                              : kFirstDigitNumber + kFields * (k - kFirstDigitKey) + f);
}

int16_t KeyMapLatchItem(int k) {
  return static_cast<int16_t>(k < kLetterKeys ? kFirstLetterLatch + k : kFirstDigitLatch + (k - kFirstDigitKey));
}

int16_t KeyMapRepeatItem(int k) {
  return static_cast<int16_t>(k < kLetterKeys ? kFirstLetterRepeat + k : kFirstDigitRepeat + (k - kFirstDigitKey));
}

bool KeyboardMidiMapFilter(DialogRef dialog, EventRecord& event, int16_t* itemHit) {
  if (event.what != kMouseDown) return false;
  SetPort(GetDialogWindow(dialog));
  Point local = event.where;
  // The press comes in global coordinates, while the item rectangles are the dialog's own.
  GlobalToLocal(&local);
  for (int16_t item = kKeyMapOkItem; item <= kLastKeyItem; ++item) {
    const Rect r = GetDialogItemRect(dialog, item);
    if (!PtInRect(local, r)) continue;
    // The press is used up here: when false is returned, ModalDialog is left with a null event and
    // not the same press again.
    event.what = kNullEvent;
    if (item <= kKeyMapCancelItem) {
      // Letting go outside the button reports no item, and the dialog stays open.
      if (!TrackButtonRect(r)) return false;
      *itemHit = item;
      return true;
    }
    const KeyItem key = KeyItemOf(item);
    if (key.field < kFields) {
      // The limits are part of the map, a lowest and a highest for each key and field.
      EditDialogInt(dialog, r, LimitOf(gKeyboardMap.lowest[key.key], key.field),
                    LimitOf(gKeyboardMap.highest[key.key], key.field), NumberOf(key.key, key.field));
    } else {
      uint8_t* flag = FlagOf(key.key, key.field);
      *flag = *flag != 0 ? 0 : 1;
      gSetupChanged = 1;
    }
    DrawKeyItem(dialog, item);
    return false;
  }
  return false;
}

void RunKeyboardMidiMapDialog() {
  const WindowRef previous = GetPort();
  const DialogRef dialog = NewDialog(kDialog);
  if (dialog == kNoDialog) return;
  // Taken before the first edit, along with the changed mark, because edits go live at once; OK
  // then has nothing left to store.
  const KeyboardMap saved = gKeyboardMap;
  const int32_t setupChanged = gSetupChanged;
  // Set before DrawDialog, so that the first drawing already shows the numbers and boxes.
  for (int16_t item = kFirstLetterNumber; item <= kLastKeyItem; ++item) SetDialogUserItem(dialog, item, DrawKeyItem);
  DrawDialog(dialog);
  int16_t item = 0;
  do {
    ModalDialog(dialog, KeyboardMidiMapFilter, &item);
  } while (item > kKeyMapCancelItem || item < 1);
  if (item == kKeyMapCancelItem) {
    gKeyboardMap = saved;
    // The mark goes back too; otherwise a cancelled flag change would leave the Setup marked as
    // changed.
    gSetupChanged = setupChanged;
  }
  DisposeDialog(dialog);
  SetPort(previous);
}
