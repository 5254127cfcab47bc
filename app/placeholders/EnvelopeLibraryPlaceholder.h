// Stand-ins for what the Envelope Library window will answer and hold: whether an Envelope is
// in use and the texts of its list rows. Tests script the answer and read the rows. Main thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "data/libraries/Libraries.h"

// The answer IsEnvelopeUsed gives for every Envelope.
extern bool gPlaceholderEnvelopeUsed;
// The last text written into each row of the list (Mac Roman).
extern std::string gPlaceholderEnvelopeRows[kMaxEnvelopes];

// Whether Envelope `number` (1-based) is used by a zone; records its call.
bool IsEnvelopeUsed(int32_t number);
// Rewrites a row of the Envelope Library's list; a row outside the list does nothing.
void SetEnvelopeLibraryRow(int32_t row, std::string_view text);
