// Stand-in for what the Envelope editor will do for the Zone editor: choosing an Envelope for
// a slot. Tests read its recorded calls.
#pragma once

#include <cstdint>

#include "app/windows/WindowRegistry.h"

struct EnvelopeRecord;

// Main thread: the Envelope pop-up of a slot (record, 1-based number, index); the stand-in
// notes the call and leaves the slot as it is.
void EnvelopePopup(WindowNumber window, int16_t pane, EnvelopeRecord** record, int32_t* number,
                   int32_t* index);
