// InitEnvelopeLibrary.
#include "engine/EnvelopeLibrary.h"

#include "data/records/EnvelopeDefaults.h"
#include "engine/EnvelopeTiming.h"

// Fills the envelope time table first, then installs the on/off envelope.
void InitEnvelopeLibrary() noexcept {
  FillEnvelopeTimeTable(64);
  InstallOnOffEnvelope();
}
