// The values and creators of the program's own Midi Processors.
#include "data/records/MidiProcessorDefaults.h"

#include <string>
#include <vector>

#include "data/records/BuiltinTables.h"
#include "data/libraries/Libraries.h"
#include "data/codecs/MacRoman.h"
#include "data/hooks/DataUiHooks.h"
#include "data/records/Memory.h"
#include "data/records/Random.h"

namespace {

// What all three share: note-on triggers, a controller-side input on controller 1 in "Normal"
// mode sending note 60, both Tables the Default Table.
void InitCommon(MidiProcessorRecord& p) {
  // Clears every field first, so channels, Table numbers and run-time state start at 0 and side at
  // the note side; callers must set their own fields afterwards.
  p = MidiProcessorRecord{};
  p.id = Random();
  p.noteTriggers = 1;
  p.noteTable = &gDefaultTable;
  p.controlInKind = kNewControlInKind;
  p.controlInData1 = 1;
  p.controlInChoice = kNewControlInChoice;
  p.mode = kMidiProcessorModeNormal;
  p.controlOutKind = kNewControlOutKind;
  p.controlOutData1 = 60;
  // The editor's item has to agree with the data byte above: item 61 stands for note 60.
  p.controlOutChoice = kNewControlOutChoice;
  p.controlTable = &gDefaultTable;
  p.autoStepDelay = 1000;
  p.holdTime = kNewHoldTime;
}

// The two program changers: off, keys 96 up and 95 down, program change out, before the first step.
void InitProgramStepper(MidiProcessorRecord& p, const char* name, int32_t wrap) {
  // Must come first, because it wipes the whole record, including the name.
  InitCommon(p);
  SetField(p.name, name);
  p.enabled = 0;
  p.nextKey = 96;
  p.previousKey = 95;
  p.noteOutKind = kProgramChangeKind;
  p.noteOutData1 = -1;
  p.noteOutChoice = 132;
  p.stepPosition = -1;
  // Apart from the name, the only setting in which the two program changers differ.
  p.wrap = wrap;
  p.threshold = 0;
}

}  // namespace

void InitNewMidiProcessor(MidiProcessorRecord& p, int32_t number) {
  InitCommon(p);
  SetField(p.name, "MProcess " + std::to_string(number));
  p.enabled = 1;
  p.nextKey = 37;
  p.previousKey = 36;
  p.noteOutKind = kNewNoteOutKind;
  p.noteOutData1 = 1;
  p.noteOutChoice = kNewNoteOutChoice;
  // This field holds the last step sent, so 0 counts the first step as already sent, unlike the -1
  // of the program changers.
  p.stepPosition = 0;
  p.wrap = 0;
  p.threshold = 90;
}

void InitPresetChanger(MidiProcessorRecord& p) { InitProgramStepper(p, "Preset Changer", 1); }

void InitProgramChanger(MidiProcessorRecord& p) { InitProgramStepper(p, "Program Changer", 0); }

// Overwrites slot 0 and the count without freeing earlier records, so the library has to be empty
// beforehand. The list rows are not written here; RebuildMidiProcessorRows does that.
void CreatePresetChanger() {
  auto* p = static_cast<MidiProcessorRecord*>(AllocClear(sizeof(MidiProcessorRecord)));
  if (!p) return;
  InitPresetChanger(*p);
  gMidiProcessors[0] = p;
  gMidiProcessorCount = 1;
}

void AddProgramChanger() {
  if (gMidiProcessorCount >= kMaxMidiProcessors) return;
  auto* p = static_cast<MidiProcessorRecord*>(AllocClear(sizeof(MidiProcessorRecord)));
  if (!p) return;
  InitProgramChanger(*p);
  const int32_t index = gMidiProcessorCount;
  // The record is complete before it is stored, and the count rises only after its slot is filled.
  gMidiProcessors[index] = p;
  gMidiProcessorCount = index + 1;
  RebuildMidiProcessorRows();
}

void RebuildMidiProcessorRows() {
  std::vector<std::string> rows;
  for (int32_t i = 0; i < gMidiProcessorCount; ++i) {
    const MidiProcessorRecord* p = gMidiProcessors[i];
    // Skipped slots leave no gap: with slot 1 null, processor 2 appears in row 1.
    if (p == nullptr) continue;
    // Byte 0xA5 is the bullet in Mac Roman; both prefixes are two characters long, so the names
    // line up.
    rows.push_back((p->enabled != 0 ? "\xa5 " : "  ") + std::string(BoundedField(p->name)));
  }
  SetLibraryListRows(LibraryKind::MidiProcessors, rows);
}
