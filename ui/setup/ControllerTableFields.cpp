// Writes of a Controller's Table fields.
#include "ui/setup/ControllerTableFields.h"

#include "data/libraries/RelinkReferences.h"
#include "data/records/TableRecord.h"
#include "platform/realtime/EngineLock.h"

// Points a Controller at a Table by number. Both setters look the Table up before taking the
// engine lock, so the hold covers only the field writes and number and pointer change together.
void SetControllerWaveTable(ControllerRecord& c, int32_t number) {
  TableRecord* table = TableRecordOf(number);
  const EngineLockHold hold;
  c.waveTableNumber = number;
  c.steppedTableNumber = number;
  c.steppedTable = table;
  c.waveTable = table;
}

void SetControllerRateCurve(ControllerRecord& c, int32_t number) {
  float* values = TableRecordOf(number)->values;
  const EngineLockHold hold;
  c.rateCurveTable = number;
  c.rateCurve = values;
  c.rateCurvePresent = true;
}
