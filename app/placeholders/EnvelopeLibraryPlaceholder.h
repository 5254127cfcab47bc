// Stand-ins for what the Envelope Library will do for the Zone editor and the Envelope editor:
// whether a Play zone uses an Envelope, its list rows, and a new Envelope. Tests script the
// answer and read the rows and recorded calls.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "data/libraries/Libraries.h"

// Main thread: the answer IsEnvelopeUsed gives for every Envelope.
extern bool gPlaceholderEnvelopeUsed;
// Main thread: the last text written into each row of the list (Mac Roman).
extern std::string gPlaceholderEnvelopeRows[kMaxEnvelopes];

// Main thread: whether a Play zone uses the Envelope at 0-based `envelope`.
bool IsEnvelopeUsed(int32_t envelope);
// Main thread: rewrites the list row of the Envelope at 0-based `envelope` (Mac Roman); a row
// outside the list is only recorded.
void SetEnvelopeLibraryRow(int32_t envelope, std::string_view row);
// Main thread: the data part of the Envelope Library's New: a new Envelope appended (in one
// hold of gEngineLock) with its Envelopes menu item, and gEditedEnvelope naming it. With the
// library full, alert 27 and false; false too when memory ran out.
bool EnvelopeLibraryNew();
