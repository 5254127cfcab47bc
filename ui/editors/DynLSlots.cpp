// The slot list operations of a DynL zone and the one write of slots, count and length.
#include "ui/editors/DynLSlots.h"

#include <algorithm>

#include "data/hooks/DataUiHooks.h"
#include "data/libraries/EditorSelection.h"
#include "data/libraries/Libraries.h"
#include "data/records/SampleFileRecord.h"
#include "data/samples/SampleBufferSize.h"
#include "platform/realtime/EngineLock.h"
#include "ui/editors/DynLSlotText.h"
#include "ui/editors/ZonePaneDrawing.h"
#include "ui/editors/ZoneUndo.h"

namespace {

// Changes a DynL zone's slots by taking a copy from DynLSlotsOf, editing that copy and handing it
// to WriteSlots, which puts it back into the zone. The copy's count is already clamped, so the
// loops and index tests here rely on list.used and not on the zone's own field. SumDynLLength
// turns the files in the copy into a length, cut to the room in the Sample Buffer. Redrawing comes
// after the write, since the panes read the zone itself.
constexpr int64_t kBytesPerUnit = 2048;  // 1024 frames of 2 bytes
constexpr int64_t kUnitFrames = 1024;

// Writes the prepared slots and count, and with `sum` the length they give, in one hold.
void WriteSlots(ZoneRecord& zone, const DynLSlotList& list, bool sum) {
  // Summed before the hold begins, so the engine lock covers only plain copies.
  const DynLLength length = sum ? SumDynLLength(zone, list) : DynLLength{};
  EngineLockHold hold;
  std::copy(std::begin(list.entries), std::end(list.entries), std::begin(zone.dynSlots));
  zone.dynSlotsUsed = list.used;
  if (!sum) return;
  zone.lengthUnits = length.units;
  zone.lengthRemainder = length.remainder;
  zone.play.length = length.frames;
  zone.play.baseLength = length.frames;
  zone.play.end = length.end;
}

// The null test matters when no zone is shown: ShownZone() is then null too, and the comparison
// alone would be true.
bool IsShown(const ZoneRecord* zone) { return zone != nullptr && zone == ShownZone(); }

}  // namespace

DynLSlotList DynLSlotsOf(const ZoneRecord& zone) {
  DynLSlotList list{};
  std::copy(std::begin(zone.dynSlots), std::end(zone.dynSlots), std::begin(list.entries));
  // A stored count of 12 becomes 8 and one of -3 becomes 0.
  list.used = std::clamp(zone.dynSlotsUsed, 0, kDynSlotCount);
  return list;
}

bool DynLSlotUsed(const ZoneRecord& zone, int32_t slot) {
  // The range tests stand first so that dynSlots is not indexed outside its eight entries.
  return slot >= 0 && slot < std::clamp(zone.dynSlotsUsed, 0, kDynSlotCount) && zone.dynSlots[slot].file != nullptr;
}

int64_t DynLFileBytes(const SampleFileRecord* file) {
  return file == nullptr ? 0 : std::max<int64_t>(file->bytesPerChannel, 0);
}

DynLLength SumDynLLength(const ZoneRecord& zone, const DynLSlotList& list) {
  int64_t units = 0;
  // Each file is rounded down on its own: three files of 3,000 bytes give 1 + 1 + 1 = 3 units,
  // though 9,000 / 2048 would give 4.
  for (int32_t i = 0; i < list.used; ++i) units += DynLFileBytes(list.entries[i].file) / kBytesPerUnit;
  const int64_t start = zone.play.start;
  // A start beyond the buffer leaves no room, so the length becomes 0.
  const int64_t room = std::max<int64_t>(int64_t{gSampleFrames} - start, 0);
  DynLLength length{static_cast<int32_t>(units), zone.lengthRemainder, 0, 0};
  int64_t frames = units * kUnitFrames;
  // With room for 5,000 frames, a longer sum becomes 4 units and a remainder of 904.
  if (frames > room) {
    frames = room;
    length.units = static_cast<int32_t>(frames / kUnitFrames);
    length.remainder = static_cast<int32_t>(frames % kUnitFrames);
  }
  length.frames = static_cast<int32_t>(frames);
  length.end = static_cast<int32_t>(start + frames);
  return length;
}

void DropSampleOnDynLSlot(SampleFileRecord* file, int32_t number, int16_t pane) {
  const int32_t slot = pane - kFirstDynLSlotPane;
  ZoneRecord* shown = ShownZone();
  if (file != nullptr && shown != nullptr && shown->play.type == kZoneDynL && slot >= 0 && slot < kDynSlotCount) {
    ZoneRecord* zone = BeginZoneEdit();
    DynLSlotList list = DynLSlotsOf(*zone);
    // With three slots used, a drop on pane 76 (slot 6) is no replacement: the file goes into slot
    // 3 and the count becomes 4.
    const bool replace = slot < list.used;
    // An empty slot exists only while fewer than eight are used: the file goes after the last.
    const int32_t into = replace ? slot : list.used++;
    list.entries[into] = DynLoadSlot{file, number, true};
    WriteSlots(*zone, list, true);
    // Each pane shows the running sum up to its slot, so a replaced file changes the later panes
    // too; an appended one has no used slot after it.
    if (replace) DrawDynLSlots();
    else DrawDynLSlot(into);
  }
  RebuildSampleList();
}

void RemoveDynLSlot(int32_t zone, int32_t slot) {
  if (zone < 0 || zone >= gZoneCount || zone >= kMaxZones || gZones[zone] == nullptr) return;
  ZoneRecord& z = *gZones[zone];
  DynLSlotList list = DynLSlotsOf(z);
  if (slot < 0 || slot >= list.used) return;
  // The ranges overlap, which std::copy allows here because the target starts before the source.
  std::copy(list.entries + slot + 1, list.entries + kDynSlotCount, list.entries + slot);
  // Without this, a full list would keep its last file in both slot 6 and slot 7.
  list.entries[kDynSlotCount - 1] = DynLoadSlot{};
  --list.used;
  WriteSlots(z, list, true);
  if (IsShown(&z)) DrawDynLSlots();
}

void MoveDynLSlot(int32_t from, int32_t to) {
  ZoneRecord* zone = ShownZone();
  if (zone == nullptr || to < 0 || to >= kDynSlotCount) return;
  DynLSlotList list = DynLSlotsOf(*zone);
  if (from < 0 || from >= list.used) return;
  // Moving slot 1 of A B C D onto an empty slot gives A C D B.
  if (to < list.used) std::swap(list.entries[from], list.entries[to]);
  else std::rotate(list.entries + from, list.entries + from + 1, list.entries + list.used);
  // The same files in another order give the same sum, so the length is left alone.
  WriteSlots(*zone, list, false);
  DrawDynLSlots();
}
