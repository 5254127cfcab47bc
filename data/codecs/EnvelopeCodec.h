// The 124-byte file image of an EnvelopeRecord, as Envelope library files store it.
// Settings out of range are clamped; the derived steps are carried unless they cannot be trusted.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "data/codecs/DecodeResult.h"
#include "data/records/EnvelopeRecord.h"

constexpr size_t kEnvelopeRecordSize = 124;

void EncodeEnvelopeRecord(const EnvelopeRecord& envelope,
                          std::span<uint8_t, kEnvelopeRecordSize> out);

// A short image changes nothing. Attack, decay and release are kept in 0..99 and sustain in
// 0..100; when a setting had to move, or a stored step or sustain level is not finite, the
// derived fields are computed again from the settings (noted as "steps").
// Main thread (it reads gEnvelopeTimeTable when it has to derive).
DecodeResult DecodeEnvelopeRecord(std::span<const uint8_t> image, EnvelopeRecord& out);
