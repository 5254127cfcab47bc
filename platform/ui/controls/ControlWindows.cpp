// The table of control windows, their controls' state, drawing, tracking and keys.
#include "platform/ui/controls/ControlWindows.h"

#include <algorithm>
#include <string>

#include "platform/ui/controls/ControlDrawing.h"
#include "platform/ui/controls/Dialogs.h"
#include "platform/ui/controls/Menus.h"
#include "platform/ui/drawing/Drawing.h"
#include "platform/ui/drawing/Ports.h"
#include "platform/ui/drawing/ProgramText.h"
#include "platform/ui/drawing/Text.h"
#include "platform/ui/windows/Windows.h"

namespace {

constexpr int kMaxControlWindows = 4;
constexpr int kMaxControls = 32;
// Pop-up buttons' menus take ids from here on, clear of the program's own menus.
constexpr int16_t kFirstControlMenu = 30000;

// The title is held as a string of its own, so drawing does not depend on the caller's pointer in
// the definition. A menu of 0 marks a control that is not a pop-up button.
struct ControlRecord {
  ControlDefinition definition;
  std::string title;
  int32_t value = 0;
  int32_t maximum = 0;
  bool enabled = true;
  int16_t menu = 0;
};

struct ControlWindowRecord {
  bool used = false;
  WindowRef window = kNoWindow;
  ControlCommandProc handler = nullptr;
  uint32_t defaultCommand = 0;
  uint32_t cancelCommand = 0;
  uint32_t closeCommand = 0;
  int16_t controlCount = 0;
  ControlRecord controls[kMaxControls];
};
ControlWindowRecord gControlWindows[kMaxControlWindows];
// Moves only upwards: an id is not handed out again after its menu is disposed.
int16_t gNextControlMenu = kFirstControlMenu;

ControlWindowRecord* RecordOf(WindowRef w) {
  if (w == kNoWindow) return nullptr;
  for (ControlWindowRecord& record : gControlWindows)
    if (record.used && record.window == w) return &record;
  return nullptr;
}

// Id 0 is refused because labels share it. When two controls have the same id, the first in the
// definition is found.
ControlRecord* ControlOf(WindowRef w, int16_t id) {
  ControlWindowRecord* record = RecordOf(w);
  if (record == nullptr || id == 0) return nullptr;
  for (int16_t i = 0; i < record->controlCount; ++i)
    if (record->controls[i].definition.id == id) return &record->controls[i];
  return nullptr;
}

// Draws on the current port, so the caller must have set it to the control's window.
void DrawControl(const ControlWindowRecord& record, const ControlRecord& control) {
  const Rect& r = control.definition.rect;
  switch (control.definition.kind) {
    case ControlKind::kLabel:
      TextBox(control.title, r, kTextLeft);
      break;
    case ControlKind::kPushButton:
      // Without the test for 0, a window with no default command would put the ring on each push
      // button that has no command.
      DrawPushButton(r, control.title,
                     record.defaultCommand != 0 && control.definition.command == record.defaultCommand,
                     control.enabled);
      break;
    case ControlKind::kCheckBox:
      DrawCheckBox(r, control.title, control.value != 0, control.enabled);
      break;
    case ControlKind::kPopUpButton: {
      // The value can lie outside the menu: it starts at 0, and the maximum is set separately from
      // the items. The button then shows an empty text.
      const bool hasItem = control.value >= 1 && control.value <= CountMenuItems(control.menu);
      DrawPopUpButton(r, hasItem ? ProgramTextToUtf8(GetMenuItemText(control.menu, static_cast<int16_t>(control.value))) : "",
                      control.enabled);
      break;
    }
  }
}

// Draws one control now when its window is shown.
void Redraw(WindowRef w, const ControlRecord& control) {
  ControlWindowRecord* record = RecordOf(w);
  // A hidden window needs no drawing here: the record already holds the new state, and
  // DrawControlWindow reads it later.
  if (record == nullptr || !IsWindowVisible(w)) return;
  const WindowRef previous = GetPort();
  SetPort(w);
  DrawControl(*record, control);
  SetPort(previous);
}

// Command 0 means "none" and never reaches the handler. The handler's answer is dropped.
void Send(const ControlWindowRecord& record, uint32_t command) {
  if (command != 0) record.handler(command);
}

}  // namespace

WindowRef NewControlWindow(const ControlWindowDefinition& definition) {
  // The definition and the table are checked before NewWindow, so a refusal at this stage leaves
  // no window behind.
  if (definition.controlCount < 0 || definition.controlCount > kMaxControls || definition.handler == nullptr ||
      (definition.controlCount > 0 && definition.controls == nullptr))
    return kNoWindow;
  ControlWindowRecord* record = nullptr;
  for (ControlWindowRecord& r : gControlWindows)
    if (!r.used) {
      record = &r;
      break;
    }
  if (record == nullptr) return kNoWindow;
  WindowDefinition window;
  window.title = definition.title;
  window.content = definition.content;
  const WindowRef w = NewWindow(window);
  if (w == kNoWindow) return kNoWindow;
  *record = ControlWindowRecord{};
  record->used = true;
  record->window = w;
  record->handler = definition.handler;
  record->defaultCommand = definition.defaultCommand;
  record->cancelCommand = definition.cancelCommand;
  record->closeCommand = definition.closeCommand;
  record->controlCount = definition.controlCount;
  for (int16_t i = 0; i < definition.controlCount; ++i) {
    ControlRecord& control = record->controls[i];
    control.definition = definition.controls[i];
    control.title = definition.controls[i].title != nullptr ? definition.controls[i].title : "";
    if (control.definition.kind != ControlKind::kPopUpButton) continue;
    while (!NewMenu(gNextControlMenu, "")) ++gNextControlMenu;
    // The loop above steps over ids that NewMenu refuses, so this is the id it just accepted. It
    // goes in as a hierarchical menu, which keeps it available to PopUpMenuSelect but off the menu
    // bar.
    control.menu = gNextControlMenu++;
    InsertMenu(control.menu, kHierarchicalMenu);
  }
  return w;
}

// The record is cleared last because the menu ids and the count are read from it. From then on the
// window is unknown to the functions here, and the slot is free for another one.
void DisposeControlWindow(WindowRef w) {
  ControlWindowRecord* record = RecordOf(w);
  if (record == nullptr) return;
  for (int16_t i = 0; i < record->controlCount; ++i)
    if (record->controls[i].menu != 0) DisposeMenu(record->controls[i].menu);
  DisposeWindow(w);
  *record = ControlWindowRecord{};
}

bool IsControlWindow(WindowRef w) { return RecordOf(w) != nullptr; }

int32_t GetControlValue(WindowRef w, int16_t id) {
  const ControlRecord* control = ControlOf(w, id);
  return control != nullptr ? control->value : 0;
}

void SetControlValue(WindowRef w, int16_t id, int32_t value) {
  ControlRecord* control = ControlOf(w, id);
  if (control == nullptr) return;
  // The inner max keeps the upper bound from falling below 0, which std::clamp requires. With
  // maximum 5, a value of 9 becomes 5 and -1 becomes 0. A new control has maximum 0, so set the
  // maximum before the value.
  control->value = std::clamp(value, 0, std::max(control->maximum, 0));
  Redraw(w, *control);
}

int32_t GetControlMaximum(WindowRef w, int16_t id) {
  const ControlRecord* control = ControlOf(w, id);
  return control != nullptr ? control->maximum : 0;
}

void SetControlMaximum(WindowRef w, int16_t id, int32_t maximum) {
  ControlRecord* control = ControlOf(w, id);
  if (control == nullptr) return;
  control->maximum = std::max(maximum, 0);
  // Lowering the maximum pulls the value down with it: 7 becomes 4 when the maximum drops to 4.
  // Raising it again does not bring the 7 back.
  control->value = std::min(control->value, control->maximum);
  Redraw(w, *control);
}

void SetControlEnabled(WindowRef w, int16_t id, bool enabled) {
  ControlRecord* control = ControlOf(w, id);
  // An unchanged state returns early, so repeated calls cause no redraw.
  if (control == nullptr || control->enabled == enabled) return;
  control->enabled = enabled;
  Redraw(w, *control);
}

bool IsControlEnabled(WindowRef w, int16_t id) {
  const ControlRecord* control = ControlOf(w, id);
  return control != nullptr && control->enabled;
}

int16_t ControlPopUpMenu(WindowRef w, int16_t id) {
  const ControlRecord* control = ControlOf(w, id);
  return control != nullptr ? control->menu : 0;
}

Rect ControlRect(WindowRef w, int16_t id) {
  const ControlRecord* control = ControlOf(w, id);
  return control != nullptr ? control->definition.rect : Rect{};
}

void DrawControlWindow(WindowRef w) {
  const ControlWindowRecord* record = RecordOf(w);
  if (record == nullptr) return;
  const WindowRef previous = GetPort();
  SetPort(w);
  EraseRect(GetPortBounds());
  // Controls are drawn in definition order, so a later one covers an earlier one where they
  // overlap.
  for (int16_t i = 0; i < record->controlCount; ++i) DrawControl(*record, record->controls[i]);
  SetPort(previous);
}

void ClickInControlWindow(WindowRef w, Point global) {
  ControlWindowRecord* record = RecordOf(w);
  if (record == nullptr) return;
  const WindowRef previous = GetPort();
  SetPort(w);
  Point local = global;
  GlobalToLocal(&local);
  ControlRecord* hit = nullptr;
  // The first enabled control under the pointer wins. Labels and disabled controls are passed
  // over, so a click on one can reach another control at the same place.
  for (int16_t i = 0; i < record->controlCount && hit == nullptr; ++i) {
    ControlRecord& control = record->controls[i];
    if (control.definition.kind != ControlKind::kLabel && control.enabled && PtInRect(local, control.definition.rect))
      hit = &control;
  }
  if (hit == nullptr) {
    SetPort(previous);
    return;
  }
  const Rect r = hit->definition.rect;
  bool acted = false;
  switch (hit->definition.kind) {
    case ControlKind::kPushButton:
      acted = TrackButtonRect(r);
      break;
    case ControlKind::kCheckBox:
      acted = TrackButtonRect(r);
      // The new value passes through the clamp in SetControlValue, so a check box needs a maximum
      // of 1 before it can be checked.
      if (acted) SetControlValue(w, hit->definition.id, hit->value != 0 ? 0 : 1);
      break;
    case ControlKind::kPopUpButton: {
      // Point takes v before h, hence top before left. The menu call wants global coordinates,
      // while the rectangle is in window coordinates.
      Point topLeft{r.top, r.left};
      LocalToGlobal(&topLeft);
      const int32_t choice = PopUpMenuSelect(hit->menu, topLeft.v, topLeft.h, static_cast<int16_t>(hit->value));
      // The menu id is in the high word and the item in the low word: 1966211075 is menu 30002,
      // item 3. The choice counts only when the id is this control's menu and the item is at least
      // 1.
      const int16_t item = static_cast<int16_t>(choice & 0xFFFF);
      acted = choice >> 16 == hit->menu && item >= 1;
      if (acted) SetControlValue(w, hit->definition.id, item);
      break;
    }
    case ControlKind::kLabel:
      break;
  }
  // The port is put back first and the command sent last. The handler thus reads the new value
  // through GetControlValue, and may dispose of the window, as nothing here uses the record after
  // the call.
  SetPort(previous);
  if (acted) Send(*record, hit->definition.command);
}

bool ControlWindowKey(WindowRef w, const EventRecord& event) {
  const ControlWindowRecord* record = RecordOf(w);
  if (record == nullptr) return false;
  const auto c = static_cast<uint8_t>(event.message & kCharCodeMask);
  const bool command = (event.modifiers & kCommandKey) != 0;
  uint32_t sent = 0;
  if (c == 13 || c == 3) sent = record->defaultCommand;
  if (c == 27 || (command && c == '.')) sent = record->cancelCommand;
  // A key whose command is 0 is reported as not taken, leaving it to the caller. Otherwise the
  // answer is true whatever the handler returns.
  if (sent == 0) return false;
  Send(*record, sent);
  return true;
}

// Sends the command and nothing more: the window stays until the handler hides or disposes of it.
void CloseControlWindow(WindowRef w) {
  const ControlWindowRecord* record = RecordOf(w);
  if (record != nullptr) Send(*record, record->closeCommand);
}
