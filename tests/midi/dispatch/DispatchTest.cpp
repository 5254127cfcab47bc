// The dispatcher's limits per buffer, MIDI learn, the processors' steps and the queue bounds.
#include <gtest/gtest.h>

#include "tests/midi/NoteScene.h"
#include "tests/midi/ProcessorLibrary.h"
#include "data/libraries/Libraries.h"
#include "data/records/PresetRecord.h"
#include "engine/EngineControl.h"
#include "engine/render/OutputMix.h"
#include "engine/voices/VoicePool.h"
#include "midi/dispatch/MidiDispatch.h"
#include "midi/queues/MidiDoors.h"
#include "midi/dispatch/MidiLearn.h"
#include "midi/queues/MidiQueues.h"

namespace {

using Dispatch = NoteScene;

}  // namespace

TEST_F(Dispatch, TenNotesInOneBufferStartOverThreeBuffers) {
  Map(0, 0, 0, 127, 0);
  for (int32_t k = 0; k < 10; ++k) PostNote(0x90, static_cast<uint8_t>(40 + k), 100);
  const int32_t expected[] = {4, 8, 10, 10};
  for (int32_t started : expected) {
    Render();
    EXPECT_EQ(ActiveCount(), started);
  }
}

TEST_F(Dispatch, ANoteThatStealsIsTheLastTakenInItsBuffer) {
  Map(0, 0, 0, 127, 0);
  gMaxVoices = 1;
  PostNote(0x90, 40, 100);
  Render();
  Active(0)->KeyHeld = 0;
  PostNote(0x90, 41, 100);  // steals, and so ends the buffer's notes
  PostNote(0x80, 41, 0);
  PostNote(0x90, 42, 100);
  Render();
  EXPECT_EQ(NoteQueueReadOffset(), 8);  // two of four events taken
  EXPECT_EQ(Active(0)->Key, 41);
  EXPECT_EQ(Active(0)->KeyHeld, 1);
  Render();
  EXPECT_EQ(NoteQueueReadOffset(), 16);
}

TEST_F(Dispatch, EveryNoteQueueEntryButASoundingNoteOnIsANoteOff) {
  Map(0, 0, 0, 127, 0);
  struct Case {
    MidiEvent event;
    bool releases;
  } cases[] = {
      {{0x90, 60, 0, 0xFF}, true},    // note on with velocity 0
      {{0x80, 60, 100, 0xFF}, true},  // note off
      {{0xB0, 60, 100, 0xFF}, true},  // any other kind
      {{0x91, 60, 0, 0xFF}, false},   // another channel
  };
  for (const Case& c : cases) {
    PostNote(0x90, 60, 100);
    Render();
    Voice* v = Active(0);
    v->AmpEnvelope.Stage = kStageSustain;
    ASSERT_TRUE(EnqueueNote(c.event, c.event.status, 60, 0));
    Render();
    EXPECT_EQ(v->KeyHeld == 0, c.releases) << int(c.event.status);
    EXPECT_EQ(v->AmpEnvelope.Stage == kStageRelease, c.releases) << int(c.event.status);
    v->KeyHeld = 0;
  }
}

TEST_F(Dispatch, TwoChannelMessagesPerBufferAndLearnTakesTheNext) {
  // Controller 70 on the control channel sets output A's level: each message leaves a mark.
  PostChannelMessage(0xB0, 70, 1);
  PostChannelMessage(0xB0, 70, 2);
  PostChannelMessage(0xB0, 70, 3);
  Render();
  EXPECT_FLOAT_EQ(gOutputLevels[0], 2.0f / 127.0f);
  Render();
  EXPECT_FLOAT_EQ(gOutputLevels[0], 3.0f / 127.0f);

  PresetRecord other = gCurrentPreset;
  gPresets[4] = &other;
  const MidiEvent learnable[] = {{0xA5, 60, 9, 0}, {0xB0, 70, 99, 0}, {0xC0, 0, 4, 0},
                                 {0xD5, 0, 6, 0},  {0xE5, 64, 70, 0}};
  for (const MidiEvent& e : learnable) {
    ArmMidiLearn();
    PostNote(0x95, 60, 100);  // notes are never captured
    PostChannelMessage(e.status, e.data1, e.data2);
    Render();
    MidiEvent taken{};
    ASSERT_TRUE(TakeMidiLearnEvent(taken)) << int(e.status);
    EXPECT_EQ(taken.status, e.status & 0xF0);
    EXPECT_EQ(taken.data2, e.data2);
    EXPECT_EQ(gMidiLearn.load(), 0);
    // A captured message plays nothing: no level, no program change.
    EXPECT_FLOAT_EQ(gOutputLevels[0], 3.0f / 127.0f);
    EXPECT_EQ(gEditedPresetNumber.load(), 0);
  }
  // Closed before a message came: nothing captured, the message plays.
  ArmMidiLearn();
  CancelMidiLearn();
  PostChannelMessage(0xB0, 70, 127);
  Render();
  MidiEvent none{};
  EXPECT_FALSE(TakeMidiLearnEvent(none));
  EXPECT_FLOAT_EQ(gOutputLevels[0], 1.0f);
}

TEST_F(Dispatch, ProcessorStepsRunEveryFourthDispatchAndNotWhileStopped) {
  // A held trigger key with delay 1: the first automatic step counts, each later one steps.
  MidiProcessorRecord& p = AddProcessor([](MidiProcessorRecord& r) { r.autoStepDelay = 1; });
  PostNote(0x90, 37, 100);
  Render(3);
  EXPECT_EQ(p.stepPosition, 1);
  EXPECT_EQ(p.autoStepCount, 0);
  Render();
  EXPECT_EQ(p.autoStepCount, 1);
  gAudioStopped = 1;  // the main thread walks the voices: rendering goes on, dispatch waits
  PostNote(0x9F, 60, 100);
  Render(8);
  EXPECT_EQ(p.stepPosition, 1);
  EXPECT_EQ(NoteQueueReadOffset(), 0);  // queued events stay in place
  gAudioStopped = 0;
  Render(4);
  EXPECT_EQ(p.stepPosition, 2);
  EXPECT_EQ(NoteQueueReadOffset(), 4);
}

TEST_F(Dispatch, AFullQueueDropsTheNewEventAndAllBeforeItDispatch) {
  // Output A's level shows the value of the last message dispatched, so the order shows too.
  for (int32_t i = 0; i < 256; ++i) PostChannelMessage(0xB0, 70, static_cast<uint8_t>(i % 127));
  EXPECT_EQ(gChannelQueue.dropped.load(), 1u);  // 255 pending is full
  EXPECT_EQ(ChannelQueueWriteOffset(), 1020);
  for (int32_t k = 0; k < 128; ++k) {
    Render();
    const int32_t last = k < 127 ? 2 * k + 1 : 254;
    ASSERT_FLOAT_EQ(gOutputLevels[0], static_cast<float>(last % 127) / 127.0f) << k;
  }
  EXPECT_EQ(ChannelQueueReadOffset(), 1020);

  for (int32_t i = 0; i < 512; ++i) PostNote(0x80, 1, 0);
  EXPECT_EQ(gNoteQueue.dropped.load(), 1u);
  EXPECT_EQ(PendingEvents(gNoteQueue), 511u);
  EXPECT_EQ(NoteQueueWriteOffset(), 2044);
  Render(128);
  EXPECT_EQ(PendingEvents(gNoteQueue), 0u);
  EXPECT_EQ(NoteQueueReadOffset(), 2044);
  PostNote(0x80, 1, 0);
  EXPECT_EQ(NoteQueueWriteOffset(), 0);  // the offset wraps at the queue's size
}
