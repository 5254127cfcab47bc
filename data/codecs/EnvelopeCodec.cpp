// Field-by-field conversion of an Envelope to and from its big-endian file image.
#include "data/codecs/EnvelopeCodec.h"

#include <cmath>

#include "data/codecs/ByteCodec.h"
#include "data/records/EnvelopeDefaults.h"

// Moves an Envelope between memory and an image in which four integer settings are followed by
// values derived from them. Decoding clamps the settings first, takes the derived values as
// stored, and then decides once whether to compute them again. That decision reads the clamp
// count, so the settings must be read before it.
void EncodeEnvelopeRecord(const EnvelopeRecord& envelope,
                          std::span<uint8_t, kEnvelopeRecordSize> out) {
  ByteWriter w(out);
  w.Bytes(0, envelope.name, sizeof envelope.name);
  w.I32(16, envelope.attack);
  w.I32(20, envelope.decay);
  w.I32(24, envelope.sustain);
  w.I32(28, envelope.release);
  for (int i = 0; i < 3; ++i) w.F32(32 + 4 * i, envelope.steps[i]);
  for (int i = 0; i < 3; ++i) w.I32(44 + 4 * i, envelope.durations[i]);
  w.F32(56, envelope.sustainLevel);
  w.Bytes(60, envelope.reserved60, sizeof envelope.reserved60);
}

DecodeResult DecodeEnvelopeRecord(std::span<const uint8_t> image, EnvelopeRecord& out) {
  if (image.size() < kEnvelopeRecordSize) return ShortImage();
  const ByteReader r(image);
  DecodeResult result;
  EnvelopeRecord e{};

  r.Bytes(0, e.name, sizeof e.name);
  e.attack = result.Clamp("attack", r.I32(16), 0, 99);
  e.decay = result.Clamp("decay", r.I32(20), 0, 99);
  e.sustain = result.Clamp("sustain", r.I32(24), 0, 100);
  e.release = result.Clamp("release", r.I32(28), 0, 99);
  bool derivedFinite = true;
  for (int i = 0; i < 3; ++i) {
    e.steps[i] = r.F32(32 + 4 * i);
    // One flag covers the three steps and the sustain level, so a single bad value is enough to
    // recompute.
    derivedFinite = derivedFinite && std::isfinite(e.steps[i]);
  }
  for (int i = 0; i < 3; ++i) e.durations[i] = r.I32(44 + 4 * i);
  e.sustainLevel = r.F32(56);
  derivedFinite = derivedFinite && std::isfinite(e.sustainLevel);
  r.Bytes(60, e.reserved60, sizeof e.reserved60);

  // Steps stored for other settings, or not numbers at all, would play a wrong shape.
  if (result.anyClamped() || !derivedFinite) {
    // Works from the clamped settings: a stored attack of 120 is already 99 here.
    ComputeEnvelopeRates(e);
    // Added after the test, which would otherwise count this note as a moved setting.
    result.NoteClamp("steps");
  }
  out = e;
  return result;
}
