// The dialog table, item drawing and the modal loop on the program's own event queue.
#include "platform/ui/controls/Dialogs.h"

#include <algorithm>

#include "platform/ui/controls/ControlDrawing.h"
#include "platform/ui/windows/Desktop.h"
#include "platform/ui/drawing/Drawing.h"
#include "platform/ui/events/MouseTracking.h"
#include "platform/ui/drawing/Ports.h"
#include "platform/ui/services/SystemServices.h"
#include "platform/ui/drawing/Text.h"
#include "platform/ui/windows/Windows.h"
#include "platform/Clock.h"

namespace {

constexpr int kMaxDialogs = 4;
constexpr int kMaxDialogItems = 256;  // the keyboard map dialog has the most
// Eight sixtieths of a second, 133333 microseconds. Multiplying first keeps the precision:
// dividing first would give 8 * 16666 = 133328.
constexpr uint64_t kFlashUs = 8 * 1000000 / 60;

// For edit items the text here is just the starting text; the live text is in the field. The value
// is used by check boxes and the procedure by user items.
struct DialogItemRecord {
  DialogItemKind kind = DialogItemKind::kStaticText;
  Rect rect;
  std::string text;
  bool enabled = true;
  int16_t value = 0;
  UserItemProc proc = nullptr;
  TextFieldRef field = kNoTextField;
};

// Item numbers count from 1 and 0 means none, so item n is items[n - 1]. activeEdit is 0 or the
// number of an edit item.
struct DialogRecord {
  bool used = false;
  WindowRef window = kNoWindow;
  int16_t defaultItem = 0;
  int16_t cancelItem = 0;
  int16_t itemCount = 0;
  int16_t activeEdit = 0;
  DialogItemRecord items[kMaxDialogItems];
};
DialogRecord gDialogs[kMaxDialogs];
BackgroundUpdateProc gBackgroundUpdate = nullptr;

// A DialogRef is an index into the table, so a reference kept after DisposeDialog can later name a
// different dialog in the same slot.
DialogRecord* DialogOf(DialogRef d) {
  if (d < 0 || d >= kMaxDialogs || !gDialogs[d].used) return nullptr;
  return &gDialogs[d];
}

DialogItemRecord* ItemOf(DialogRef d, int16_t item) {
  DialogRecord* dialog = DialogOf(d);
  if (dialog == nullptr || item < 1 || item > dialog->itemCount) return nullptr;
  return &dialog->items[item - 1];
}

bool NumberCharacter(uint8_t c) { return (c >= '0' && c <= '9') || c == '-'; }

// Does no checking: the dialog must be in use, the number within 1..itemCount, and the port set to
// the dialog's window.
void DrawItem(DialogRef d, int16_t number) {
  DialogRecord& dialog = gDialogs[d];
  DialogItemRecord& item = dialog.items[number - 1];
  const Rect& r = item.rect;
  switch (item.kind) {
    case DialogItemKind::kButton:
      DrawPushButton(r, item.text, number == dialog.defaultItem, item.enabled);
      break;
    case DialogItemKind::kCheckBox:
      DrawCheckBox(r, item.text, item.value != 0, item.enabled);
      break;
    case DialogItemKind::kStaticText:
      TextBox(item.text, r, kTextLeft);
      break;
    case DialogItemKind::kEditText:
    case DialogItemKind::kEditNumber:
      // The frame lies 3 pixels outside the item's rectangle, so leave that margin in a layout.
      // Clicks are still tested against the inner rectangle.
      FrameRect(MakeRect(r.left - 3, r.top - 3, r.right + 3, r.bottom + 3));
      DrawTextField(item.field);
      break;
    case DialogItemKind::kUserItem:
      if (item.proc != nullptr) item.proc(d, number);
      break;
  }
}

// Switches the old field off before the new one on, so at most one field is active. Number 0
// leaves none active.
void ActivateEdit(DialogRecord& dialog, int16_t number) {
  if (dialog.activeEdit != 0) ActivateTextField(dialog.items[dialog.activeEdit - 1].field, false);
  dialog.activeEdit = number;
  if (number != 0) ActivateTextField(dialog.items[number - 1].field, true);
}

bool IsEdit(const DialogItemRecord& item) {
  return item.kind == DialogItemKind::kEditText || item.kind == DialogItemKind::kEditNumber;
}

void NextEdit(DialogRecord& dialog) {
  for (int step = 1; step <= dialog.itemCount; ++step) {
    // Searches forward from the active item and wraps: with 5 items and item 4 active it tries 5,
    // 1, 2, 3 and then 4. A lone edit item thus finds itself again and has its text selected. With
    // no items the loop does not run, so there is no remainder by 0.
    const int16_t number = static_cast<int16_t>((dialog.activeEdit + step - 1) % dialog.itemCount + 1);
    if (!IsEdit(dialog.items[number - 1])) continue;
    ActivateEdit(dialog, number);
    TextFieldSelectAll(dialog.items[number - 1].field);
    return;
  }
}

// A mouse-down in the dialog: true with the item hit.
bool ClickInDialog(DialogRef d, const EventRecord& event, int16_t* itemHit) {
  DialogRecord& dialog = gDialogs[d];
  WindowRef w = kNoWindow;
  const int16_t part = FindWindow(event.where, &w);
  if (w != dialog.window) {
    SysBeep(1);  // the dialog is modal
    return false;
  }
  if (part == kInDrag) {
    DragWindow(w, event.where, ScreenLimits());
    return false;
  }
  if (part != kInContent) return false;
  // GlobalToLocal converts for the current port, and TrackButtonRect inverts in it, so the
  // dialog's port must be set before both.
  SetPort(dialog.window);
  Point local = event.where;
  GlobalToLocal(&local);
  // The lowest-numbered item under the pointer decides, and the search ends there even when that
  // item is disabled.
  for (int16_t number = 1; number <= dialog.itemCount; ++number) {
    DialogItemRecord& item = dialog.items[number - 1];
    if (!PtInRect(local, item.rect)) continue;
    // Edit items are handled before the enabled test, so that flag does not keep clicks from them.
    // They never end ModalDialog by a click.
    if (IsEdit(item)) {
      if (dialog.activeEdit != number) ActivateEdit(dialog, number);
      TextFieldClick(item.field, local, (event.modifiers & kShiftKey) != 0);
      return false;
    }
    if (!item.enabled) return false;
    // Other kinds hit at once on mouse-down. Static texts do too, as items are enabled by default,
    // so a caller should disable them or ignore their numbers. A check box's value is not changed
    // here: the caller sets it with SetDialogItemValue.
    if (item.kind == DialogItemKind::kButton || item.kind == DialogItemKind::kCheckBox) {
      if (!TrackButtonRect(item.rect)) return false;
    }
    *itemHit = number;
    return true;
  }
  return false;
}

bool KeyInDialog(DialogRef d, const EventRecord& event, int16_t* itemHit) {
  DialogRecord& dialog = gDialogs[d];
  const auto c = static_cast<uint8_t>(event.message & kCharCodeMask);
  const bool command = (event.modifiers & kCommandKey) != 0;
  int16_t hit = 0;
  if (c == 13 || c == 3) hit = dialog.defaultItem;
  if (c == 27 || (command && c == '.')) hit = dialog.cancelItem;
  // The default and cancel keys are taken before the active field sees them. With defaultItem 0,
  // Return goes on to the field instead.
  if (hit != 0) {
    FlashDialogItem(d, hit);
    *itemHit = hit;
    return true;
  }
  if (dialog.activeEdit == 0) return false;
  if (c == 9) {
    NextEdit(dialog);
    return false;
  }
  TextFieldEvent(dialog.items[dialog.activeEdit - 1].field, event);
  return false;
}

}  // namespace

DialogRef NewDialog(const DialogDefinition& definition) {
  if (definition.itemCount < 0 || definition.itemCount > kMaxDialogItems ||
      (definition.itemCount > 0 && definition.items == nullptr))
    return kNoDialog;
  DialogRef d = 0;
  while (d < kMaxDialogs && gDialogs[d].used) ++d;
  if (d == kMaxDialogs) return kNoDialog;
  WindowDefinition windowDefinition;
  windowDefinition.title = definition.title;
  windowDefinition.content = definition.content;
  const WindowRef w = NewWindow(windowDefinition);
  if (w == kNoWindow) return kNoDialog;
  // The slot is written only once the window exists, so a failed NewWindow leaves it free.
  DialogRecord& dialog = gDialogs[d];
  dialog = DialogRecord{};
  dialog.used = true;
  dialog.window = w;
  // Paired with the call in DisposeDialog, so each dialog made here must also be disposed of.
  HoldHighLevelEvents(true);
  dialog.itemCount = definition.itemCount;
  // A number outside the item list becomes 0, none: default item 5 of a 3-item dialog leaves
  // Return without a button. KeyInDialog can then use the numbers unchecked.
  auto inRange = [&](int16_t item) { return item >= 1 && item <= definition.itemCount ? item : int16_t{0}; };
  dialog.defaultItem = inRange(definition.defaultItem);
  dialog.cancelItem = inRange(definition.cancelItem);
  for (int16_t i = 0; i < definition.itemCount; ++i) {
    const DialogItemDefinition& source = definition.items[i];
    DialogItemRecord& item = dialog.items[i];
    item.kind = source.kind;
    item.rect = source.rect;
    item.text = source.text != nullptr ? source.text : "";
    item.enabled = source.enabled;
    if (!IsEdit(item)) continue;
    item.field = NewTextField(w, item.rect, kTextLeft);
    if (item.kind == DialogItemKind::kEditNumber) SetTextFieldFilter(item.field, NumberCharacter);
    SetTextFieldText(item.field, item.text);
    // The first edit item in the list starts out active.
    if (dialog.activeEdit == 0) ActivateEdit(dialog, static_cast<int16_t>(i + 1));
  }
  // Shown last, when all items and fields are in place for the first drawing.
  ShowWindow(w);
  return d;
}

// The fields go before the window they were made in, and the record is cleared after both, since
// the loop and DisposeWindow read it.
void DisposeDialog(DialogRef d) {
  DialogRecord* dialog = DialogOf(d);
  if (dialog == nullptr) return;
  for (int16_t i = 0; i < dialog->itemCount; ++i) DisposeTextField(dialog->items[i].field);
  DisposeWindow(dialog->window);
  *dialog = DialogRecord{};
  HoldHighLevelEvents(false);
}

WindowRef GetDialogWindow(DialogRef d) {
  const DialogRecord* dialog = DialogOf(d);
  return dialog != nullptr ? dialog->window : kNoWindow;
}

// One procedure serves all dialogs; a null one makes ModalDialog empty the other windows' updates.
void SetModalUpdateProc(BackgroundUpdateProc proc) { gBackgroundUpdate = proc; }

void DrawDialog(DialogRef d) {
  DialogRecord* dialog = DialogOf(d);
  if (dialog == nullptr) return;
  const WindowRef previous = GetPort();
  SetPort(dialog->window);
  // Set on each drawing because the buttons, check boxes and titles are measured and drawn in the
  // port's current font.
  TextFont(kHelveticaFont);
  TextSize(12);
  TextFace(0);
  EraseRect(GetPortBounds());
  for (int16_t number = 1; number <= dialog->itemCount; ++number) DrawItem(d, number);
  SetPort(previous);
}

void ModalDialog(DialogRef d, ModalFilterProc filter, int16_t* itemHit) {
  DialogRecord* dialog = DialogOf(d);
  // A bad reference or null pointer returns at once, without touching *itemHit.
  if (dialog == nullptr || itemHit == nullptr) return;
  *itemHit = 0;
  for (;;) {
    EventRecord event;
    // The short wait keeps the loop turning without input, so the active field's idle call and the
    // filter still run.
    const bool got = WaitNextEvent(event, 1);
    if (dialog->activeEdit != 0) TextFieldIdle(dialog->items[dialog->activeEdit - 1].field);
    const WindowRef previous = GetPort();
    if (filter != nullptr && filter(d, event, itemHit)) return;
    // A filter may switch ports, so the earlier one is restored before the event is handled.
    SetPort(previous);
    if (!got) continue;
    switch (event.what) {
      case kUpdateEvent: {
        const auto w = static_cast<WindowRef>(event.message);
        if (w == dialog->window) {
          // BeginUpdate and EndUpdate clear the window's pending update; without them the same
          // update event would keep coming back. The branch without a procedure does this with no
          // drawing, while a background procedure has to do it itself.
          BeginUpdate(w);
          DrawDialog(d);
          EndUpdate(w);
        } else if (gBackgroundUpdate != nullptr) {
          gBackgroundUpdate(w);
        } else {
          BeginUpdate(w);
          EndUpdate(w);
        }
        break;
      }
      case kMouseDown:
        if (ClickInDialog(d, event, itemHit)) return;
        break;
      case kKeyDown:
      case kAutoKey:
        if (KeyInDialog(d, event, itemHit)) return;
        break;
      default:
        break;
    }
  }
}

Rect GetDialogItemRect(DialogRef d, int16_t item) {
  const DialogItemRecord* record = ItemOf(d, item);
  return record != nullptr ? record->rect : Rect{};
}

void SetDialogUserItem(DialogRef d, int16_t item, UserItemProc proc) {
  if (DialogItemRecord* record = ItemOf(d, item)) record->proc = proc;
}

void SetDialogItemText(DialogRef d, int16_t item, std::string_view text) {
  DialogItemRecord* record = ItemOf(d, item);
  if (record == nullptr) return;
  if (IsEdit(*record)) {
    SetTextFieldText(record->field, text);
  } else {
    record->text = std::string(text);
    // Nothing is drawn here: the whole window is invalidated and the change appears with the next
    // update event.
    InvalWindow(GetDialogWindow(d));
  }
}

std::string GetDialogItemText(DialogRef d, int16_t item) {
  const DialogItemRecord* record = ItemOf(d, item);
  if (record == nullptr) return {};
  return IsEdit(*record) ? TextFieldText(record->field) : record->text;
}

void SetDialogItemValue(DialogRef d, int16_t item, int16_t value) {
  DialogItemRecord* record = ItemOf(d, item);
  // Other kinds are ignored. Any nonzero value is stored as 1.
  if (record == nullptr || record->kind != DialogItemKind::kCheckBox) return;
  record->value = value != 0 ? 1 : 0;
  InvalWindow(GetDialogWindow(d));
}

int16_t GetDialogItemValue(DialogRef d, int16_t item) {
  const DialogItemRecord* record = ItemOf(d, item);
  return record != nullptr ? record->value : 0;
}

TextFieldRef DialogItemField(DialogRef d, int16_t item) {
  const DialogItemRecord* record = ItemOf(d, item);
  return record != nullptr ? record->field : kNoTextField;
}

void FlashDialogItem(DialogRef d, int16_t item) {
  const DialogItemRecord* record = ItemOf(d, item);
  if (record == nullptr) return;
  const WindowRef previous = GetPort();
  SetPort(GetDialogWindow(d));
  // Inverting twice restores the pixels, so no redraw is needed. The wait between blocks the main
  // thread for about 0.13 seconds.
  InvertRect(record->rect);
  WaitUntilMicroseconds(Microseconds() + kFlashUs);
  InvertRect(record->rect);
  SetPort(previous);
}

bool TrackButtonRect(const Rect& r) {
  bool inverted = false;
  auto follow = [&] {
    Point p;
    GetMouse(&p);
    // Inverts only when the pointer crosses the edge, so `inverted` always matches what is on
    // screen.
    if (PtInRect(p, r) == inverted) return;
    InvertRect(r);
    inverted = !inverted;
  };
  follow();
  while (StillDown()) follow();
  // Looks once more after the release, since the pointer may have moved after the last check; this
  // final position decides the result. The rectangle is then put back to normal before returning.
  follow();
  if (inverted) InvertRect(r);
  return inverted;
}
