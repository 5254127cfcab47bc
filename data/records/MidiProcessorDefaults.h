// The Midi Processors the program makes itself: a new one ("MProcess %d"), the "Preset Changer"
// of a new Setup and the "Program Changer" added to a Setup that lacks one.
#pragma once

#include <cstdint>

#include "data/records/MidiProcessorRecord.h"

// Values of a new processor; a decode also takes them for kinds and choices a file gets wrong.
constexpr int32_t kNewNoteOutKind = kControlChangeKind;
constexpr int32_t kNewNoteOutChoice = 2;  // controller 1
constexpr int32_t kNewControlInKind = kControlChangeKind;
constexpr int32_t kNewControlInChoice = 2;  // controller 1
constexpr int32_t kNewControlOutKind = kNoteOnKind;
constexpr int32_t kNewControlOutChoice = 61;  // note 60
constexpr float kNewHoldTime = 0.1f;

// Each fills the whole record (a new random id, both Tables the Default Table). Main thread only.
// A processor as New makes it: named "MProcess %d" with `number`, switched on.
void InitNewMidiProcessor(MidiProcessorRecord& processor, int32_t number);
// Switched off; keys 96 and 95 step programs up and down, wrapping round.
void InitPresetChanger(MidiProcessorRecord& processor);
// As the Preset Changer, but stops at the ends.
void InitProgramChanger(MidiProcessorRecord& processor);

// Makes processor 0 the "Preset Changer" and sets the count to 1. Main thread only, with the
// engine stopped; when memory runs out the user has been told and nothing changes.
void CreatePresetChanger();
// Appends the "Program Changer" and writes the list rows again. Main thread only, with the
// engine stopped; a full library or a failed allocation changes nothing.
void AddProgramChanger();
// The Midi Processor Library's rows from the library: a bullet for a processor that is on.
void RebuildMidiProcessorRows();
