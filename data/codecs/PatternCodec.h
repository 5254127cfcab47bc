// The file images of a Pattern (2,640 bytes, holding its first element and its four controller
// maps) and of each further element (140 bytes), which a Pattern library file stores after it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "data/codecs/DecodeResult.h"
#include "data/records/PatternRecord.h"

constexpr size_t kPatternRecordSize = 2640;
constexpr size_t kPatternElementSize = 140;
constexpr size_t kPatternControllerMapSize = 612;

// Pointers (next, follower, map targets and target elements) are written as 0.
void EncodePatternRecord(const PatternRecord& pattern, std::span<uint8_t, kPatternRecordSize> out);
void EncodePatternElement(const PatternElement& element,
                          std::span<uint8_t, kPatternElementSize> out);

// A short image changes nothing. Pointers decode to null: LinkPatternChain makes the links and
// map targets again. Mends: `elementCount` kept in 1..10, directions outside 0..3 and map
// parameters outside 0..7 become 0, floats that are not finite take the new-record value.
// `out` is overwritten whole; elements it chained are not freed here.
DecodeResult DecodePatternRecord(std::span<const uint8_t> image, PatternRecord& out);
DecodeResult DecodePatternElement(std::span<const uint8_t> image, PatternElement& out);
