// The rule that keeps a Preset's parameter slots, controller map and routing table in step,
// checked over a record: per layer L and destination bit b, bit b is set in routing[L][e]
// exactly when the map names Controller c for b and e is c's routing entry; the map names a
// Controller only for a parameter in one of the layer's slots; a parameter sits in at most one
// slot; and a slot holds one bit or nothing.
#pragma once

#include <bit>
#include <string>

#include "data/libraries/Libraries.h"
#include "data/records/PresetRecord.h"
#include "ui/setup/ControllerRouting.h"
#include "ui/setup/SetupWindowState.h"

// The first breach in `preset`, "" when there is none.
inline std::string RoutingBreach(const PresetRecord& preset) {
  for (int layer = 0; layer < kVoiceLayerCount; ++layer) {
    uint32_t inSlots = 0;
    for (int s = 0; s < kRoutingDestinationCount; ++s) {
      const auto mask = static_cast<uint32_t>(preset.slotParameter[layer][s]);
      const std::string where = "layer " + std::to_string(layer) + " slot " + std::to_string(s);
      if (mask == 0) continue;
      if (s >= kSlotCount || !std::has_single_bit(mask)) return where + " holds " + std::to_string(mask);
      if ((inSlots & mask) != 0) return where + " repeats a parameter";
      inSlots |= mask;
    }
    for (int b = 0; b < kRoutingDestinationCount; ++b) {
      const uint32_t bit = 1u << b;
      const int c = preset.parameterController[layer][b];
      const std::string where = "layer " + std::to_string(layer) + " bit " + std::to_string(b);
      if (c != 0 && (inSlots & bit) == 0) return where + " has Controller " + std::to_string(c) + " but no slot";
      const ControllerSource entry = c != 0 ? EntryOfControllerNumber(c) : -1;
      for (int e = 0; e < kRoutingSourceCount; ++e) {
        const bool set = (static_cast<uint32_t>(preset.routing[layer][e]) & bit) != 0;
        if (set != (e == entry)) return where + (set ? " is routed from entry " : " is not routed from entry ") + std::to_string(e);
      }
    }
  }
  return "";
}

// The first breach in the working copy or any stored Preset, "" when there is none.
inline std::string RoutingBreachInAnyPreset() {
  if (std::string b = RoutingBreach(gCurrentPreset); !b.empty()) return "working copy: " + b;
  for (int n = 0; n < kMaxPresets; ++n)
    if (gPresets[n] != nullptr)
      if (std::string b = RoutingBreach(*gPresets[n]); !b.empty()) return "Preset " + std::to_string(n + 1) + ": " + b;
  return "";
}
