// Relinking of Table and Controller references.
#include "data/libraries/RelinkReferences.h"

#include <cstring>

#include "data/records/BuiltinTables.h"
#include "data/records/ControllerRecord.h"
#include "data/libraries/Libraries.h"
#include "data/records/MidiProcessorRecord.h"
#include "data/records/PresetRecord.h"
#include "data/records/TableRecord.h"
#include "data/records/ZoneCurves.h"
#include "data/records/ZoneRecord.h"

namespace {

// A number greater than the count becomes count - 1 (zones and Controllers).
void ClampBelowCount(int32_t& number, int32_t count, uint32_t& problems) {
  if (number > count) {
    number = count - 1;
    problems |= kRelinkChangedFlag;
  }
}

// The record of Table number n for a Controller's or Midi Processor's stepped Table: the
// Table n - 1 for 1..count, else the Default Table.

ControllerRecord* ControllerOf(int32_t number) {
  if (number >= 1 && number <= gControllerCount) return gControllers[number - 1];
  return nullptr;
}

void RelinkInput(ControllerRecord*& input, bool& present, int32_t& number, uint32_t& problems) {
  if (!input && !present) return;
  ClampBelowCount(number, gControllerCount, problems);
  input = ControllerOf(number);
  present = input != nullptr;
}

void RelinkCurve(float*& curve, bool& present, int32_t& number, uint32_t& problems) {
  if (!curve && !present) return;
  ClampBelowCount(number, gTableCount, problems);
  curve = ResolveWaveTable(number);
  present = true;
}

// Midi Processor Table numbers: above the count they become the count.
TableRecord* ProcessorTable(int32_t& number, uint32_t& problems) {
  if (number <= 0) return &gDefaultTable;
  if (number > gTableCount) {
    number = gTableCount;
    problems |= kRelinkChangedFlag;
  }
  return TableRecordOf(number);
}

}  // namespace

TableRecord* TableRecordOf(int32_t number) {
  if (number >= 1 && number <= gTableCount && gTables[number - 1]) return gTables[number - 1];
  return &gDefaultTable;
}

void RelinkZoneTables(ZoneRecord& zone, uint32_t& problems) {
  for (const ZoneCurveField& b : kZoneCurveFields) {
    ClampBelowCount(zone.*b.number, gTableCount, problems);
    zone.play.*b.curve = ResolveCurve(zone.*b.number);
  }
  ClampBelowCount(zone.waveTableANumber, gTableCount, problems);
  ClampBelowCount(zone.waveTableBNumber, gTableCount, problems);
  zone.play.waveTableA = ResolveWaveTable(zone.waveTableANumber);
  zone.play.waveTableB = ResolveWaveTable(zone.waveTableBNumber);
}

void RelinkZoneReferences(uint32_t& problems) {
  for (int32_t z = 0; z < gZoneCount; ++z)
    if (ZoneRecord* zone = gZones[z]) RelinkZoneTables(*zone, problems);
}

void RelinkController(ControllerRecord& k, uint32_t& problems) {
  RelinkInput(k.rateInput, k.rateInputPresent, k.rateInputNumber, problems);
  if (k.amountInput || k.amountInputPresent) {
    RelinkInput(k.amountInput, k.amountInputPresent, k.amountInputNumber, problems);
  } else {
    k.amountInputNumber = 0;
    k.amountCurveTable = 0;
  }
  // The amount curve is clamped like the rate curve, though nothing reads it through a pointer.
  ClampBelowCount(k.amountCurveTable, gTableCount, problems);
  RelinkInput(k.tableSelectInput, k.tableSelectInputPresent, k.tableSelectInputNumber, problems);
  RelinkCurve(k.rateCurve, k.rateCurvePresent, k.rateCurveTable, problems);
  RelinkCurve(k.tableSelectCurve, k.tableSelectCurvePresent, k.tableSelectCurveTable, problems);
  // The chosen Table's pointer always comes from its number, whichever waveform plays now.
  k.waveTable = TableRecordOf(k.waveTableNumber);
  switch (k.waveform) {
    case kWaveformSine: k.steppedTable = &gSineShapeTable; break;
    case kWaveformSaw: k.steppedTable = &gSawShapeTable; break;
    case kWaveformSquare: k.steppedTable = &gSquareShapeTable; break;
    case kWaveformRandom: k.steppedTable = &gRandomShapeTable; break;
    case kWaveformTable:
      if (k.waveTableNumber > gTableCount) {
        k.waveTableNumber = gTableCount - 1;
        k.steppedTableNumber = gTableCount - 1;
        problems |= kRelinkChangedFlag;
      }
      // The wave Table always comes from its number, whatever the stored slot said.
      k.steppedTable = TableRecordOf(k.waveTableNumber);
      k.waveTable = k.steppedTable;
      break;
    default:
      // A waveform no file should hold: the Controller steps through the Default Table.
      k.steppedTable = &gDefaultTable;
      k.waveTable = &gDefaultTable;
      break;
  }
  k.steppedTablePresent = true;
}

void RelinkControllers(uint32_t& problems) {
  for (int32_t c = 0; c < gControllerCount; ++c)
    if (gControllers[c]) RelinkController(*gControllers[c], problems);
}

void RelinkMidiProcessorTables(MidiProcessorRecord& processor, uint32_t& problems) {
  processor.noteTable = ProcessorTable(processor.noteTableNumber, problems);
  processor.controlTable = ProcessorTable(processor.controlTableNumber, problems);
}

void RelinkMidiProcessors(uint32_t& problems) {
  for (int32_t m = 0; m < gMidiProcessorCount; ++m) {
    MidiProcessorRecord* processor = gMidiProcessors[m];
    if (!processor) continue;
    MidiProcessorRecord& p = *processor;
    if (p.controlOutChoice == 0) {
      p.controlOutKind = kNoteOnKind;
      p.controlOutData1 = 60;
      p.controlOutChoice = 61;
    }
    if (p.autoStepDelay == 0) p.autoStepDelay = 1000;
    RelinkMidiProcessorTables(p, problems);
    p.stepPosition = 0;
    p.noteSounding = 0;
    p.autoStepDirection = 0;
    p.autoStepCount = 0;
    p.holdTimer = 0.0f;
    p.decayTimer = 0.0f;
    p.activity = 0.0f;
  }
}

void ClearPresetControllerAssignments() {
  auto clear = [](PresetRecord& preset) {
    std::memset(preset.routing, 0, sizeof preset.routing);
    std::memset(preset.parameterController, 0, sizeof preset.parameterController);
  };
  for (PresetRecord* preset : gPresets)
    if (preset) clear(*preset);
  if (PresetRecord* edited = gEditedPreset.load(std::memory_order_acquire)) clear(*edited);
}
