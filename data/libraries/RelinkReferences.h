// After a load: the stored numbers by which zones, Controllers and Midi Processors name Tables
// and Controllers are brought within the library sizes and their pointers fetched again.
// Main thread, with the engine stopped or under gEngineLock.
#pragma once

#include <cstdint>

struct ZoneRecord;

// The problem flag a relink adds when it changed a stored number.
constexpr uint32_t kRelinkChangedFlag = 8;

// Every zone's 23 Table numbers (numbers above the count become count - 1) and curve pointers.
void RelinkZoneReferences(uint32_t& problems);
// The same for one zone.
void RelinkZoneTables(ZoneRecord& zone, uint32_t& problems);
// Every Controller's input Controllers, curve Tables and stepped Table.
void RelinkControllers(uint32_t& problems);
// Every Midi Processor's two Tables (numbers above the count become the count), with the
// defaults older files leave at 0, and its run-time state cleared.
void RelinkMidiProcessors(uint32_t& problems);
// Clears routing and parameterController of every present Preset and of the Preset that plays.
void ClearPresetControllerAssignments();
