// Windows of standard controls: labels, push buttons, pop-up buttons and check boxes laid out by
// a definition, each found by its id, drawn by code and tracked on click; a control that acts
// sends its command to the window's handler. Unlike a dialog, such a window is modeless: it
// stays up while the program's loop runs, and its handler decides when it hides.
#pragma once

#include <cstdint>

#include "platform/ui/events/Events.h"
#include "platform/ui/UiTypes.h"

enum class ControlKind : uint8_t {
  kLabel,        // text only, never hit
  kPushButton,   // acts when released inside
  kPopUpButton,  // value: the chosen item (1-based) of its own menu
  kCheckBox,     // value 0 or 1, toggled when released inside
};

struct ControlDefinition {
  ControlKind kind = ControlKind::kLabel;
  int16_t id = 0;          // what the program finds it by; 0 for a label
  uint32_t command = 0;    // sent to the handler when it acts; 0 for none
  Rect rect;               // window coordinates
  const char* title = "";  // UTF-8: a label's text, a button's or check box's title
};

// A command of one of the window's controls, or one of its three keys' commands; the answer
// is the handler's own (0 when handled).
using ControlCommandProc = int32_t (*)(uint32_t command);
// What a handler answers for a command it does not know.
constexpr int32_t kEventNotHandled = -9874;

struct ControlWindowDefinition {
  const char* title = "";
  Rect content;  // global coordinates
  const ControlDefinition* controls = nullptr;
  int16_t controlCount = 0;
  ControlCommandProc handler = nullptr;
  uint32_t defaultCommand = 0;  // Return and Enter; its push button gets the default ring
  uint32_t cancelCommand = 0;   // Esc and Command-"."
  uint32_t closeCommand = 0;    // the close box and File Close
};

// Main thread, every function below. Makes the hidden window with its controls (values 0,
// maxima 0, enabled, each pop-up button with an empty menu of its own); kNoWindow when the
// table is full or the definition is bad (more than 32 controls, a null handler).
WindowRef NewControlWindow(const ControlWindowDefinition& definition);
void DisposeControlWindow(WindowRef w);
bool IsControlWindow(WindowRef w);

// A control's value and maximum; a value is kept within 0..maximum. Unknown windows and ids
// read 0 and are ignored. A change redraws the control.
int32_t GetControlValue(WindowRef w, int16_t id);
void SetControlValue(WindowRef w, int16_t id, int32_t value);
int32_t GetControlMaximum(WindowRef w, int16_t id);
void SetControlMaximum(WindowRef w, int16_t id, int32_t maximum);
// A disabled control is drawn grey and not hit.
void SetControlEnabled(WindowRef w, int16_t id, bool enabled);
bool IsControlEnabled(WindowRef w, int16_t id);
// The menu id of a pop-up button's items, 0 for any other control: its items are set with
// Menus.h (AppendMenuItemText takes names literally; disabled items cannot be chosen).
int16_t ControlPopUpMenu(WindowRef w, int16_t id);
// The control's rectangle in window coordinates; empty for an unknown id.
Rect ControlRect(WindowRef w, int16_t id);

// Draws every control (an update event of the window).
void DrawControlWindow(WindowRef w);
// A mouse-down in the window's content: a push button or check box is tracked and acts when
// released inside; a pop-up button opens its menu with the current item under the pointer and
// acts when an item is chosen, which becomes its value.
void ClickInControlWindow(WindowRef w, Point global);
// A key-down while the window is in front: true when it was one of the window's keys.
bool ControlWindowKey(WindowRef w, const EventRecord& event);
// The close box released inside, or File Close: the close command goes to the handler.
void CloseControlWindow(WindowRef w);
