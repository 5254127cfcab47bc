// A single-line text field in a rectangle of a window: caret and selection, typing through a
// character filter and a length limit, the clipboard, and commit on Return, Enter, Tab or a click outside.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ui/events/Events.h"
#include "platform/ui/UiTypes.h"

using TextFieldRef = int16_t;
constexpr TextFieldRef kNoTextField = -1;

// A character the field may take (program text, Mac Roman); false refuses it.
using TextFieldFilter = bool (*)(uint8_t c);

// The field's text is program text (Mac Roman); an invalid field is ignored (main thread; so is
// every function below). Justification: kTextLeft or kTextCentre of Text.h.
TextFieldRef NewTextField(WindowRef w, const Rect& box, int16_t justification);
void DisposeTextField(TextFieldRef f);

// Sets the text and selects all of it; text beyond the limit is refused whole (false, no beep).
bool SetTextFieldText(TextFieldRef f, std::string_view text);
std::string TextFieldText(TextFieldRef f);

// At most `maxLength` characters (0: no limit) and only what the filter takes (null: any).
void SetTextFieldLimit(TextFieldRef f, int16_t maxLength);
void SetTextFieldFilter(TextFieldRef f, TextFieldFilter filter);

void SetTextFieldSelection(TextFieldRef f, int16_t start, int16_t end);
void TextFieldSelection(TextFieldRef f, int16_t* start, int16_t* end);
void TextFieldSelectAll(TextFieldRef f);

// A mouse-down at a local point: places the caret there (or, with `extend`, moves the selection's
// far end there) and follows the mouse while the button is held.
void TextFieldClick(TextFieldRef f, Point local, bool extend);
// A typed character: Backspace (8) and forward delete (127) delete, arrows 28 and 29 move the
// caret, other characters replace the selection. Refused characters (filter, limit) beep and
// return false.
bool TextFieldKey(TextFieldRef f, uint8_t c);

void TextFieldCut(TextFieldRef f);
void TextFieldCopy(TextFieldRef f);
// Pastes the clipboard's text; text the filter refuses, or that would pass the limit, is refused
// whole with a beep.
bool TextFieldPaste(TextFieldRef f);

void ActivateTextField(TextFieldRef f, bool active);
void DrawTextField(TextFieldRef f);
// Blinks the caret on its ticks.
void TextFieldIdle(TextFieldRef f);

enum class TextFieldOutcome : uint8_t {
  kIgnored,    // not the field's event
  kHandled,    // the field took it
  kCommitted,  // Return, Enter, Tab or a click outside: editing ends with the field's text
};
// Offers an event to an active field: keys type (Command-X, C, V, A act on the clipboard and the
// selection), a mouse-down in the field's window inside the box clicks; a mouse-down outside
// commits, and that click is put back at the front of the queue for the program to handle.
TextFieldOutcome TextFieldEvent(TextFieldRef f, const EventRecord& event);
