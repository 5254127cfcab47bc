// Derivation of an Envelope's steps, new Envelopes and the built-in "On Off".
#include "data/records/EnvelopeDefaults.h"

#include <algorithm>
#include <cstdio>

#include "data/hooks/DataUiHooks.h"
#include "data/libraries/Libraries.h"
#include "data/codecs/MacRoman.h"
#include "data/records/Random.h"
#include "platform/realtime/EngineLock.h"

int32_t gEnvelopeTimeTable[kEnvelopeTimeEntries];
EnvelopeRecord gOnOffEnvelope;

namespace {

// The smallest decay or release step: a stage that would not move still falls a little, so a
// release always ends.
constexpr float kLeastFall = -0.00001f;

// Buffers of a setting 0..99; an empty entry still lasts one buffer. Settings are kept in range
// by the decoder and the editor; the clamp only keeps the table index inside the table.
int32_t SegmentBuffers(int32_t setting) {
  const int32_t s = std::clamp(setting, 0, kEnvelopeTimeEntries - 1);
  const int32_t entry = gEnvelopeTimeTable[kEnvelopeTimeEntries - 1 - s];
  return entry < 1 ? 1 : entry;
}

}  // namespace

void ComputeEnvelopeRates(EnvelopeRecord& envelope) {
  const int32_t attack = SegmentBuffers(envelope.attack);
  const int32_t decay = SegmentBuffers(envelope.decay);
  const int32_t release = SegmentBuffers(envelope.release);
  const float sustain = static_cast<float>(envelope.sustain) / 100.0f;

  float decayStep = -(1.0f - sustain) / static_cast<float>(decay);
  float releaseStep = -(0.00001f + sustain) / static_cast<float>(release);
  if (decayStep == 0.0f) decayStep = kLeastFall;
  if (releaseStep == 0.0f) releaseStep = kLeastFall;

  envelope.sustainLevel = sustain;
  envelope.steps[0] = 1.0f / static_cast<float>(attack);
  envelope.steps[1] = decayStep;
  envelope.steps[2] = releaseStep;
  envelope.durations[0] = attack;
  envelope.durations[1] = decay;
  envelope.durations[2] = release;
}

void ComputeAllEnvelopes() noexcept {
  const int32_t count = gEnvelopeCount < kMaxEnvelopes ? gEnvelopeCount : kMaxEnvelopes;
  const EngineLockHold hold;
  for (int32_t i = 0; i < count; ++i) {
    if (gEnvelopes[i]) ComputeEnvelopeRates(*gEnvelopes[i]);
  }
}

void InitNewEnvelope(EnvelopeRecord& envelope, int number) {
  envelope = EnvelopeRecord{};
  char name[32];
  std::snprintf(name, sizeof name, "Envelope %d", number);
  SetField(envelope.name, name);
  envelope.attack = Random() & 0x63;
  envelope.decay = Random() & 0x63;
  envelope.release = Random() & 0x63;
  envelope.sustain = Random() & 0x64;
  ComputeEnvelopeRates(envelope);
}

void InstallOnOffEnvelope() {
  gOnOffEnvelope = EnvelopeRecord{};
  SetField(gOnOffEnvelope.name, "On Off");
  gOnOffEnvelope.sustain = 100;
  ComputeEnvelopeRates(gOnOffEnvelope);
  gEnvelopes[0] = &gOnOffEnvelope;
  gEnvelopeCount = 1;
  AppendLibraryMenuItem(LibraryMenu::Envelopes, BoundedField(gOnOffEnvelope.name));
}
