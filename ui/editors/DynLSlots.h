// A DynL zone's eight file slots: a file dropped on a slot, a slot moved onto another or removed,
// and the zone's length summed from its files. Each change is prepared on a copy of the slots and
// written with the length in one short hold of gEngineLock. Main thread, every function below.
#pragma once

#include <cstdint>

#include "data/records/ZoneRecord.h"

struct SampleFileRecord;

// The first of the eight slot panes (70 to 77) of the Zone editor.
constexpr int16_t kFirstDynLSlotPane = 70;

// The slots of a zone with their count held to 0..8: a count from a file bounds no loop as it is.
struct DynLSlotList {
  DynLoadSlot entries[kDynSlotCount];
  int32_t used;
};
DynLSlotList DynLSlotsOf(const ZoneRecord& zone);

// A slot below the used count that holds a file.
bool DynLSlotUsed(const ZoneRecord& zone, int32_t slot);

// A file's sample bytes per channel; a negative count from a file counts as none.
int64_t DynLFileBytes(const SampleFileRecord* file);

// The length a zone takes from these slots: units the sum of each used file's bytes / 2048,
// frames units x 1024 and the remainder the zone's own, unless that runs past the Sample Buffer
// from the zone's start: then frames are what is left of the buffer and units and remainder are
// derived from them again. The end is the start + frames.
struct DynLLength {
  int32_t units;
  int32_t remainder;
  int32_t frames;
  int32_t end;
};
DynLLength SumDynLLength(const ZoneRecord& zone, const DynLSlotList& list);

// A sample file dropped on slot pane 70 to 77 of the Zone editor. Only a DynL zone shown there
// takes it, after the undo snapshot: a used slot gets the file in place and all eight slots are
// drawn again; any other slot puts it after the last used one and draws that slot. The zone's
// length is summed again, and the Sample Library list is rebuilt in every case.
void DropSampleOnDynLSlot(SampleFileRecord* file, int32_t number, int16_t pane);

// Removes slot `slot` of gZones[zone]: the later slots move up, the last becomes empty, the
// count drops by one and the length is summed again; the slots are drawn again when the zone is
// the shown one. A slot at or beyond the count is refused.
void RemoveDynLSlot(int32_t zone, int32_t slot);

// The shown zone's slot `from` moved onto slot `to`: onto a used slot the two swap; onto an empty
// one the file goes to the end of the used slots, the later ones moving up. All eight slots are
// drawn again.
void MoveDynLSlot(int32_t from, int32_t to);
