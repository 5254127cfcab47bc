// ReleaseVoice: the start of a voice's release from the level it has reached.
#include "engine/voices/ReleaseVoice.h"

#include "data/records/EnvelopeDefaults.h"
#include "data/records/EnvelopeRecord.h"

namespace {

// Buffers a release setting lasts; a setting outside 0..99 is held to that range and an
// empty table entry counts as one buffer.
float ReleaseBuffersOf(const EnvelopeRecord* envelope) noexcept {
  const EnvelopeRecord& used = envelope ? *envelope : gOnOffEnvelope;
  int32_t r = used.release;
  if (r < 0) r = 0;
  if (r > kEnvelopeTimeEntries - 1) r = kEnvelopeTimeEntries - 1;
  const int32_t entry = gEnvelopeTimeTable[kEnvelopeTimeEntries - 1 - r];
  return static_cast<float>(entry < 1 ? 1 : entry);
}

void ReleaseSweep(EnvelopeRunner& runner) noexcept {
  runner.Stage = kStageRelease;
  runner.Count = 0;
  runner.ReleaseStep = -runner.Level / ReleaseBuffersOf(runner.Envelope);
}

}  // namespace

int32_t ReleaseVoice(Voice& voice) noexcept {
  AmpEnvelopeRunner& amp = voice.AmpEnvelope;
  if (voice.ZoneCopy.type == kZoneRec && voice.FadeOut == 0) {
    amp.Stage = kStageRelease;
    voice.FadeOut = 1;
    return 1;
  }
  if (amp.Stage == kStageRelease || amp.Stage == kStageDone) return 0;
  amp.Stage = kStageRelease;
  amp.Count = 0;
  amp.ReleaseStep = -voice.AmpLevel / ReleaseBuffersOf(amp.Envelope);
  if (voice.ZoneCopy.filterType != 0) {
    ReleaseSweep(voice.FreqEnvelope);
    ReleaseSweep(voice.QEnvelope);
  }
  return 1;
}
