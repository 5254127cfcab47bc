// Controllers attached to a voice by NoteOn: which slots fill, what each copy starts with, the
// library Controllers reset on every start, resumes from saved steps, and voices reused after
// the engine stopped, voices were reset or a recording ended keeping nothing of their old note.
#include <gtest/gtest.h>

#include <array>

#include "data/codecs/ControllerCodec.h"
#include "data/libraries/Libraries.h"
#include "engine/EngineControl.h"
#include "engine/control/ModulationSlots.h"
#include "engine/control/VoiceModulation.h"
#include "engine/voices/VoicePool.h"
#include "tests/engine/control/ModulationScene.h"

namespace {

using D = RoutingDestination;
using LayerControllers = ModulationScene;

int32_t ActiveSlots(const Voice& v) {
  int32_t n = 0;
  for (const ModulationSlot& slot : v.Slots) n += slot.active;
  return n;
}

TEST_F(LayerControllers, UnroutedLayerFillsNoSlotButEveryControllerIsReset) {
  ControllerRecord& a = Modulator(0);
  ControllerRecord& b = Modulator(3);
  a.startPhase = 0.25f;
  a.phase = 0.9f;
  a.step = 7;
  b.step = 2;
  b.amount = 0.5f;  // no amount input: back to 1
  Route(1, 0, Bit(D::OutputLevel));  // another layer
  Voice* v = Note(0);
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(ActiveSlots(*v), 0);
  EXPECT_FLOAT_EQ(a.phase, 0.75f);
  EXPECT_EQ(a.step, -1);
  EXPECT_FLOAT_EQ(b.phase, 1.0f);
  EXPECT_EQ(b.step, -1);
  EXPECT_FLOAT_EQ(b.amount, 1.0f);
}

TEST_F(LayerControllers, SlotsFollowTheMaskAndTheHighestControllerHoldsADestination) {
  Modulator(0);
  Modulator(2).amountInputNumber = 1;
  controllers[2].amount = 0.25f;  // its input last set this: it stays
  Route(0, 0, Bit(D::OutputLevel) | Bit(D::Panning) | Bit(D::ZoneReset) | Bit(D::EnvelopeSelect));
  Route(0, 2, Bit(D::OutputLevel) | Bit(D::RgnSpOffset));
  Voice* v = Note(0);
  EXPECT_EQ(ActiveSlots(*v), 3);  // zone reset and envelope select have no slot
  EXPECT_EQ(v->Slots[kSlotLevel].controller.id, 1002);
  EXPECT_FLOAT_EQ(v->Slots[kSlotLevel].controller.amount, 0.25f);
  EXPECT_EQ(v->Slots[kSlotLevel].savedStepLink, &controllers[2].savedStep);
  EXPECT_EQ(v->Slots[kSlotPanning].controller.id, 1000);
  EXPECT_EQ(v->Slots[kSlotSpOffset].controller.id, 1002);
  EXPECT_FLOAT_EQ(controllers[2].amount, 0.25f);
}

TEST_F(LayerControllers, FirstValuesAfterAFreshStart) {
  // Abs. rgn start starts at step -1 and takes entry 0 first; Output level starts at step 0
  // and takes entry 1 (10) first, in the voice's first buffer since the start phase is 0.
  Modulator(0);
  Route(0, 0, Bit(D::AbsRegionStart) | Bit(D::OutputLevel));
  Voice* v = Note(0);
  EXPECT_EQ(v->Slots[kSlotAbsStart].controller.step, -1);
  EXPECT_EQ(v->Slots[kSlotLevel].controller.step, 0);
  Update(v);
  EXPECT_EQ(v->Slots[kSlotAbsStart].controller.step, 0);
  EXPECT_FLOAT_EQ(v->ZoneCopy.level, 10.0f / 127.0f);
  EXPECT_EQ(Active(0, D::AbsRegionStart), 1);
  EXPECT_EQ(LastValue(0, D::AbsRegionStart), 0);
  EXPECT_EQ(LastValue(0, D::OutputLevel), 10);
}

TEST_F(LayerControllers, ContinueResumesEverySlotAtTheSavedStepDecodedOrWritten) {
  // The saved step as a stored Controller holds it (word at byte 52), 5; a step written at
  // run time beyond the Table's 512 values starts afresh.
  std::array<uint8_t, kControllerRecordSize> image{};
  image[23] = 1;  // kind: modulator
  image[52 + 3] = 5;
  ControllerRecord decoded{};
  ASSERT_TRUE(DecodeControllerRecord(image, decoded).ok());
  ControllerRecord& c = Modulator(0);
  c.savedStep = decoded.savedStep;
  EXPECT_EQ(c.savedStep, 5);
  Route(0, 0, Bit(D::AbsRegionStart) | Bit(D::OutputLevel) | Bit(D::WaveMix));
  scene[0].continueSetting = 1;
  Voice* v = Note(0);
  for (int32_t s : {kSlotAbsStart, kSlotLevel, kSlotWaveMix}) {
    EXPECT_EQ(v->Slots[s].controller.step, 5) << s;
  }
  c.savedStep = 900;
  scene[1].continueSetting = 1;
  Voice* w = Note(1, 0, 61);
  EXPECT_EQ(w->Slots[kSlotLevel].controller.step, -1);
}

// A voice whose note ended with the engine, or as a recording, is started again: no slot of
// the old note acts, and the old links write nothing when the new note stops.
TEST_F(LayerControllers, ReusedVoicesKeepNothingOfTheirOldNote) {
  struct Ending {
    const char* name;
    void (*end)(Voice&);
    bool renders;  // the render cycle ends it
  };
  const Ending endings[] = {
      {"StopAudio", [](Voice&) { StopAudio(); }, false},
      {"ResetVoices", [](Voice&) { ResetVoices(); }, false},
      {"recording end", [](Voice& v) { v.FinishRequest = 1; }, true},
  };
  for (const Ending& e : endings) {
    SCOPED_TRACE(e.name);
    ClearVoices();
    ControllerRecord& old = Modulator(5);
    old.savedStep = 3;
    Route(0, 5, Bit(D::OutputLevel) | Bit(D::TableValue));
    scene[0].play.type = kZoneRec;
    Voice* v = Note(0);
    ASSERT_NE(v, nullptr);
    const int32_t index = static_cast<int32_t>(v - gVoices);
    ASSERT_EQ(v->Slots[kSlotLevel].active, 1);
    e.end(*v);
    if (e.renders) {
      ASSERT_EQ(RenderOfflineBuffers(1), 1);
    }
    if (gAudioRunning.load() == 0) StartAudio();
    scene[0].play.type = kZonePlay;
    Route(0, 5, 0);
    gControllers[5] = nullptr;  // the old Controller is gone
    Voice* again = Note(1, 0, 61);  // the free list hands out the same voice again
    ASSERT_EQ(again, &gVoices[index]);
    EXPECT_EQ(ActiveSlots(*again), 0);
    StopVoiceModulation(*again);
    EXPECT_EQ(old.savedStep, 3);
  }
}

}  // namespace
