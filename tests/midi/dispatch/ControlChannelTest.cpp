// The control channel's global functions, routed pressure and pitch bend, the modulators fed
// by MIDI, and control changes posted by the main thread.
#include <gtest/gtest.h>

#include <atomic>
#include <bit>
#include <thread>

#include "tests/midi/NoteScene.h"
#include "engine/control/ModulationSlots.h"
#include "data/libraries/Libraries.h"
#include "data/records/BuiltinTables.h"
#include "data/records/PresetRecord.h"
#include "data/records/TableRecord.h"
#include "data/setup/PreferenceSettings.h"
#include "engine/control/SaturateRequest.h"
#include "engine/exports/OutputBufferExports.h"
#include "engine/memory/SampleBufferClear.h"
#include "engine/render/OutputMix.h"
#include "engine/voices/NoteOn.h"
#include "engine/voices/VoicePool.h"
#include "midi/dispatch/LocalControlChange.h"
#include "midi/queues/MidiDoors.h"
#include "midi/dispatch/MidiLearn.h"
#include "platform/audio/OfflineDevice.h"
#include "platform/realtime/EngineLock.h"
#include "tests/support/AllocationTripwire.h"

namespace {

using ControlChannel = NoteScene;

// Posts one control change and renders the buffer that dispatches it, so a test can check the
// effect at once. The channel is 0 to 15: channel 3 gives status 0xB3.
void Control(uint8_t channel, uint8_t controller, uint8_t value) {
  PostChannelMessage(static_cast<uint8_t>(0xB0 | channel), controller, value);
  NoteScene::Render();
}

}  // namespace

TEST_F(ControlChannel, TheFirstMatchingRuleActs) {
  // Save and saturate hold the controller number itself, so both sit on controller 0 here. The
  // voice limit and clear settings hold the number plus one, so 0 assigns no controller to the
  // voice limit.
  gSaveOutputController = 0;
  gSaturateController = 0;
  gVoiceLimitController = 0;
  gClearBufferController = 1;  // controller 0
  Map(0, 0, 0, 127, 0);
  PostNote(0x90, 60, 100);
  Render();
  Active(0)->ZoneCopy.noControl = 1;
  const struct {
    const char* name;
    int32_t value;
    int32_t saturatePending;
    int32_t save, saturate, noControl, clear;
  } cases[] = {
      {"the save controller at 127", 127, 0, 1, 0, 1, 0},
      {"the save controller at 0", 0, 0, 1, 0, 1, 0},
      {"then the saturate controller", 5, 0, 0, 1, 1, 0},
      {"saturate pending: unfreeze", 5, 1, 0, 1, 0, 0},
  };
  // Four rules compete for controller 0. Values 0 and 127 go to save, and value 5 falls through to
  // saturate. Clear would accept value 0, yet its request stays 0 because save has already taken
  // the message.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    gSaveOutputRequest = 0;
    gSaturateRequest = c.saturatePending;
    // Set to 1 again so that a 0 afterwards can only come from this case's message.
    Active(0)->ZoneCopy.noControl = 1;
    Control(0, 0, static_cast<uint8_t>(c.value));
    EXPECT_EQ(gSaveOutputRequest.load(), c.save);
    EXPECT_EQ(gSaturateRequest.load(), c.saturate);
    EXPECT_EQ(Active(0)->ZoneCopy.noControl, c.noControl);
    EXPECT_EQ(gClearBufferRequest.load(), c.clear);
  }
  // With only the clear controller left on controller 5: value 0 only.
  gClearBufferController = 6;
  Control(0, 5, 1);
  EXPECT_EQ(gClearBufferRequest.load(), 0);
  Control(0, 5, 0);
  EXPECT_EQ(gClearBufferRequest.load(), 1);
}

// The limit is the configured maximum scaled by value / 127 and cut to a whole number: 100 * 64 /
// 127 gives 50. Three playing voices fit under 50, so none ends; value 0 ends all three. The
// recording is on the active list but is not counted as playing.
TEST_F(ControlChannel, TheVoiceLimitEndsTheNewestPlayingVoices) {
  gConfiguredMaxVoices = 100;
  gMaxVoices = 100;
  gVoiceLimitController = 34;  // controller 33
  Map(0, 0, 0, 127, 0);
  Map(1, 1, 0, 127, 1);
  gSceneZones[1].play.type = kZoneRec;
  PostNote(0x91, 70, 100);  // a recording, oldest
  for (uint8_t k = 60; k < 63; ++k) PostNote(0x90, k, 100);
  Render(2);
  ASSERT_EQ(ActiveCount(), 4);
  ASSERT_EQ(gPlayingVoiceCount.load(), 3);
  const struct {
    int32_t value;
    int32_t maxVoices;
    int32_t ended;  // newest playing voices given the one-buffer release
  } cases[] = {{127, 100, 0}, {64, 50, 0}, {0, 0, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    // 99 stands apart from the 1 of a one-buffer release, so a voice the message ended can be told
    // from one left alone.
    for (int32_t i = 0; i < 4; ++i) Active(i)->AmpEnvelope.ReleaseBuffers = 99;
    // The pointers are taken before the message so that the checks below follow the same voices
    // even if the list changes. The list is newest first, which puts the recording at index 3.
    Voice* voices[4];
    for (int32_t i = 0; i < 4; ++i) voices[i] = Active(i);
    Control(0, 33, static_cast<uint8_t>(c.value));
    EXPECT_EQ(gMaxVoices.load(), c.maxVoices);
    for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(voices[i]->AmpEnvelope.ReleaseBuffers == 1, i < c.ended) << i;
    EXPECT_EQ(voices[3]->AmpEnvelope.ReleaseBuffers, 99);  // the recording goes on
  }
}

// The scene's control channel is 0. There controller 71 sets levels 1 and 5 together, with 64
// becoming about 0.504. On channel 3 the same controller follows layer 0's routing to the zone's
// fuzz and leaves the levels as they were.
TEST_F(ControlChannel, OutputLevelsOnlyOnTheControlChannel) {
  Map(0, 3, 0, 127, 0);
  gCurrentPreset.routing[0][71] = static_cast<int32_t>(RoutingBit(RoutingDestination::Fuzz));
  Control(0, 71, 64);
  EXPECT_FLOAT_EQ(gOutputLevels[1], 64.0f / 127.0f);
  EXPECT_FLOAT_EQ(gOutputLevels[5], 64.0f / 127.0f);
  EXPECT_FLOAT_EQ(gOutputLevels[0], 1.0f);
  const float fuzz = gSceneZones[0].play.fuzz;
  Control(3, 72, 10);  // off the control channel: an ordinary routed controller
  EXPECT_FLOAT_EQ(gOutputLevels[2], 1.0f);
  Control(3, 71, 10);
  EXPECT_FLOAT_EQ(gOutputLevels[1], 64.0f / 127.0f);
  EXPECT_NE(gSceneZones[0].play.fuzz, fuzz);
}

TEST_F(ControlChannel, PressureAndBendReachZonesVoicesAndControllers) {
  Map(0, 2, 0, 127, 0);
  const int32_t fuzz = static_cast<int32_t>(RoutingBit(RoutingDestination::Fuzz));
  gCurrentPreset.routing[0][kPolyPressureSource] = fuzz;
  gCurrentPreset.routing[0][kChannelPressureSource] = fuzz;
  gCurrentPreset.routing[0][kPitchBendSource] = fuzz;
  AddController(kControllerMidiSource, kPolyPressureSource);
  AddController(kControllerMidiSource, kPitchBendSource);
  ControllerRecord& byKey = AddController(kControllerModulator);
  // Input numbers count Controllers from 1: input 1 is the poly pressure source at index 0, and
  // input 2 below is the pitch bend source at index 1. RouteToSlot takes indexes, so the two
  // modulators are 2 and 3 there.
  byKey.rateInputNumber = 1;
  ControllerRecord& byBend = AddController(kControllerModulator);
  byBend.amountInputNumber = 2;
  // Both voices hold copies of the two modulators, in slots that leave a playing voice's sound.
  RouteToSlot(0, 2, kSlotErase);
  RouteToSlot(0, 3, kSlotThreshold);
  // Posted after the routing, because a voice takes its Controller copies when it starts. Key 61
  // comes second and is therefore Active(0).
  PostNote(0x92, 60, 100);
  PostNote(0x92, 61, 100);
  Render();
  ASSERT_EQ(ActiveCount(), 2);
  // Poly pressure: key 61's voice only, in its own copy; the Controller keeps its rate.
  Voice* key61 = Active(0);
  Voice* key60 = Active(1);
  const float zoneFuzz = gSceneZones[0].play.fuzz;
  PostChannelMessage(0xA2, 61, 40);
  Render();
  // The fuzz route scales the value by 0.25, so pressure 40 gives 10. The unchanged zone value
  // below shows that poly pressure goes to the voice and not to the zone it came from.
  EXPECT_FLOAT_EQ(key61->Fuzz, 40.0f * 0.25f);
  EXPECT_FLOAT_EQ(gSceneZones[0].play.fuzz, zoneFuzz);
  EXPECT_FLOAT_EQ(HeldCopy(*key61, kSlotErase).rate, 40.0f / 127.0f);
  // 0.5 is the rate AddController gives, still in place because the pressure was for the other
  // key.
  EXPECT_FLOAT_EQ(HeldCopy(*key60, kSlotErase).rate, 0.5f);
  EXPECT_FLOAT_EQ(byKey.rate, 0.5f);
  // Channel pressure and pitch bend: the zone; the Controllers see the bend's upper 7 bits.
  PostChannelMessage(0xD2, 0, 20);
  // The queue carries channel pressure in the second data byte, with 0 in the first.
  Render();
  EXPECT_FLOAT_EQ(gSceneZones[0].play.fuzz, 20.0f * 0.25f);
  // The lower seven bits are 127 and the upper seven are 30; the amount becomes 30 / 127, about
  // 0.236, so the lower bits do not count for the Controllers.
  PostChannelMessage(0xE2, 127, 30);
  Render();
  EXPECT_NE(gSceneZones[0].play.fuzz, 20.0f * 0.25f);
  EXPECT_FLOAT_EQ(byBend.amount, 30.0f / 127.0f);
  // The amount reaches both voices of the channel.
  EXPECT_FLOAT_EQ(HeldCopy(*key61, kSlotThreshold).amount, 30.0f / 127.0f);
  EXPECT_FLOAT_EQ(HeldCopy(*key60, kSlotThreshold).amount, 30.0f / 127.0f);
}

// The rate is the curve's entry at the input value, divided by 127, which is why value 0 gives
// 0.01 / 127 while the amount gives 0. The table select is the value plus one, held to the Table
// count: 5 selects Table 6, and 64 with ten Tables selects 10. Where the input is refused, the
// rate 0.5, amount 1 and Table 3 set beforehand remain.
TEST_F(ControlChannel, ModulatorInputsTheirCurvesAndBounds) {
  Map(0, 3, 0, 127, 0);
  PostNote(0x93, 60, 100);
  Render();
  TableRecord tables[10]{};
  for (auto& t : tables) {
    t.length = 128;
    t.values = gDefaultTable.values;
  }
  const struct {
    const char* name;
    int32_t tableCount;
    int32_t inputNumber;   // of the rate, amount and table-select inputs
    int32_t inputKind;     // of Controller 1
    int32_t curveTable;
    int32_t value;
    float rate, amount;
    int32_t stepped;
  } cases[] = {
      {"mod wheel", 10, 1, kControllerMidiSource, 0, 64, 64.0f / 127, 64.0f / 127, 10},
      {"entry 0 is 0.01", 10, 1, kControllerMidiSource, 0, 0, 0.01f / 127, 0.0f, 1},
      {"Table past the count reads the Default", 10, 1, kControllerMidiSource, 11, 5, 5.0f / 127, 5.0f / 127, 6},
      {"no Tables: no select", 0, 1, kControllerMidiSource, 0, 127, 1.0f, 1.0f, 3},
      {"input out of range", 10, 7, kControllerMidiSource, 0, 64, 0.5f, 1.0f, 3},
      {"input of another kind", 10, 1, 2, 0, 64, 0.5f, 1.0f, 3},
      {"input a modulator", 10, 1, kControllerModulator, 0, 64, 0.5f, 1.0f, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Starting the count over makes the input Controller number 1 and the modulator number 2 in
    // every case, so input number 7 is out of range.
    gControllerCount = 0;
    gTableCount = c.tableCount;
    for (int32_t i = 0; i < 10; ++i) gTables[i] = &tables[i];
    ControllerRecord& wheel = AddController(c.inputKind, 1);
    ControllerRecord& m = AddController(kControllerModulator);
    m.rateInputNumber = m.amountInputNumber = m.tableSelectInputNumber = c.inputNumber;
    m.rateCurveTable = m.amountCurveTable = m.tableSelectCurveTable = c.curveTable;
    m.steppedTableNumber = 3;
    Control(3, 1, static_cast<uint8_t>(c.value));
    EXPECT_FLOAT_EQ(m.rate, c.rate);
    EXPECT_FLOAT_EQ(m.amount, c.amount);
    EXPECT_EQ(m.steppedTableNumber, c.stepped);
    EXPECT_FLOAT_EQ(wheel.rate, 0.5f);  // a MIDI source is never fed itself
  }
  // The Tables live on this test's stack and TearDown does not clear gTables, so the pointers must
  // go before the test returns.
  gTableCount = 0;
  for (auto& t : gTables) t = nullptr;
}

// A local change waits in its own ring until a buffer is rendered, and an armed learn does not
// take it. Channels above 15, controllers above 127 and negative values are refused on posting.
TEST_F(ControlChannel, ALocalPedalActsAfterOneBufferAndEscapesLearn) {
  Map(0, 4, 0, 127, 0);
  ArmMidiLearn();
  EXPECT_TRUE(PostLocalControlChange(4, 64, 127));
  EXPECT_EQ(gSustainFlags[0].load(), 0);
  Render();
  EXPECT_EQ(gSustainFlags[0].load(), 1);
  EXPECT_EQ(gMidiLearn.load(), 1);  // still waiting for a real message
  CancelMidiLearn();
  const uint32_t refused = gLocalControlChangesRefused.load();
  EXPECT_FALSE(PostLocalControlChange(16, 64, 0));
  EXPECT_FALSE(PostLocalControlChange(4, 128, 0));
  EXPECT_FALSE(PostLocalControlChange(4, 64, -1));
  // The earlier Render emptied the ring, so exactly 16 changes fit. The refusal after them joins
  // the three bad arguments in the count, which makes 4.
  for (int32_t i = 0; i < 16; ++i) EXPECT_TRUE(PostLocalControlChange(4, 64, 0));
  EXPECT_FALSE(PostLocalControlChange(4, 64, 0));  // the ring is full
  EXPECT_EQ(gLocalControlChangesRefused.load(), refused + 4);
  Render();
  EXPECT_EQ(gSustainFlags[0].load(), 0);
}

TEST_F(ControlChannel, AThreadTogglingWhileTheDriverDispatchesAllocatesNothing) {
  Map(0, 4, 0, 127, 0);
  constexpr int32_t kToggles = 2000;
  std::atomic<int32_t> posted{0};
  // The counters are compared with their values at the start, so earlier counts do not matter.
  const uint64_t allocations = gRealtimeAllocations.load();
  const uint32_t waits = gRealtimeLockWaits.load();
  std::thread toggler([&] {
    for (int32_t i = 0; i < kToggles; ++i) {
      while (!PostLocalControlChange(4, 64, (i % 2) ? 0 : 127)) std::this_thread::yield();
      // Counted only once the ring has accepted the change; until then the thread yields and tries
      // the same toggle again.
      posted.fetch_add(1);
    }
  });
  while (posted.load() < kToggles) RenderOfflineBuffers(1);
  // Joined only after the loop has seen every toggle posted. The ring holds 16 changes, so the
  // thread needs the rendering to go on before it can finish.
  toggler.join();
  // Takes the changes posted after the loop's last buffer. Even toggles press the pedal and odd
  // ones lift it, so the last, number 1999, leaves it up.
  Render();
  EXPECT_EQ(gSustainFlags[0].load(), 0);  // the last toggle put the pedal up
  EXPECT_EQ(gRealtimeAllocations.load(), allocations);
  EXPECT_EQ(gRealtimeLockWaits.load(), waits);
}
