// Who uses a Table, and the references moved down after a Cut.
#include "ui/libraries/TableReferences.h"

#include "app/alerts/Alerts.h"
#include "data/libraries/Libraries.h"
#include "data/libraries/RelinkReferences.h"
#include "data/records/ControllerRecord.h"
#include "data/records/MidiProcessorRecord.h"
#include "data/records/TableRecord.h"
#include "data/records/ZoneCurves.h"
#include "data/records/ZoneRecord.h"

namespace {

// Finds out whether zones, Controllers or Midi Processors refer to a Table, and lowers their Table
// numbers once one is cut. The check walks the three libraries in a fixed order and gives a
// question code, which both the used test and the confirmation read. The renumbering walks the
// same libraries after the Table has left its slot, since each pointer is looked up again from the
// lowered number.
constexpr int kZonesQuestion = 34;
constexpr int kControllersQuestion = 35;
constexpr int kProcessorsQuestion = 36;

bool ZoneUses(const ZoneRecord& zone, int32_t n) {
  for (const ZoneCurveField& f : kZoneCurveFields)
    if (zone.*f.number == n) return true;
  return zone.waveTableANumber == n || zone.waveTableBNumber == n || zone.reservedTableNumber == n;
}

// Other kinds of Controller count as no user, whatever their Table fields hold; the stepped Table
// counts only while the waveform is Table.
bool ControllerUses(const ControllerRecord& c, int32_t n) {
  if (c.kind != kControllerModulator) return false;
  return (c.waveform == kWaveformTable && c.steppedTableNumber == n) || c.tableSelectCurveTable == n ||
         c.rateCurveTable == n;
}

bool ProcessorUses(const MidiProcessorRecord& p, int32_t n) {
  return p.noteTableNumber == n || p.controlTableNumber == n;
}

template <typename Record, int Max, typename Uses>
bool AnyUses(Record* (&records)[Max], int32_t count, int32_t n, Uses uses) {
  // The index stays below both the count and the array size, which the template takes from the
  // array itself; empty slots are passed over.
  for (int32_t i = 0; i < count && i < Max; ++i)
    if (records[i] != nullptr && uses(*records[i], n)) return true;
  return false;
}

// The question of the first kind of user of Table `n`; 0 when nothing uses it.
int UsersQuestion(int32_t n) {
  if (AnyUses(gZones, gZoneCount, n, ZoneUses)) return kZonesQuestion;
  if (AnyUses(gControllers, gControllerCount, n, ControllerUses)) return kControllersQuestion;
  if (AnyUses(gMidiProcessors, gMidiProcessorCount, n, ProcessorUses)) return kProcessorsQuestion;
  return 0;
}

// Moves `number` down one when it named the cut Table (1-based `cutNumber`) or one above it.
bool MoveDown(int32_t& number, int32_t cutNumber) {
  // Cutting Table 3 turns 5 into 4 and 3 into 2 and leaves 2 alone. As cutNumber starts at 1,
  // numbers of 0 or less stay.
  if (number < cutNumber) return false;
  --number;
  return true;
}

void RenumberZone(ZoneRecord& zone, int32_t cutNumber) {
  // Each pointer is fetched after its number moved, so that it matches the new slot.
  for (const ZoneCurveField& f : kZoneCurveFields)
    if (MoveDown(zone.*f.number, cutNumber)) zone.play.*f.curve = ResolveCurve(zone.*f.number);
  if (MoveDown(zone.waveTableANumber, cutNumber)) zone.play.waveTableA = ResolveWaveTable(zone.waveTableANumber);
  if (MoveDown(zone.waveTableBNumber, cutNumber)) zone.play.waveTableB = ResolveWaveTable(zone.waveTableBNumber);
}

// The number follows in any case; the pointer is fetched only where a curve is set or marked
// present, so an absent one stays absent.
void RenumberCurve(int32_t& number, float*& curve, bool present, int32_t cutNumber) {
  if (MoveDown(number, cutNumber) && (curve != nullptr || present)) curve = ResolveWaveTable(number);
}

void RenumberController(ControllerRecord& c, int32_t cutNumber) {
  // Under another waveform the number still moves, but steppedTable is left as it was.
  if (MoveDown(c.steppedTableNumber, cutNumber) && c.waveform == kWaveformTable)
    c.steppedTable = TableRecordOf(c.steppedTableNumber);
  if (MoveDown(c.waveTableNumber, cutNumber)) c.waveTable = TableRecordOf(c.waveTableNumber);
  MoveDown(c.amountCurveTable, cutNumber);
  RenumberCurve(c.rateCurveTable, c.rateCurve, c.rateCurvePresent, cutNumber);
  RenumberCurve(c.tableSelectCurveTable, c.tableSelectCurve, c.tableSelectCurvePresent, cutNumber);
}

void RenumberProcessor(MidiProcessorRecord& p, int32_t cutNumber) {
  if (MoveDown(p.noteTableNumber, cutNumber)) p.noteTable = TableRecordOf(p.noteTableNumber);
  if (MoveDown(p.controlTableNumber, cutNumber)) p.controlTable = TableRecordOf(p.controlTableNumber);
}

}  // namespace

bool IsTableUsed(int32_t number) { return number <= 0 || UsersQuestion(number) != 0; }

bool ConfirmRemoveUsedTable(int32_t number) {
  const int question = UsersQuestion(number);
  return question == 0 || QuestionByCode(question);
}

void RenumberTablesHeld(int32_t cut) {
  // Records count Tables from 1, slots count from 0: cut 2 is Table number 3.
  const int32_t cutNumber = cut + 1;
  for (int32_t z = 0; z < gZoneCount && z < kMaxZones; ++z)
    if (gZones[z] != nullptr) RenumberZone(*gZones[z], cutNumber);
  for (int32_t c = 0; c < gControllerCount && c < kMaxControllers; ++c)
    if (gControllers[c] != nullptr) RenumberController(*gControllers[c], cutNumber);
  for (int32_t m = 0; m < gMidiProcessorCount && m < kMaxMidiProcessors; ++m)
    if (gMidiProcessors[m] != nullptr) RenumberProcessor(*gMidiProcessors[m], cutNumber);
}
