// Stand-ins for what the Envelope editor and the Envelope Library will do for the Zone editor
// and the Envelope editor: choosing an Envelope for a slot, whether a Play zone uses an
// Envelope, and its list rows. Tests script the answer and read the rows and recorded calls.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "app/windows/WindowRegistry.h"
#include "data/libraries/Libraries.h"

struct EnvelopeRecord;

// Main thread: the answer IsEnvelopeUsed gives for every Envelope.
extern bool gPlaceholderEnvelopeUsed;
// Main thread: the last text written into each row of the list (Mac Roman).
extern std::string gPlaceholderEnvelopeRows[kMaxEnvelopes];

// Main thread: whether a Play zone uses the Envelope at 0-based `envelope`.
bool IsEnvelopeUsed(int32_t envelope);
// Main thread: rewrites the list row of the Envelope at 0-based `envelope` (Mac Roman); a row
// outside the list is only recorded.
void SetEnvelopeLibraryRow(int32_t envelope, std::string_view row);
// Main thread: the Envelope pop-up of a slot (record, 1-based number, index); the stand-in
// notes the call and leaves the slot as it is.
void EnvelopePopup(WindowNumber window, int16_t pane, EnvelopeRecord** record, int32_t* number,
                   int32_t* index);
