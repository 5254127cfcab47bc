// The soak's zones, Preset and Sample Buffer.
#include "bench/soak/SoakScene.h"

#include <cmath>
#include <cstdint>
#include <numbers>

#include "data/libraries/Libraries.h"
#include "data/records/Memory.h"
#include "data/records/PresetRecord.h"
#include "data/records/ZoneDefaults.h"
#include "data/records/ZoneRecord.h"
#include "engine/memory/AudioMemory.h"

namespace {

constexpr int32_t kLayers = 4;
constexpr int32_t kModes = kLastPlayMode + 1;

// A tone with a slow sweep, so that every mode reads changing frames.
void FillSampleBuffer() {
  for (int32_t i = 0; i < gSampleFrames; ++i) {
    const double t = static_cast<double>(i) / 44100.0;
    // The phase grows with t squared, so the pitch heard is 220 + 80t Hz: 220 at the start, 300
    // after one second. The factor 0.25 keeps peaks near 8192, leaving headroom when voices add
    // up.
    const double s = 0.25 * std::sin(2.0 * std::numbers::pi * (220.0 + 40.0 * t) * t);
    gSampleBuffer[2 * i] = gSampleBuffer[2 * i + 1] = static_cast<int16_t>(std::lround(s * 32767.0));
  }
}

void MapKeys(PresetRecord& preset) {
  for (int32_t layer = 0; layer < kLayers; ++layer) {
    preset.layerChannel[layer] = 0;
    for (int32_t key = 0; key < 128; ++key) {
      // Zone numbers start at 1 and index gZones one lower. Each layer moves one zone on: key 0
      // gets zone 1 on layer 0 and zone 2 on layer 1. gZoneCount must not be 0.
      const int32_t zone = 1 + (key * kModes / 128 + layer) % gZoneCount;
      preset.keyZone[layer][key] = static_cast<int16_t>(zone);
      preset.keyZonePointer[layer][key] = gZones[zone - 1];
      preset.rangeKey[layer][key] = static_cast<uint8_t>(key);
    }
  }
}

}  // namespace

bool BuildSoakScene() {
  FillSampleBuffer();
  for (int32_t mode = 0; mode < kModes; ++mode) {
    // Mode 0 takes over the first existing zone; the other modes append new ones.
    ZoneRecord* zone = mode == 0 && gZoneCount > 0 ? gZones[0] : nullptr;
    if (!zone) {
      zone = static_cast<ZoneRecord*>(AllocClear(sizeof(ZoneRecord)));
      if (!zone) return false;
      FillNewZoneValues(*zone, gZoneCount);
      gZones[gZoneCount++] = zone;
    }
    zone->play.playMode = mode;
    zone->playModeSetting = mode;
  }
  // Mapped only after the loop, since MapKeys needs the final zone count and pointers.
  if (gPresets[0]) MapKeys(*gPresets[0]);
  MapKeys(gCurrentPreset);
  return true;
}
