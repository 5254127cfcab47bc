// The Envelope Library stand-ins.
#include "app/placeholders/EnvelopeLibraryPlaceholder.h"

#include "app/placeholders/PlaceholderCalls.h"

bool gPlaceholderEnvelopeUsed = false;
std::string gPlaceholderEnvelopeRows[kMaxEnvelopes];

bool IsEnvelopeUsed(int32_t number) {
  RecordPlaceholderCall("IsEnvelopeUsed " + std::to_string(number));
  return gPlaceholderEnvelopeUsed;
}

void SetEnvelopeLibraryRow(int32_t row, std::string_view text) {
  if (row >= 0 && row < kMaxEnvelopes) gPlaceholderEnvelopeRows[row] = text;
}
