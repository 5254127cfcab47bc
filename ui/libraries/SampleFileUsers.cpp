// The Sample Library's references in zones and Presets: the in-use test, the renumbering after
// a removal and the refresh after a rename.
#include "ui/libraries/SampleFileUsers.h"

#include <vector>

#include "app/windows/WindowRegistry.h"
#include "data/codecs/MacRoman.h"
#include "data/hooks/DataUiHooks.h"
#include "data/libraries/EditorSelection.h"
#include "data/libraries/Libraries.h"
#include "data/records/PresetRecord.h"
#include "data/records/ZoneRecord.h"
#include "platform/realtime/EngineLock.h"
#include "platform/ui/drawing/Ports.h"
#include "ui/editors/DynLSlots.h"
#include "ui/editors/ZoneLoadFile.h"
#include "ui/presets/PresetFileLinks.h"

namespace {

constexpr const char* kNoFileName = "undefined";

ZoneRecord* ZoneAt(int32_t z) { return z >= 0 && z < gZoneCount && z < kMaxZones ? gZones[z] : nullptr; }

// A file number of the removed entry's followers moves down; the removed one's becomes 0.
// True when `number` named the removed entry.
bool Renumber(int32_t& number, int32_t n) {
  if (number == n) {
    number = 0;
    return true;
  }
  if (number > n) --number;
  return false;
}

}  // namespace

bool IsSampleFileUsed(int32_t n) {
  for (int32_t z = 0; z < gZoneCount && z < kMaxZones; ++z) {
    const ZoneRecord* zone = gZones[z];
    if (zone == nullptr) continue;
    if (zone->play.type == kZoneLoad && zone->loadFileNumber == n) return true;
    if (zone->play.type == kZoneDynL) {
      const DynLSlotList list = DynLSlotsOf(*zone);
      for (int32_t s = 0; s < list.used; ++s)
        if (list.entries[s].file != nullptr && list.entries[s].fileNumber == n) return true;
    }
  }
  for (const PresetRecord* preset : gPresets)
    if (preset != nullptr && preset->sampleFileNumber == n) return true;
  return false;
}

void ForgetSampleFile(int32_t n) {
  // The DynL slots of the entry go first, each through the slot removal the Zone editor uses.
  for (int32_t z = 0; z < gZoneCount && z < kMaxZones; ++z) {
    const ZoneRecord* zone = gZones[z];
    if (zone == nullptr || zone->play.type != kZoneDynL) continue;
    const DynLSlotList list = DynLSlotsOf(*zone);
    for (int32_t s = list.used - 1; s >= 0; --s)
      if (list.entries[s].file != nullptr && list.entries[s].fileNumber == n) RemoveDynLSlot(z, s);
  }
  bool editedZoneLost = false;
  std::vector<int32_t> unlinked;
  {
    const EngineLockHold hold;
    for (int32_t z = 0; z < gZoneCount && z < kMaxZones; ++z) {
      ZoneRecord* zone = gZones[z];
      if (zone == nullptr) continue;
      if (zone->play.type == kZoneLoad && Renumber(zone->loadFileNumber, n)) {
        zone->loadFile = nullptr;
        SetField(zone->loadFileName, kNoFileName);
        if (z == gZoneToEdit.load(std::memory_order_acquire)) editedZoneLost = true;
      }
      if (zone->play.type == kZoneDynL)
        for (DynLoadSlot& slot : zone->dynSlots)
          if (slot.fileNumber > n) --slot.fileNumber;
    }
    for (int32_t p = 0; p < kMaxPresets; ++p) {
      PresetRecord* preset = gPresets[p];
      if (preset == nullptr || !Renumber(preset->sampleFileNumber, n)) continue;
      preset->sampleFile = nullptr;
      unlinked.push_back(p);
    }
    // The working copy may hold a link its stored Preset no longer has; left as it was, Store
    // would write a number that now names another file.
    if (Renumber(gCurrentPreset.sampleFileNumber, n)) {
      gCurrentPreset.sampleFile = nullptr;
      gCurrentPreset.sampleFileMode = 0;
    }
  }
  if (editedZoneLost) {
    gShownZone = gZoneToEdit.load(std::memory_order_acquire) + 1;
    SyncZoneEditor();
  }
  for (const int32_t p : unlinked) UnlinkSampleFileFromPreset(p);
}

void RefreshSampleFileUsers(int32_t index) {
  if (index < 0 || index >= gSampleFileCount || index >= kMaxSampleFiles) return;
  SampleFileRecord* entry = gSampleFiles[index];
  const int32_t number = index + 1;
  for (int32_t z = 0; z < gZoneCount && z < kMaxZones; ++z)
    if (const ZoneRecord* zone = ZoneAt(z); zone != nullptr && zone->play.type == kZoneLoad && zone->loadFileNumber == number)
      AssignFileToLoadZone(entry, z, number);
  const int32_t clicked = gClickedPresetRow;
  for (int32_t p = 0; p < kMaxPresets; ++p) {
    if (gPresets[p] == nullptr || gPresets[p]->sampleFileNumber != number) continue;
    gClickedPresetRow = p;
    LinkSampleFileToPreset(entry, number, false);
  }
  gClickedPresetRow = clicked;
  if (const WindowRef w = gWindows[kZoneEditorWindow].window; w != kNoWindow && gWindows[kZoneEditorWindow].open != 0)
    InvalWindow(w);
}
