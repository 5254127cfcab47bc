// The 23,756-byte file image of a SampleEditorViewMemory, four of which end a Setup file.
// Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "data/codecs/DecodeResult.h"
#include "data/samples/SampleEditorViewMemory.h"

constexpr size_t kSampleEditorViewMemorySize = 23756;

// Field by field, big-endian; the audition zone through the zone codec, so its pointer slots
// are written as 0 or a token, never as addresses.
void EncodeSampleEditorViewMemory(const SampleEditorViewMemory& memory,
                                  std::span<uint8_t, kSampleEditorViewMemorySize> out);

// Reads an image into `out`. The zone's pointers come back null and its enumerations in range
// (the zone codec's mends, noted in the result); the view, selection and cursor are kept as
// stored, for a recall to bring inside the buffer it then finds. A short image returns
// ShortImage() and leaves `out` alone.
DecodeResult DecodeSampleEditorViewMemory(std::span<const uint8_t> image, SampleEditorViewMemory& out);

// Lays what arrived of an image cut short over `memory`: the bytes that came replace the
// image of what `memory` holds, and the whole goes through the decoder again.
void DecodeCutSampleEditorViewMemory(std::span<const uint8_t> arrived, SampleEditorViewMemory& memory);
