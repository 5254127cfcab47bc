// The zone search in the Presets.
#include "ui/libraries/ZoneSearch.h"

#include <algorithm>
#include <atomic>

#include "app/KeyBlink.h"
#include "app/menus/MenuBar.h"
#include "data/hooks/DataUiHooks.h"
#include "data/libraries/EditorSelection.h"
#include "data/libraries/Libraries.h"
#include "data/records/PresetRecord.h"
#include "platform/realtime/EngineLock.h"
#include "platform/ui/controls/Menus.h"
#include "platform/ui/services/SystemServices.h"
#include "ui/libraries/ZoneLibrary.h"
#include "ui/setup/ShowPresetKey.h"

ZoneSearch gZoneSearch;

namespace {

constexpr int16_t kFindNextItem = 20;
constexpr int16_t kNoHitBeep = 10;
constexpr int16_t kEndBeep = 2;

using KeyZones = int16_t[kVoiceLayerCount][kKeyCount];

// The key map each slot shows: the working copy for the current slot (what ShowPresetKey
// shows there, copied under gEngineLock as a program change rewrites it), the stored record
// for the others.
struct SearchedMaps {
  KeyZones working{};
  int32_t current = -1;
  SearchedMaps() {
    const EngineLockHold hold;
    current = gCurrentPresetNumber.load(std::memory_order_acquire);
    std::copy_n(&gCurrentPreset.keyZone[0][0], kVoiceLayerCount * kKeyCount, &working[0][0]);
  }
  const KeyZones* Of(int32_t slot) const {
    if (gPresets[slot] == nullptr) return nullptr;
    return slot == current ? &working : &gPresets[slot]->keyZone;
  }
};

struct Place {
  int32_t preset, layer, key;
};

// From `from` on, the first key holding zone `number`; with `runStarts`, only a key whose key
// below in the same layer does not hold it too. False when none is left.
bool Search(int32_t number, Place from, bool runStarts, Place& hit) {
  const SearchedMaps maps;
  for (int32_t p = from.preset; p < kMaxPresets; ++p) {
    const KeyZones* keys = maps.Of(p);
    const int32_t firstLayer = p == from.preset ? from.layer : 0;
    for (int32_t l = firstLayer; keys != nullptr && l < kVoiceLayerCount; ++l) {
      const int32_t firstKey = p == from.preset && l == from.layer ? from.key : 0;
      for (int32_t k = firstKey; k < kKeyCount; ++k) {
        if ((*keys)[l][k] != number) continue;
        if (runStarts && k > 0 && (*keys)[l][k - 1] == number) continue;
        hit = {p, l, k};
        return true;
      }
    }
  }
  return false;
}

void Show(const Place& hit) {
  ShowPresetKey(hit.preset, hit.layer, hit.key);
  gZoneSearch.preset = hit.preset;
  gZoneSearch.layer = hit.layer;
  gZoneSearch.key = hit.key;
  StartKeyBlink(hit.key);
}

void EndSearch(int16_t beep) {
  SysBeep(beep);
  gZoneSearch.active = 0;
  DisableMenuItem(kEditMenuId, kFindNextItem);
}

}  // namespace

void FindZoneInPresets() {
  if (gSelectedZoneRow < 0 || gSelectedZoneRow >= gZoneCount) return;
  Place hit{};
  if (!Search(gSelectedZoneRow + 1, {0, 0, 0}, false, hit)) {
    EndSearch(kNoHitBeep);
    return;
  }
  Show(hit);
  gZoneToEdit.store(gSelectedZoneRow, std::memory_order_release);
  SyncZoneEditor();
  gZoneSearch.active = 1;
  EnableMenuItem(kEditMenuId, kFindNextItem);
}

void FindNextZoneInPresets() {
  if (gZoneSearch.active == 0) return;
  Place hit{};
  const Place from{gZoneSearch.preset, gZoneSearch.layer, gZoneSearch.key + 1};
  if (!Search(gSelectedZoneRow + 1, from, true, hit)) {
    EndSearch(kEndBeep);
    gZoneSearch.preset = kMaxPresets - 1;
    gZoneSearch.layer = kVoiceLayerCount - 1;
    gZoneSearch.key = kKeyCount - 1;
    return;
  }
  Show(hit);
}
