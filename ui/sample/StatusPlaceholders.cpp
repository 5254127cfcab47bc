// The Status window's stand-ins; each records its call.
#include "ui/sample/StatusPlaceholders.h"

#include "app/placeholders/PlaceholderCalls.h"

void SaturateShownZone() { RecordPlaceholderCall("SaturateShownZone"); }
