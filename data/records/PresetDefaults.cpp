// New Presets and the Preset slots.
#include "data/records/PresetDefaults.h"

#include <cstdio>

#include "data/libraries/Libraries.h"
#include "data/codecs/MacRoman.h"
#include "data/records/Memory.h"
#include "platform/realtime/EngineLock.h"

// Fills, allocates, copies and frees Presets, each stored one paired with an activity block of its
// own. NewPresetRecord checks the slot, lets MakeSlotPreset choose name and Environment, and
// MakeSlotPreset gets the memory and values through AllocateNewPreset and FillNewPreset. Only the
// finished Preset is put into gPresets.
int32_t gMouseSliderRestPosition[kMouseSliderCount];

namespace {
constexpr std::string_view kNoSampleFileName = "      ---       ";
}

void FillNewPreset(PresetRecord& preset, std::string_view name, int32_t environment,
                   PresetActivityBlock* activity) {
  preset = PresetRecord{};
  SetField(preset.name, name);
  for (int l = 0; l < kVoiceLayerCount; ++l) {
    preset.layerChannel[l] = l;
    // Key 60, for example, gets 6000 cents.
    for (int k = 0; k < kKeyCount; ++k) preset.keyPitch[l][k] = 100.0f * static_cast<float>(k);
  }
  SetField(preset.sampleFileName, kNoSampleFileName);
  preset.created = 1;
  preset.environment = environment;
  for (int i = 0; i < kMouseSliderCount; ++i) {
    preset.mouseSliderValue[i] = gMouseSliderRestPosition[i];
    preset.mouseSliderSource[i] = NewMouseSliderSource(i);
  }
  preset.activity = activity;
}

PresetRecord* AllocateNewPreset(std::string_view name, int32_t environment) {
  auto* preset = static_cast<PresetRecord*>(AllocClear(sizeof(PresetRecord)));
  if (!preset) return nullptr;
  auto* activity = static_cast<PresetActivityBlock*>(AllocClear(sizeof(PresetActivityBlock)));
  if (!activity) {
    FreeMemory(preset);
    return nullptr;
  }
  FillNewPreset(*preset, name, environment, activity);
  return preset;
}

PresetRecord* MakeSlotPreset(int32_t slot) {
  char name[32];
  std::snprintf(name, sizeof name, "Preset Nr%3d", static_cast<int>(slot) + 1);
  // The pointer is loaded once, so the null test and the read below use the same Preset even if
  // the audio thread switches it meanwhile.
  const PresetRecord* playing = gEditedPreset.load(std::memory_order_acquire);
  return AllocateNewPreset(name, playing ? playing->environment : 0);
}

bool NewPresetRecord(int32_t slot) {
  if (slot < 0 || slot >= kMaxPresets || gPresets[slot]) return false;
  PresetRecord* preset = MakeSlotPreset(slot);
  if (!preset) return false;
  // Allocation and filling are done by now, so the lock covers little more than the pointer store.
  // It is released on return.
  const EngineLockHold hold;
  gPresets[slot] = preset;
  return true;
}

void FreePresetRecord(PresetRecord* preset) {
  if (!preset) return;
  FreeMemory(preset->activity);
  FreeMemory(preset);
}

bool CopyPresetIntoSlot(const PresetRecord& preset, int32_t slot) {
  if (slot < 0 || slot >= kMaxPresets || !gPresets[slot]) return false;
  PresetRecord& stored = *gPresets[slot];
  // The assignment below overwrites the activity pointer too. Without saving it, two Presets would
  // share one block and FreePresetRecord would free it twice.
  PresetActivityBlock* const own = stored.activity;
  stored = preset;
  stored.activity = own;
  return true;
}
