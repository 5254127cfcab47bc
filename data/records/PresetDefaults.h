// The values of a new Preset, and the making, copying and freeing of the Presets in gPresets.
// Main thread only; changes to a Preset the audio thread reads are made under gEngineLock.
#pragma once

#include <cstdint>
#include <string_view>

#include "data/records/PresetRecord.h"

// The Mouse Control source of slider i in a new Preset: controller i + 1.
constexpr int32_t NewMouseSliderSource(int32_t slider) { return slider + 2; }

// The slider position at the bottom of each Mouse Control track, which new Presets take.
// The Mouse Control window sets it from its layout; 0 until then.
extern int32_t gMouseSliderRestPosition[kMouseSliderCount];

// Fills `preset` with the values of a new Preset: all zero except the name, `created` 1, layer L
// on channel L, key k at 100 x k cents, slider i at rest sending NewMouseSliderSource(i), the
// empty file name and `environment`. `activity` is set to `activity`.
void FillNewPreset(PresetRecord& preset, std::string_view name, int32_t environment,
                   PresetActivityBlock* activity);

// Allocates a Preset with its zeroed activity block and the new-Preset values. On an allocation
// failure the memory alert has been shown and null is returned, nothing left allocated.
PresetRecord* AllocateNewPreset(std::string_view name, int32_t environment);

// The new Preset slot `slot` (0..127) would get, not yet in the slot: "Preset Nr%3d" with
// slot + 1, taking the Environment of the Preset that plays. Null when memory runs out (the
// alert has been shown).
PresetRecord* MakeSlotPreset(int32_t slot);

// Makes the Preset of empty slot `slot` (0..127): "Preset Nr%3d" with slot + 1, taking the
// Environment of the Preset that plays. False when the slot is out of range or taken, or when
// memory runs out (the slot stays empty). The slot takes it under gEngineLock, which the
// caller does not hold.
bool NewPresetRecord(int32_t slot);

// Releases a Preset and its activity block.
void FreePresetRecord(PresetRecord* preset);

// Copies `preset` whole over the Preset in `slot`, except that the slot keeps its own activity
// block: each stored Preset owns exactly one. False when the slot is out of range or empty.
bool CopyPresetIntoSlot(const PresetRecord& preset, int32_t slot);
