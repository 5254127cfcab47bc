// The Zone Library's Cut rules.
#include "ui/libraries/ZoneCut.h"

#include <atomic>

#include "app/alerts/Alerts.h"
#include "data/libraries/Libraries.h"
#include "data/records/PresetDefaults.h"
#include "data/records/PresetRecord.h"
#include "data/records/ZoneRecord.h"
#include "data/setup/SetupChanged.h"
#include "platform/realtime/EngineLock.h"
#include "ui/setup/ControllerRouting.h"
#include "ui/setup/KeyMapWrites.h"

namespace {

constexpr int kAssignedQuestion = 37;

bool Holds(const PresetRecord& preset, int32_t layer, int32_t key, const ZoneRecord* zone, int32_t number) {
  return preset.keyZonePointer[layer][key] == zone || preset.keyZone[layer][key] == number;
}

bool HoldsAnywhere(const PresetRecord& preset, const ZoneRecord* zone, int32_t number) {
  for (int32_t layer = 0; layer < kVoiceLayerCount; ++layer)
    for (int32_t key = 0; key < kKeyCount; ++key)
      if (Holds(preset, layer, key, zone, number)) return true;
  return false;
}

// Whether a key of any Preset record holds the zone. Only the working copy is written by the
// audio thread (a program change), so only its look is taken under gEngineLock.
bool OnSomeKey(const ZoneRecord* zone, int32_t number) {
  PresetRecord* records[kMaxPresets + 2];
  const int count = DistinctPresetRecords(records);
  for (int i = 0; i < count; ++i) {
    if (records[i] != &gCurrentPreset && HoldsAnywhere(*records[i], zone, number)) return true;
  }
  const EngineLockHold hold;
  return HoldsAnywhere(gCurrentPreset, zone, number);
}

// The working copy over its own slot, so that the renumbering of the stored Presets covers
// the edits; an empty slot stores nothing, and the working copy is renumbered in place.
void StoreWorkingCopy() {
  const int32_t slot = gCurrentPresetNumber.load(std::memory_order_acquire);
  {
    const EngineLockHold hold;
    CopyPresetIntoSlot(gCurrentPreset, slot);
  }
  gPresetModified.store(0, std::memory_order_release);
}

void RenumberKeys(PresetRecord& preset, const ZoneRecord* cut, int32_t number) {
  for (int32_t layer = 0; layer < kVoiceLayerCount; ++layer) {
    bool emptied = false;
    for (int32_t key = 0; key < kKeyCount; ++key) {
      int16_t& zone = preset.keyZone[layer][key];
      if (Holds(preset, layer, key, cut, number)) {
        zone = 0;
        preset.keyZonePointer[layer][key] = nullptr;
        emptied = true;
      } else if (zone > number) {
        --zone;
      }
    }
    if (emptied) UpdateLayerUsed(preset, layer);
  }
}

}  // namespace

bool MayCutZone(int32_t index) {
  const ZoneRecord* zone = gZones[index];
  StoreWorkingCopy();
  if (zone->usedInPreset == 0 || !OnSomeKey(zone, index + 1)) return true;
  return QuestionByCode(kAssignedQuestion);
}

void RenumberAfterZoneCutHeld(int32_t index, const ZoneRecord* cut) {
  PresetRecord* records[kMaxPresets + 2];
  const int count = DistinctPresetRecords(records);
  for (int i = 0; i < count; ++i) RenumberKeys(*records[i], cut, index + 1);
  for (int32_t i = 0; i < gZoneCount && i < kMaxZones; ++i) {
    ZoneRecord* zone = gZones[i];
    if (zone == nullptr) continue;
    const int32_t before = i < index ? i : i + 1;
    int32_t& link = zone->play.linkedZone;
    if (link == index) link = before;
    if (link >= index) --link;
    zone->index = i;
  }
}
