/*
 * Runs the three makers of MIDI processors and compares every listed field with a table of
 * expected values, then checks how the library takes the new records. The first test works on
 * local records that never enter the library. The fixture tests use the global slots and empty
 * them before and after. The Preset Changer and the Program Changer share all values in the table
 * but one, wrap, so that field and the name tell them apart.
 */
#include "data/records/MidiProcessorDefaults.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string_view>

#include "data/records/BuiltinTables.h"
#include "data/libraries/Libraries.h"
#include "data/codecs/MacRoman.h"
#include "data/records/Memory.h"
#include "data/records/Random.h"

namespace {

using R = MidiProcessorRecord;

// The values each maker writes; every field of the record that is not a pointer, a name, the id
// or the hold time is listed, so a stray value anywhere shows.
struct Row {
  // The field's name is there only for the failure message; the pointer to member lets one loop
  // read the same field from all three records.
  const char* field;
  int32_t R::*member;
  int32_t presetChanger;
  int32_t programChanger;
  int32_t fresh;
};
// Where a message has a first data byte, its choice is that byte plus 1: 1 goes with 2 and 60 with
// 61. The kinds are MIDI status bytes: 0x90 note on, 0xB0 control change, 0xC0 program change. A
// field added to the record needs a row here, or its value goes unchecked.
const Row kRows[] = {
    {"enabled", &R::enabled, 0, 0, 1},
    {"noteInChannel", &R::noteInChannel, 0, 0, 0},
    {"nextKey", &R::nextKey, 96, 96, 37},
    {"previousKey", &R::previousKey, 95, 95, 36},
    {"noteOutChannel", &R::noteOutChannel, 0, 0, 0},
    {"noteOutKind", &R::noteOutKind, 0xC0, 0xC0, 0xB0},
    {"noteOutData1", &R::noteOutData1, -1, -1, 1},
    {"noteOutChoice", &R::noteOutChoice, 132, 132, 2},
    {"noteTableNumber", &R::noteTableNumber, 0, 0, 0},
    {"stepPosition", &R::stepPosition, -1, -1, 0},
    {"wrap", &R::wrap, 1, 0, 0},
    {"noteTriggers", &R::noteTriggers, 1, 1, 1},
    {"lastPressure", &R::lastPressure, 0, 0, 0},
    {"side", &R::side, 0, 0, 0},
    {"controlInChannel", &R::controlInChannel, 0, 0, 0},
    {"controlOutChannel", &R::controlOutChannel, 0, 0, 0},
    {"controlInKind", &R::controlInKind, 0xB0, 0xB0, 0xB0},
    {"controlInData1", &R::controlInData1, 1, 1, 1},
    {"controlInChoice", &R::controlInChoice, 2, 2, 2},
    {"mode", &R::mode, 1, 1, 1},
    {"passInput", &R::passInput, 0, 0, 0},
    {"threshold", &R::threshold, 0, 0, 90},
    {"noteSounding", &R::noteSounding, 0, 0, 0},
    {"controlOutKind", &R::controlOutKind, 0x90, 0x90, 0x90},
    {"controlOutData1", &R::controlOutData1, 60, 60, 60},
    {"controlOutChoice", &R::controlOutChoice, 61, 61, 61},
    {"controlTableNumber", &R::controlTableNumber, 0, 0, 0},
    {"autoStepDirection", &R::autoStepDirection, 0, 0, 0},
    {"autoStepCount", &R::autoStepCount, 0, 0, 0},
    {"autoStepDelay", &R::autoStepDelay, 1000, 1000, 1000},
    {"lastValue", &R::lastValue, 0, 0, 0},
};

// Holds what the table of rows cannot: pointers, floats and reserved bytes, which are the same for
// all three makers. The table pointers must agree with the table number 0 in the rows.
void ExpectCommon(const R& p) {
  EXPECT_EQ(p.noteTable, &gDefaultTable);
  EXPECT_EQ(p.controlTable, &gDefaultTable);
  EXPECT_EQ(p.holdTime, 0.1f);
  EXPECT_EQ(p.holdTimer, 0.0f);
  EXPECT_EQ(p.decayTimer, 0.0f);
  EXPECT_EQ(p.activity, 0.0f);
  const uint8_t zeros[sizeof p.reserved168] = {};
  EXPECT_EQ(std::memcmp(p.reserved168, zeros, sizeof zeros), 0);
}

// A record full of garbage shows that the makers set every field.
R Garbage() {
  R p;
  // Each 32-bit field becomes 0xA5A5A5A5, which no row expects, so one that a maker skips fails
  // its comparison.
  std::memset(static_cast<void*>(&p), 0xA5, sizeof p);
  return p;
}

TEST(MidiProcessorDefaults, EachMakerWritesItsValues) {
  // The ids are compared at the end, and a fixed seed makes that outcome the same on every run.
  SetRandomSeed(17);
  R preset = Garbage(), program = Garbage(), fresh = Garbage();
  InitPresetChanger(preset);
  InitProgramChanger(program);
  InitNewMidiProcessor(fresh, 3);
  EXPECT_EQ(BoundedField(preset.name), "Preset Changer");
  EXPECT_EQ(BoundedField(program.name), "Program Changer");
  EXPECT_EQ(BoundedField(fresh.name), "MProcess 3");
  for (const Row& row : kRows) {
    EXPECT_EQ(preset.*row.member, row.presetChanger) << "Preset Changer " << row.field;
    EXPECT_EQ(program.*row.member, row.programChanger) << "Program Changer " << row.field;
    EXPECT_EQ(fresh.*row.member, row.fresh) << "MProcess " << row.field;
  }
  for (const R* p : {&preset, &program, &fresh}) ExpectCommon(*p);
  EXPECT_NE(preset.id, program.id);
  EXPECT_NE(program.id, fresh.id);
}

class MidiProcessorMakers : public ::testing::Test {
protected:
  void SetUp() override {
    Clear();
    // The failures provoked below call the alert, and an empty one lets them pass silently.
    SetAllocationFailureAlert([] {});
  }
  void TearDown() override {
    FailNextAllocations(0);
    SetAllocationFailureAlert(nullptr);
    Clear();
  }
  // Goes through every slot whatever the count says, because a test sets the count to the maximum
  // while the slots are empty.
  static void Clear() {
    for (R*& p : gMidiProcessors) {
      FreeMemory(p);
      p = nullptr;
    }
    gMidiProcessorCount = 0;
  }
};

TEST_F(MidiProcessorMakers, PresetChangerIsProcessorZeroAndProgramChangerIsAppended) {
  CreatePresetChanger();
  ASSERT_EQ(gMidiProcessorCount, 1);
  EXPECT_EQ(BoundedField(gMidiProcessors[0]->name), "Preset Changer");
  AddProgramChanger();
  ASSERT_EQ(gMidiProcessorCount, 2);
  EXPECT_EQ(BoundedField(gMidiProcessors[1]->name), "Program Changer");
  // The name alone would not show that the values are right; wrap is 1 in the Preset Changer.
  EXPECT_EQ(gMidiProcessors[1]->wrap, 0);
}

TEST_F(MidiProcessorMakers, FullLibraryOrNoMemoryChangesNothing) {
  // Only the count marks the library as full. The maker has to test it before storing, since the
  // next slot would lie past the end of the array.
  gMidiProcessorCount = kMaxMidiProcessors;
  AddProgramChanger();
  EXPECT_EQ(gMidiProcessorCount, kMaxMidiProcessors);
  // Back to 0, so that the next call gets past the test for a full library and reaches the failing
  // allocation.
  gMidiProcessorCount = 0;

  FailNextAllocations(1);
  AddProgramChanger();
  EXPECT_EQ(gMidiProcessorCount, 0);
  // Has to be set again, because the failure asked for above was used up by AddProgramChanger.
  FailNextAllocations(1);
  CreatePresetChanger();
  EXPECT_EQ(gMidiProcessorCount, 0);
  EXPECT_EQ(gMidiProcessors[0], nullptr);
}

}  // namespace
