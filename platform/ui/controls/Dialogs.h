// The program's own modal dialogs, drawn into a window's port and run on the program's loop:
// numbered items in rectangles, a filter, default and cancel keys, buttons tracked as rectangles.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ui/events/Events.h"
#include "platform/ui/controls/TextField.h"
#include "platform/ui/UiTypes.h"

enum class DialogItemKind : uint8_t {
  kButton,
  kCheckBox,
  kStaticText,
  kEditText,    // program text
  kEditNumber,  // digits and a leading minus
  kUserItem,    // drawn by its procedure
};

// Rectangles are in the dialog's local coordinates; texts of buttons, check boxes and static
// texts are UTF-8, those of edit items program text.
struct DialogItemDefinition {
  DialogItemKind kind = DialogItemKind::kStaticText;
  Rect rect;
  const char* text = "";
  bool enabled = true;
};

struct DialogDefinition {
  const char* title = "";
  Rect content;  // global
  const DialogItemDefinition* items = nullptr;
  int16_t itemCount = 0;
  int16_t defaultItem = 1;  // Return and Enter; 0 for none
  int16_t cancelItem = 0;   // Esc and Command-"."; 0 for none
};

using DialogRef = int16_t;
constexpr DialogRef kNoDialog = -1;

using UserItemProc = void (*)(DialogRef d, int16_t item);
// Sees every event (null events included) before the dialog does; true ends ModalDialog with
// *itemHit.
using ModalFilterProc = bool (*)(DialogRef d, EventRecord& event, int16_t* itemHit);
// Draws one of the program's other windows for an update event that comes while a dialog is up.
using BackgroundUpdateProc = void (*)(WindowRef w);

// Main thread, every function below. Makes the dialog's window in front and shown; kNoDialog
// when the table is full or the definition is bad (more than 64 items, or a null item list).
DialogRef NewDialog(const DialogDefinition& definition);
void DisposeDialog(DialogRef d);
WindowRef GetDialogWindow(DialogRef d);

// Runs until an item is hit: an enabled button or check box released inside (TrackButtonRect),
// another enabled item clicked, Return or Enter (the default item) or Esc or Command-"." (the
// cancel item), each key flashing its button, or the filter answering. Edit items take clicks
// and keys, Tab moves to the next one. Update events of other windows go to the background
// procedure (or are emptied when there is none).
void ModalDialog(DialogRef d, ModalFilterProc filter, int16_t* itemHit);

void SetModalUpdateProc(BackgroundUpdateProc proc);
void DrawDialog(DialogRef d);

Rect GetDialogItemRect(DialogRef d, int16_t item);
void SetDialogUserItem(DialogRef d, int16_t item, UserItemProc proc);
void SetDialogItemText(DialogRef d, int16_t item, std::string_view text);
std::string GetDialogItemText(DialogRef d, int16_t item);
// Check boxes: 0 or 1.
void SetDialogItemValue(DialogRef d, int16_t item, int16_t value);
int16_t GetDialogItemValue(DialogRef d, int16_t item);
// The text field of an edit item, kNoTextField for other items.
TextFieldRef DialogItemField(DialogRef d, int16_t item);
// Inverts an item's rectangle for a moment, as a key that hits a button does.
void FlashDialogItem(DialogRef d, int16_t item);

// Follows the mouse while the button is held, inverting the rectangle (local coordinates of the
// current port) while the pointer is inside; true when it is released inside.
bool TrackButtonRect(const Rect& r);
