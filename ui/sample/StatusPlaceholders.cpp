// The Status window's stand-ins; each records its call.
#include "ui/sample/StatusPlaceholders.h"

#include <string>

#include "app/placeholders/PlaceholderCalls.h"

int32_t gMouseControlSustain = 0;
int32_t gMouseControlSostenuto = 0;

void InvalidateMouseControlPane(int16_t pane) {
  RecordPlaceholderCall("InvalidateMouseControlPane " + std::to_string(pane));
}
void SaturateShownZone() { RecordPlaceholderCall("SaturateShownZone"); }
