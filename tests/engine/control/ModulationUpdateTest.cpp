// The modulation update through the render cycle and by hand: rates and steps, one-shot ends,
// Voice Layers and voices out of control, the inputs between Controllers, the stop that stores
// steps, and the changes that reach the slots of sounding voices.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "data/libraries/Libraries.h"
#include "engine/control/ControllerChanges.h"
#include "engine/control/ModulationSlots.h"
#include "engine/control/VoiceModulation.h"
#include "engine/voices/NoteOn.h"
#include "engine/voices/VoicePool.h"
#include "platform/audio/OfflineDevice.h"
#include "tests/engine/control/ModulationScene.h"

namespace {

using D = RoutingDestination;
using ModulationUpdate = ModulationScene;

// The buffers (1-based) in which the Output level slot of a voice takes a step, over `buffers`.
std::vector<int32_t> StepBuffers(ModulationScene& s, float rate, int32_t buffers) {
  s.Modulator(0, rate);
  s.Route(0, 0, RoutingBit(D::OutputLevel));
  Voice* v = s.Note(0);
  std::vector<int32_t> stepped;
  int32_t step = v->Slots[kSlotLevel].controller.step;
  for (int32_t b = 1; b <= buffers; ++b) {
    ModulationScene::Update(v);
    if (v->Slots[kSlotLevel].controller.step != step) stepped.push_back(b);
    step = v->Slots[kSlotLevel].controller.step;
  }
  return stepped;
}

TEST_F(ModulationUpdate, RatesStepOncePerBufferAtMost) {
  EXPECT_EQ(StepBuffers(*this, 0.0f, 5), std::vector<int32_t>{1});  // rate 0: only the first
  ClearVoices();
  EXPECT_EQ(StepBuffers(*this, 2.5f, 4), (std::vector<int32_t>{1, 2, 3, 4}));
  ClearVoices();
  EXPECT_EQ(StepBuffers(*this, 0.25f, 12), (std::vector<int32_t>{1, 4, 8, 12}));
}

TEST_F(ModulationUpdate, OneShotEndsOnItsLastEntryAndLengthOneRepeatsEntryZero) {
  float values[kTableValueCount] = {0, 50, 100};
  TableRecord three{"", 3, values};
  ControllerRecord& c = Modulator(0, 1.0f, &three);
  c.oneShot = 1;
  Route(0, 0, Bit(D::OutputLevel));
  Voice* v = Note(0);
  const float expected[] = {50, 100, 100};
  for (float level : expected) {
    Update(v);
    EXPECT_FLOAT_EQ(v->ZoneCopy.level, level / 127.0f);
  }
  EXPECT_EQ(v->Slots[kSlotLevel].active, 0);
  EXPECT_EQ(c.step, 2);  // the library Controller stays on its last step
  v->ZoneCopy.level = 0.0f;
  Update(v);
  EXPECT_FLOAT_EQ(v->ZoneCopy.level, 0.0f);

  ClearVoices();
  TableRecord one{"", 1, values};
  values[0] = 7;
  Modulator(0, 1.0f, &one);
  v = Note(0);
  for (int32_t b = 0; b < 3; ++b) {
    Update(v);
    EXPECT_FLOAT_EQ(v->ZoneCopy.level, 7.0f / 127.0f);
    EXPECT_EQ(v->Slots[kSlotLevel].controller.step, 0);
  }
}

TEST_F(ModulationUpdate, LibraryControllersStepOnceForEachLayerThatSounds) {
  ControllerRecord& c = Modulator(0);
  Route(0, 0, Bit(D::OutputLevel));
  Route(1, 0, Bit(D::OutputLevel));
  Map(0, 60, 60, 0, 0);
  Map(1, 60, 60, 1, 0);
  gNoteEventsThisBuffer = 0;
  NoteOn(0, 60, 100);
  ASSERT_EQ(RenderOfflineBuffers(1), 1);
  EXPECT_EQ(c.step, 1);  // -1, then once per layer
  int32_t walked = 0;
  for (Voice* v = gActiveVoices; v; v = v->Next, ++walked) {
    EXPECT_EQ(v->Slots[kSlotLevel].controller.step, 1);  // each slot once
  }
  EXPECT_EQ(walked, 2);
}

TEST_F(ModulationUpdate, AVoiceOutOfControlFirstInItsLayerHoldsTheLibraryAndWritesNothing) {
  ControllerRecord& c = Modulator(0);
  Route(0, 0, Bit(D::OutputLevel));
  Voice* older = Note(0);
  Voice* newer = Note(1, 0, 61);  // the newest, walked first
  newer->ZoneCopy.noControl = 1;
  ASSERT_EQ(RenderOfflineBuffers(1), 1);
  EXPECT_EQ(c.step, -1);
  EXPECT_EQ(newer->Slots[kSlotLevel].controller.step, 0);
  EXPECT_EQ(older->Slots[kSlotLevel].controller.step, 1);
  EXPECT_EQ(Active(0, D::OutputLevel), 0);  // the stepping voice was the second of its layer
}

TEST_F(ModulationUpdate, InputsFeedRateAmountAndTableInIndexOrder) {
  float feedValues[kTableValueCount] = {};
  feedValues[0] = 63.5f;
  TableRecord feed{"", 1, feedValues};
  ControllerRecord& source = Modulator(0, 1.0f, &feed);
  ControllerRecord& fed = Modulator(1, 1.0f);
  fed.rateInput = &source;
  fed.amountInput = &source;
  fed.amountInputNumber = 1;
  fed.tableSelectInput = &source;
  fed.tableSelectCurveTable = 2;  // Table 2 is 10 everywhere: m = 11, held to the count
  fed.tableSelectCurve = tables[1].values;
  Route(0, 1, Bit(D::OutputLevel) | Bit(D::Fuzz));
  Voice* v = Note(0);
  Update(v);  // the source takes its first step in this call, before the inputs read it
  const ControllerRecord& slot = v->Slots[kSlotLevel].controller;
  EXPECT_FLOAT_EQ(slot.rate, (63.0f + 0.01f) / 127.0f);  // Default Table at trunc(63.5)
  EXPECT_FLOAT_EQ(fed.amount, 63.0f / 127.0f);
  EXPECT_FLOAT_EQ(slot.amount, 63.0f / 127.0f);
  EXPECT_EQ(fed.steppedTableNumber, 2);
  EXPECT_EQ(slot.steppedTable, &tables[1]);
  EXPECT_FLOAT_EQ(fed.rate, 1.0f);  // the library rate stays
  const ControllerRecord& fuzz = v->Slots[kSlotFuzz].controller;
  EXPECT_FLOAT_EQ(fuzz.rate, 1.0f);  // the Fuzz slot keeps what it was attached with
  EXPECT_FLOAT_EQ(fuzz.amount, 1.0f);
  EXPECT_EQ(fuzz.steppedTable, &stepping);
}

TEST_F(ModulationUpdate, InputsBeforeAFirstStepOrWithStrangeTablesStayInside) {
  ControllerRecord& source = Modulator(0, 0.25f);
  source.startPhase = 0.5f;  // no step in the first buffer
  ControllerRecord& fed = Modulator(1, 1.0f);
  fed.rateInput = &source;
  Route(0, 1, Bit(D::OutputLevel));
  Voice* v = Note(0);
  Update(v);
  EXPECT_EQ(source.step, -1);
  EXPECT_FLOAT_EQ(v->Slots[kSlotLevel].controller.rate, 1.0f);

  for (int32_t table : {-3, 0, 3}) {
    SCOPED_TRACE(table);
    ClearVoices();
    source.startPhase = 0.0f;
    fed.rateCurveTable = table;
    fed.rateCurve = nullptr;
    fed.amountInput = &source;
    fed.amountInputNumber = 1;
    fed.amountCurveTable = table;
    fed.tableSelectInput = &source;
    fed.tableSelectCurveTable = table;
    fed.tableSelectCurve = nullptr;
    v = Note(0);
    Update(v);  // the source reads 0 (entry 0 of the stepping Table): Default Table entry 0
    EXPECT_FLOAT_EQ(v->Slots[kSlotLevel].controller.rate, 0.01f / 127.0f);
    EXPECT_FLOAT_EQ(fed.amount, 0.0f);
    EXPECT_EQ(fed.steppedTableNumber, 1);
  }
}

TEST_F(ModulationUpdate, StopStoresStepsOfThisNoteOnlyAndTheLastSlotWins) {
  ControllerRecord& c = Modulator(0);
  Route(0, 0, Bit(D::TableIndex) | Bit(D::SelectTable));
  Voice* v = Note(0);
  v->Slots[kSlotTableIndex].controller.step = 4;
  v->Slots[kSlotSelectTable].controller.step = 9;  // written after Table Index
  StopVoiceModulation(*v);
  EXPECT_EQ(c.savedStep, 9);
  for (const ModulationSlot& slot : v->Slots) {
    EXPECT_EQ(slot.active, 0);
    EXPECT_EQ(slot.savedStepLink, nullptr);
  }
  c.savedStep = 2;
  StopVoiceModulation(*v);  // a second stop of the same note writes nothing
  EXPECT_EQ(c.savedStep, 2);

  // A one-shot slot idled during its note still stores its step.
  ClearVoices();
  c.oneShot = 1;
  stepping.length = 2;
  Route(0, 0, Bit(D::OutputLevel));
  v = Note(0);
  Update(v);
  Update(v);
  ASSERT_EQ(v->Slots[kSlotLevel].active, 0);
  StopVoiceModulation(*v);
  EXPECT_EQ(c.savedStep, 1);
}

TEST_F(ModulationUpdate, ChangesReachActiveSlotsOfTheControllerOnly) {
  ControllerRecord& c = Modulator(0);
  Modulator(1);
  Route(0, 0, Bit(D::OutputLevel) | Bit(D::Panning) | Bit(D::Fuzz) | Bit(D::TableLength));
  Route(0, 1, Bit(D::Tuning));
  Voice* v = Note(0);
  v->Slots[kSlotPanning].controller.step = 400;  // beyond the 13-entry stepping Table
  c.rate = 3.0f;
  c.amount = 0.5f;
  c.steppedTable = &tables[0];
  CopyControllerRateToVoice(*v, c);
  CopyControllerAmountToVoice(*v, c);
  CopyControllerTableToVoice(*v, c);
  for (int32_t s : {kSlotLevel, kSlotPanning}) {
    EXPECT_FLOAT_EQ(v->Slots[s].controller.rate, 3.0f);
    EXPECT_FLOAT_EQ(v->Slots[s].controller.amount, 0.5f);
    EXPECT_EQ(v->Slots[s].controller.steppedTable, &tables[0]);
    EXPECT_EQ(v->Slots[s].controller.steppedTableNumber, 0);
  }
  EXPECT_EQ(v->Slots[kSlotPanning].controller.step, 400);
  for (int32_t s : {kSlotFuzz, kSlotTableLength}) {
    EXPECT_FLOAT_EQ(v->Slots[s].controller.rate, 1.0f);
    EXPECT_EQ(v->Slots[s].controller.steppedTable, &stepping);
  }
  EXPECT_FLOAT_EQ(v->Slots[kSlotTuning].controller.rate, 1.0f);
  Update(v);
  EXPECT_EQ(v->Slots[kSlotPanning].controller.step, 0);  // past the new Table's end: wraps

  v->Slots[kSlotLevel].active = 0;  // an idle slot is not changed
  SetVoiceControllerRate(*v, c, 9.0f);
  EXPECT_FLOAT_EQ(v->Slots[kSlotLevel].controller.rate, 3.0f);
  EXPECT_FLOAT_EQ(v->Slots[kSlotPanning].controller.rate, 9.0f);
}

TEST_F(ModulationUpdate, UnlinkedControllerIsNeverWrittenAgain) {
  ControllerRecord& c = Modulator(0);
  c.savedStep = 6;
  Route(0, 0, Bit(D::OutputLevel));
  Voice* v = Note(0);
  UnlinkControllerFromVoices(c);
  EXPECT_EQ(v->Slots[kSlotLevel].active, 0);
  StopVoiceModulation(*v);
  EXPECT_EQ(c.savedStep, 6);
}

// The Controller editor's rate edit races the render cycle; the engine lock keeps them apart.
TEST_F(ModulationUpdate, RateEditsWhileBuffersRenderStayWhole) {
  ControllerRecord& c = Modulator(0, 0.5f);
  Route(0, 0, Bit(D::OutputLevel));
  Voice* v = Note(0);
  std::atomic<bool> done{false};
  std::thread editor([&] {
    for (int32_t i = 0; i < 2000; ++i) {
      c.rate = (i % 2) ? 0.5f : 2.0f;
      CopyControllerRateToSoundingVoices(c);
    }
    done = true;
  });
  while (!done) RenderOfflineBuffers(1);
  editor.join();
  EXPECT_FLOAT_EQ(v->Slots[kSlotLevel].controller.rate, 0.5f);  // the last edit
}

}  // namespace
