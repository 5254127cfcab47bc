// The 156-byte file image of a SampleFileRecord, as Sample Library files hold it (each entry
// followed by its alias record). Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "data/codecs/DecodeResult.h"
#include "data/records/SampleFileRecord.h"

constexpr size_t kSampleFileRecordSize = 156;

// The alias slot is written as 0.
void EncodeSampleFileRecord(const SampleFileRecord& entry,
                            std::span<uint8_t, kSampleFileRecordSize> out);

// A short image returns ShortImage(), an alias size outside 0..65,535 Damaged(); either leaves
// `out` as it was. The alias comes back null: the caller frees any alias `out` held and reads the
// aliasSize bytes that follow the entry.
DecodeResult DecodeSampleFileRecord(std::span<const uint8_t> image, SampleFileRecord& out);
