// The name field: the type-in of a record name with the name rules.
#include "app/fields/NameField.h"

#include <cstring>

#include "app/fields/NumberField.h"
#include "app/fields/TypeInLoop.h"
#include "data/setup/SetupChanged.h"
#include "platform/ui/drawing/Ports.h"

// Runs the shared type-in on the caller's buffer and writes the committed text back into it.
char* gNameFieldBuffer = nullptr;
int16_t gNameFieldLimit = 0;

void EditNamePane(WindowNumber window, int16_t pane) {
  FieldSpot spot;
  if (gNameFieldBuffer == nullptr || !PaneSpot(window, pane, &spot)) return;
  spot.face = 0;
  const WindowRef previous = GetPort();
  const NameRules rules{gNameFieldLimit};
  const TypeInResult typed =
      RunTypeIn(spot, gNameFieldBuffer, kChoicePaneColumns, &rules, false);
  // RunTypeIn has already cut the text to the limit: with 31, at most 31 bytes and the NUL are
  // stored.
  std::memcpy(gNameFieldBuffer, typed.text.data(), typed.text.size());
  gNameFieldBuffer[typed.text.size()] = '\0';
  DrawFieldText(spot, gNameFieldBuffer);
  // Set even when the name is unchanged.
  gSetupChanged = 1;
  SetPort(previous);
}
