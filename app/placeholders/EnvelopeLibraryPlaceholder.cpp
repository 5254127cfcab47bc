// The Envelope pop-up's stand-in: it only notes its call.
#include "app/placeholders/EnvelopeLibraryPlaceholder.h"

#include <string>

#include "app/placeholders/PlaceholderCalls.h"

void EnvelopePopup(WindowNumber, int16_t pane, EnvelopeRecord**, int32_t*, int32_t*) {
  RecordPlaceholderCall("EnvelopePopup " + std::to_string(pane));
}
