// Standard alerts on the dialog model: a note, caution or stop icon, a title, a text and one to
// three buttons, the first on the right and the default.
#pragma once

#include <cstdint>

#include "platform/ui/controls/Dialogs.h"

enum class AlertKind : uint8_t { kNote, kCaution, kStop };

// Texts are UTF-8. Buttons are items 1 to 3 in order; a null label ends the list (a null first
// label shows "OK"). Items 4 and 5 are the title and the text, item 6 the icon.
struct AlertDefinition {
  AlertKind kind = AlertKind::kNote;
  const char* title = "";
  const char* text = "";
  const char* buttons[3] = {nullptr, nullptr, nullptr};
  int16_t defaultItem = 1;
  int16_t cancelItem = 0;  // 0: Esc and Command-"." do nothing
  ModalFilterProc filter = nullptr;
  // Other windows' updates stay pending while the alert is up (no busy loop over them).
  bool holdOtherUpdates = false;
};

// Shows the alert centred in the upper part of the desktop, grown to hold the wrapped title
// and text, and returns the button hit, or the item a filter answered even when the alert
// has no such button (main thread).
int16_t RunStandardAlert(const AlertDefinition& alert);
