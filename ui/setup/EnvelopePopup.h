// EnvelopePopup: the Envelope choice of a zone's envelope pane through the Envelopes menu.
#pragma once

#include <cstdint>

#include "app/windows/WindowRegistry.h"

struct EnvelopeRecord;

// Main thread, from a pane click: pops the Envelopes menu up under the pointer with the slot's
// Envelope under it. "New Envelope..." makes an Envelope and gives it to the slot (nothing on a
// full library), "Edit Envelope..." shows the slot's Envelope in the Envelope editor and keeps
// the slot, and an Envelope gives the slot that Envelope. The slot (record, 1-based number and
// index) is written in one hold of gEngineLock; `pane` of `window` shows the chosen name and
// the Envelope Library's rows mark the Envelopes in use. The caller takes its undo snapshot.
void EnvelopePopup(WindowNumber window, int16_t pane, EnvelopeRecord** record, int32_t* number,
                   int32_t* index);
