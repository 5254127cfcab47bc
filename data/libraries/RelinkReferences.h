// After a load: the stored numbers by which zones, Controllers and Midi Processors name Tables
// and Controllers are brought within the library sizes and their pointers fetched again.
// Main thread, with the engine stopped or under gEngineLock.
#pragma once

#include <cstdint>

struct ZoneRecord;
struct ControllerRecord;
struct TableRecord;
struct MidiProcessorRecord;

// The problem flag a relink adds when it changed a stored number.
constexpr uint32_t kRelinkChangedFlag = 8;

// The record of Table `number`: gTables[number - 1] for 1..gTableCount, else the Default Table.
TableRecord* TableRecordOf(int32_t number);

// Every zone's 23 Table numbers (numbers above the count become count - 1) and curve pointers.
void RelinkZoneReferences(uint32_t& problems);
// The same for one zone.
void RelinkZoneTables(ZoneRecord& zone, uint32_t& problems);
// Every Controller's input Controllers, curve Tables and stepped Table.
void RelinkControllers(uint32_t& problems);
// The same for one Controller (also an editor's pasted or restored record): each input and
// Table pointer fetched again from its number, out of range none or the Default Table.
void RelinkController(ControllerRecord& controller, uint32_t& problems);
// One Midi Processor's two Table pointers fetched again from their numbers (numbers above the
// count become the count; 0 and below the Default Table): a loaded, pasted or restored record.
void RelinkMidiProcessorTables(MidiProcessorRecord& processor, uint32_t& problems);
// Every Midi Processor's two Tables (numbers above the count become the count), with the
// defaults older files leave at 0, and its run-time state cleared.
void RelinkMidiProcessors(uint32_t& problems);
// Clears routing and parameterController of every present Preset and of the Preset that plays.
void ClearPresetControllerAssignments();
