// InitEnvelopeLibrary.
#include "engine/render/EnvelopeLibrary.h"

#include "data/records/EnvelopeDefaults.h"
#include "engine/render/EnvelopeTiming.h"

// Fills the time table for 64-frame buffers, then installs the built-in Envelope.
void InitEnvelopeLibrary() noexcept {
  FillEnvelopeTimeTable(64);
  InstallOnOffEnvelope();
}
