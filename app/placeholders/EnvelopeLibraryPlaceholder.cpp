// The Envelope editor's and Envelope Library's stand-ins: a scripted answer, recorded rows and
// a pop-up that only notes its call.
#include "app/placeholders/EnvelopeLibraryPlaceholder.h"

#include "app/placeholders/PlaceholderCalls.h"

bool gPlaceholderEnvelopeUsed = false;
std::string gPlaceholderEnvelopeRows[kMaxEnvelopes];

bool IsEnvelopeUsed(int32_t) { return gPlaceholderEnvelopeUsed; }

void SetEnvelopeLibraryRow(int32_t envelope, std::string_view row) {
  RecordPlaceholderCall("SetEnvelopeLibraryRow " + std::to_string(envelope) + " " + std::string(row));
  if (envelope >= 0 && envelope < kMaxEnvelopes) gPlaceholderEnvelopeRows[envelope] = row;
}

void EnvelopePopup(WindowNumber, int16_t pane, EnvelopeRecord**, int32_t*, int32_t*) {
  RecordPlaceholderCall("EnvelopePopup " + std::to_string(pane));
}
