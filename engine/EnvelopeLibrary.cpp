// InitEnvelopeLibrary.
#include "engine/EnvelopeLibrary.h"

#include "data/EnvelopeDefaults.h"
#include "engine/EnvelopeTiming.h"

void InitEnvelopeLibrary() noexcept {
  FillEnvelopeTimeTable(64);
  InstallOnOffEnvelope();
}
