// The 42,544-byte file image of a PresetRecord, as the Setup file stores it.
// Main thread (file reading and writing).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "data/records/ControllerSource.h"
#include "data/codecs/DecodeResult.h"
#include "data/records/PresetRecord.h"

constexpr size_t kPresetRecordSize = 42544;

// Where the routing mask of `source` in `layer` lies in the image.
constexpr size_t RoutingMaskOffset(VoiceLayer layer, ControllerSource source) {
  return 14352 + 1024 * static_cast<size_t>(layer) + 4 * static_cast<size_t>(source);
}

// Pointers (key zones, linked file, activity block) are written as 0.
void EncodePresetRecord(const PresetRecord& preset, std::span<uint8_t, kPresetRecordSize> out);

// Reads an image into `out`; pointers come back null. Mends, each noted by field name: a
// negative keyZone becomes 0, layerChannel is kept in 0..15, a mouseSliderSource outside 1..131
// becomes slider + 2, a non-finite keyPitch becomes 100 x key, a sampleFileMode outside 0..4 and
// a mouseSliderSelected outside 0..17 become 0. A short image returns ShortImage() and leaves
// `out` alone.
DecodeResult DecodePresetRecord(std::span<const uint8_t> image, PresetRecord& out);
