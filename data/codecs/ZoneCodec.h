// The 1096-byte file image of a ZoneRecord, as Zone library and Setup files store it.
// Main thread (file reading and writing).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "data/codecs/DecodeResult.h"
#include "data/records/ZoneRecord.h"

constexpr size_t kZoneRecordSize = 1096;
// The play fields, the part of the image a voice copies.
constexpr size_t kVoiceZoneCopyOffset = 24;
constexpr size_t kVoiceZoneCopySize = 368;

// Pointers are written as 0; a DynL slot holding a file is written as the token 1.
void EncodeZoneRecord(const ZoneRecord& zone, std::span<uint8_t, kZoneRecordSize> out);

// Reads an image into `out`. Pointers come back null (DynL slots keep only `filePresent`);
// types, play modes, filter types, buses and pairs that are out of range become 0, the filter
// indexes and the DynL slot count are clamped, and non-finite floats take the new-zone value,
// each noted by its field name. A short image returns ShortImage() and leaves `out` alone.
DecodeResult DecodeZoneRecord(std::span<const uint8_t> image, ZoneRecord& out);
