// The 324-byte file image of a MidiProcessorRecord, as Midi Processor library files and the
// clipboard hold it. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "data/codecs/DecodeResult.h"
#include "data/records/MidiProcessorRecord.h"

constexpr size_t kMidiProcessorRecordSize = 324;

// The two Table slots are written as 0.
void EncodeMidiProcessorRecord(const MidiProcessorRecord& processor,
                               std::span<uint8_t, kMidiProcessorRecordSize> out);

// A short image returns ShortImage() and leaves `out` as it was. The Table pointers come back
// null. Channels are kept in 0..15 and data bytes in -1..127; kinds, choices, side, mode and step
// direction out of range take the new processor's values; the step position, the last value and
// the activity are kept where they index a Table safely. Every mended field is named in the result.
DecodeResult DecodeMidiProcessorRecord(std::span<const uint8_t> image, MidiProcessorRecord& out);
