// A scene for control tests: the engine on the offline device, eight zones under control
// mapped by the test onto the keys of the current Preset, two Tables, two Patterns and an
// activity block, so that the appliers run exactly as the MIDI dispatch runs them.
#pragma once

#include "tests/engine/EngineFixture.h"

#include "data/records/PatternRecord.h"
#include "data/records/PresetRecord.h"
#include "data/records/RoutingDestination.h"
#include "data/records/TableRecord.h"

constexpr int32_t kControlZones = 8;

struct ControlScene : EngineFixture {
  void SetUp() override;
  void TearDown() override;

  // Maps keys lo..hi of `layer` to zone `zone` (-1: no zone) and puts the layer on `channel`.
  void Map(int32_t layer, int32_t lo, int32_t hi, int32_t zone, int32_t channel = 0);
  // A voice of zone `zone` on `layer`, started by StartVoice and put at the head of the list.
  Voice* Start(int32_t zone, int32_t key = 60, int32_t layer = 0, int32_t age = 0);
  // Empties the active list (the device renders only when a test asks it to).
  static void ClearVoices();
  uint8_t Active(int32_t layer, RoutingDestination d) const;
  uint8_t LastValue(int32_t layer, RoutingDestination d) const;

  static constexpr uint32_t Bit(RoutingDestination d) { return RoutingBit(d); }

  ZoneRecord scene[kControlZones] = {};
  PresetActivityBlock activity{};
  float tableValues[2][kTableValueCount] = {};
  TableRecord tables[2] = {};
  PatternRecord patterns[2] = {};
};
