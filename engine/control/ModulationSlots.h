// The fixed layout of a voice's 30 modulation slots: the destination each slot drives, the
// order the update walks them in, the zone types each applies to, the order a stop writes them
// back in, and the zone curve each one reads.
#pragma once

#include <cstdint>

#include "data/records/RoutingDestination.h"
#include "data/records/ZoneRecord.h"
#include "engine/voices/Voice.h"

// Which zone types a slot's destination takes.
enum class SlotZones : uint8_t { Every, RecOnly, PlayOnly };

// Slots numbered by what they drive.
enum ModulationSlotNumber : int32_t {
  kSlotAbsStart = 0,
  kSlotSpOffset = 1,
  kSlotRelStart = 2,
  kSlotLength = 3,
  kSlotLevel = 4,
  kSlotFuzz = 5,
  kSlotInputLevel = 6,
  kSlotFeedback = 7,
  kSlotOverdrive = 8,
  kSlotErase = 9,
  kSlotThreshold = 10,
  kSlotPatternSelect = 11,
  kSlotSpiral = 12,
  kSlotFilterQ = 13,
  kSlotResonance = 14,
  kSlotResoDepth = 15,
  kSlotFilterFreq = 16,
  kSlotPanning = 17,
  kSlotDirection = 18,
  kSlotTuning = 19,
  kSlotScrub = 20,
  kSlotSelectTable = 21,
  kSlotTableIndex = 22,
  kSlotTableValue = 23,
  kSlotTableLength = 24,
  kSlotPatternParm1 = 25,
  kSlotWaveMix = 29,
};

// The destination of each slot.
extern const RoutingDestination kSlotDestination[kModulationSlots];
// The slots in the order the update processes them.
extern const int32_t kSlotUpdateOrder[kModulationSlots];
// The zone types each slot applies to.
extern const SlotZones kSlotZones[kModulationSlots];
// The slots in the order a stop writes their steps back (the last writer of a Controller wins).
extern const int32_t kSlotStopOrder[kModulationSlots];
// The voice copy's curve values each slot reads; null where the slot takes its value directly
// or reads a Pattern's map.
extern float* VoiceZoneCopy::* const kSlotCurve[kModulationSlots];

// Any thread: false for the Fuzz and Table Length slots, which keep the rate, amount and Table
// they were attached with when their Controller changes.
bool SlotFollowsChanges(int32_t slot) noexcept;

// Any thread: true when slot `slot` acts on a zone of type `type`.
bool SlotAppliesTo(int32_t slot, int32_t type) noexcept;
