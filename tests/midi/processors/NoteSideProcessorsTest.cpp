// The note side of the Midi Processors through the doors and the dispatcher: key mapping,
// trigger keys stepping through a Table, automatic steps and poly-pressure triggers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "tests/midi/NoteScene.h"
#include "tests/midi/ProcessorLibrary.h"
#include "midi/dispatch/MidiDispatch.h"
#include "midi/queues/MidiDoors.h"
#include "midi/queues/MidiState.h"
#include "midi/processors/ProcessorOutputs.h"

namespace {

using NoteSide = NoteScene;

// Posts one note and dispatches it; returns what the processors queued.
Events Note(uint8_t status, uint8_t key, uint8_t velocity) {
  return QueuedBy([=] { PostNote(status, key, velocity); });
}

// Channels are 0-based: 2 is the low nibble of 0x92 going in, 4 that of 0x94 coming out. A null
// Table with number 0 selects the Default Table.
MidiProcessorRecord& KeyMapper(TableRecord* table, int32_t number = 1) {
  return AddProcessor([=](MidiProcessorRecord& p) {
    p.noteInChannel = 2;
    p.noteOutChannel = 4;
    p.noteOutKind = kNoteOnKind;
    UseNoteTable(p, table, number);
  });
}

// Trigger keys 37 up and 36 down on channel 1, controller 7 out on channel 1, Table i * 10.
MidiProcessorRecord& Stepper(int32_t length, int32_t position, int32_t wrap) {
  // Values ten apart make the position readable from what is sent: position 4 sends 40. From
  // position 13 on the value passes 127 and is sent as 127.
  TableRecord* table = MakeTable(length, [](int32_t i) { return static_cast<float>(i * 10); });
  return AddProcessor([=](MidiProcessorRecord& p) {
    p.noteOutData1 = 7;
    p.stepPosition = position;
    p.wrap = wrap;
    UseNoteTable(p, table);
  });
}

MidiEvent Controller7(int32_t value) { return {0xB0, 7, static_cast<uint8_t>(value), 0xFF}; }

}  // namespace

TEST_F(NoteSide, KeyMappingSendsTheTablesKeyOnTheOutputChannelWithTheInputsVelocity) {
  const struct {
    const char* name;
    // The index is the key times the length over 128, rounded down: key 127 on 16 values reads 127
    // * 16 / 128 = 15, and on 12 values 11.
    int32_t length;  // 0: the Default Table
    uint8_t key;
    uint8_t expectedKey;
  } cases[] = {
      {"Default Table: unchanged", 0, 60, 60},
      {"length 16: key 127 reads index 15", 16, 127, 75},
      {"length 16: key 7 reads index 0", 16, 7, 0},
      {"length 12: key 64 reads index 6", 12, 64, 30},
      {"length 12: key 127 reads index 11", 12, 127, 55},
  };
  for (const auto& c : cases) {
    ClearProcessors();
    // The added 0.9 shows that the fraction is cut and not rounded: index 15 holds 75.9 and sends
    // key 75.
    TableRecord* table = c.length ? MakeTable(c.length, [](int32_t i) { return i * 5.0f + 0.9f; })
                                  : nullptr;
    KeyMapper(table, c.length ? 1 : 0);
    EXPECT_EQ(Note(0x92, c.key, 99), (Events{{0x94, c.expectedKey, 99, 0xFF}})) << c.name;
    EXPECT_EQ(MidiStateValue(0x94, c.expectedKey), 99) << c.name;
    // The input key was consumed, so it leaves no state on its own channel; only the mapped key is
    // recorded.
    EXPECT_EQ(MidiStateValue(0x92, c.key), 0) << c.name;
    EXPECT_EQ(Note(0x92, c.key, 0), (Events{{0x94, c.expectedKey, 0, 0xFF}})) << c.name;
    EXPECT_EQ(MidiStateValue(0x94, c.expectedKey), 0) << c.name;
  }
}

TEST_F(NoteSide, KeysNoProcessorTakesAndOtherChannelsReachTheQueueUnchanged) {
  Stepper(8, 0, 0);
  // Key 38 is next to the trigger keys 36 and 37 but is not one of them. The message after it has
  // a trigger key on a channel the processor does not listen to.
  EXPECT_EQ(Note(0x90, 38, 90), (Events{{0x90, 38, 90, 0xFF}}));
  EXPECT_EQ(Note(0x91, 37, 90), (Events{{0x91, 37, 90, 0xFF}}));
  ClearProcessors();
  Stepper(8, 0, 0).enabled = 0;
  Republish();
  EXPECT_EQ(Note(0x90, 37, 90), (Events{{0x90, 37, 90, 0xFF}}));
}

TEST_F(NoteSide, TheMappedKeyStartsTheVoiceAndItsNoteOffReleasesIt) {
  Map(0, 4, 0, 127, 0);
  KeyMapper(MakeTable(128, [](int32_t i) { return static_cast<float>(127 - i); }));
  Note(0x92, 40, 100);
  ASSERT_EQ(ActiveCount(), 1);
  // The reversed Table gives 127 - 40 = 87, so the voice can only have come from the mapped key.
  EXPECT_EQ(Active(0)->Key, 87);
  EXPECT_EQ(Active(0)->Channel, 4);
  EXPECT_EQ(Active(0)->KeyHeld, 1);
  Note(0x82, 40, 64);
  Render(4);
  // The voice may have ended within the four buffers, in which case there is no pointer to read;
  // an ended voice counts as released.
  EXPECT_EQ(Active(0) ? Active(0)->KeyHeld : 0, 0);
}

TEST_F(NoteSide, ANoteOffEndsTheKeyItsNoteOnMappedToEvenAfterTheTableChanged) {
  TableRecord* table = MakeTable(128, [](int32_t i) { return static_cast<float>(i + 1); });
  KeyMapper(table);
  EXPECT_EQ(Note(0x92, 60, 100), (Events{{0x94, 61, 100, 0xFF}}));
  table->values[60] = 20.0f;
  // The key was mapped to 61 when it went down, and the Table now says 20. Reading it again would
  // end a key that was not started and leave 61 sounding.
  EXPECT_EQ(Note(0x82, 60, 0), (Events{{0x94, 61, 0, 0xFF}}));
  EXPECT_EQ(Note(0x82, 60, 0), Events{});  // nothing held: nothing more ends
  EXPECT_EQ(Note(0x92, 60, 100), (Events{{0x94, 20, 100, 0xFF}}));
}

TEST_F(NoteSide, AProcessorThatStopsActingEndsTheNotesItHoldsOnce) {
  const struct {
    const char* name;
    // A plain function pointer is enough, because the lambdas capture nothing and convert to it.
    void (*change)(MidiProcessorRecord&);
    bool removed;
  } cases[] = {
      {"disabled", [](MidiProcessorRecord& p) { p.enabled = 0; }, false},
      {"output channel edited", [](MidiProcessorRecord& p) { p.noteOutChannel = 9; }, false},
      {"removed", [](MidiProcessorRecord&) {}, true},
  };
  for (const auto& c : cases) {
    ClearProcessors();
    MidiProcessorRecord& p = KeyMapper(nullptr, 0);
    Note(0x92, 60, 100);
    Note(0x92, 64, 100);
    c.change(p);
    // Removes the processor by emptying the list; its held notes must still be ended although it
    // is no longer in there.
    if (c.removed) gMidiProcessorCount = 0;
    // The mark is taken after the change and before rendering. No note off is posted, so the
    // endings have to come from the processor ceasing to act.
    const int16_t mark = MonitorMark();
    Render(2);
    // The endings go to the old output channel 4, also where the setting now says 9, since that is
    // where the notes sound. Two buffers are rendered, and each note is still ended only once.
    EXPECT_EQ(ShownSince(mark), (Events{{0x94, 60, 0, 0xFF}, {0x94, 64, 0, 0xFF}})) << c.name;
  }
  EXPECT_EQ(gProcessorWritesOffAudioThread.load(), 0u);
}

TEST_F(NoteSide, TableValuesAreDataBytesWhateverTheTableHolds) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  TableRecord* table = MakeTable(4, [nan](int32_t i) {
    // One value above the range, one below, one NaN, and one just under 127. They are sent as 127,
    // 0, 0 and 126, so limits apply at both ends and the fraction is cut.
    const float values[] = {300.0f, -5.0f, nan, 126.99f};
    return values[i];
  });
  KeyMapper(table);
  const uint8_t expected[] = {127, 0, 0, 126};
  for (uint8_t i = 0; i < 4; ++i) {
    // Keys 0, 32, 64 and 96 each read one of the four values: 96 * 4 / 128 = 3.
    EXPECT_EQ(Note(0x92, static_cast<uint8_t>(i * 32), 1),
              (Events{{0x94, expected[i], 1, 0xFF}}))
        << int{i};
  }
}

TEST_F(NoteSide, TriggerKeysStepThroughTheTableAndStopOrWrapAtTheEnds) {
  const struct {
    const char* name;
    // A position of -1 means no step has been taken yet, so a first step up lands on 0. A position
    // of 300 counts as the last one, 7: up stays there or wraps to 0, and down gives 6.
    int32_t position, wrap;
    uint8_t key;
    int32_t expected;
  } cases[] = {
      {"up", 3, 0, 37, 4},
      {"down", 3, 0, 36, 2},
      {"up at the end, wrapping", 7, 1, 37, 0},
      {"up at the end, stopping", 7, 0, 37, 7},
      {"down at 0, wrapping", 0, 1, 36, 7},
      {"down at 0, stopping", 0, 0, 36, 0},
      {"first step up", -1, 0, 37, 0},
      {"first step down, stopping", -1, 0, 36, 0},
      {"first step down, wrapping", -1, 1, 36, 7},
      {"past a shortened Table, up", 300, 0, 37, 7},
      {"past a shortened Table, up wrapping", 300, 1, 37, 0},
      {"past a shortened Table, down", 300, 0, 36, 6},
  };
  for (const auto& c : cases) {
    ClearProcessors();
    MidiProcessorRecord& p = Stepper(8, c.position, c.wrap);
    EXPECT_EQ(Note(0x90, c.key, 100), Events{Controller7(c.expected * 10)}) << c.name;
    EXPECT_EQ(p.stepPosition, c.expected) << c.name;
    EXPECT_EQ(MidiStateValue(0xB0, 7), c.expected * 10) << c.name;
    // The release of a trigger key is consumed without output. It also has to set the automatic
    // direction back to 0, or the position would go on moving after the key is up.
    EXPECT_EQ(Note(0x80, c.key, 0), Events{}) << c.name;
    EXPECT_EQ(p.autoStepDirection, 0) << c.name;
  }
}

TEST_F(NoteSide, AHeldTriggerKeyStepsAgainAfterTheDelayCountedInDispatches) {
  const struct {
    // The key-down steps at once, and the delay sets the wait for the next step: 1 moves on with
    // each group of four buffers, 3 with the third group after the first.
    int32_t delay;
    uint8_t key;
    // The position after each group of 4 buffers, the note off posted before the 5th.
    int32_t positions[6];
  } cases[] = {
      {1, 37, {1, 2, 3, 4, 4, 4}},
      {3, 37, {1, 1, 1, 2, 2, 2}},
      {1, 36, {9, 8, 7, 6, 6, 6}},
  };
  for (const auto& c : cases) {
    ClearProcessors();
    // Automatic steps are timed by a running count, so it restarts with each case to keep the
    // steps at the same place within the groups.
    gDispatchCount = 0;
    MidiProcessorRecord& p = Stepper(16, c.key == 37 ? 0 : 10, 0);
    p.autoStepDelay = c.delay;
    PostNote(0x90, c.key, 100);
    for (int32_t group = 0; group < 6; ++group) {
      // Posted before the fifth group is rendered, so the position reached in the fourth stays for
      // the last two.
      if (group == 4) PostNote(0x80, c.key, 0);
      Render(4);
      EXPECT_EQ(p.stepPosition, c.positions[group]) << c.delay << " group " << group;
    }
  }
}

TEST_F(NoteSide, PolyPressureOnATriggerKeyStepsByItsRiseAndOnlyRecordsAFall) {
  const struct {
    const char* name;
    int32_t length, position, last;
    uint8_t key, pressure;
    // -2 marks a case without output, since -1 is itself a position a processor can have.
    int32_t expectedPosition;  // -2: nothing sent
    int32_t value;             // the Table's i * 10 as a data byte
  } cases[] = {
      {"0 to 127 on 128 values steps 128, stops at the end", 128, 0, 0, 37, 127, 127, 127},
      {"equal pressure steps 1", 128, 5, 40, 37, 40, 6, 60},
      {"falling pressure only records", 128, 5, 40, 37, 20, -2, 0},
      {"rise 64 on 100 values steps 50", 100, 2, 0, 37, 64, 52, 127},
      {"rise 1 on 512 values steps 5", 512, 2, 0, 37, 1, 7, 70},
      {"down, stopping at 0", 100, 10, 0, 36, 64, 0, 0},
      {"from before the first step", 8, -1, 0, 37, 0, 0, 0},
  };
  for (const auto& c : cases) {
    ClearProcessors();
    MidiProcessorRecord& p = Stepper(c.length, c.position, 0);
    p.noteTriggers = 0;
    // The rise is measured from this value. A rise of 64 on 100 values moves 50 steps, so 2
    // becomes 52 and its 520 is sent as 127; downward from 10 the same rise stops at 0.
    p.lastPressure = c.last;
    Republish();
    const Events expected = c.expectedPosition < 0 ? Events{} : Events{Controller7(c.value)};
    EXPECT_EQ(QueuedBy([&c] { PostChannelMessage(0xA0, c.key, c.pressure); }), expected) << c.name;
    // When the pressure falls the position has to remain where the case put it.
    EXPECT_EQ(p.stepPosition, c.expectedPosition < 0 ? c.position : c.expectedPosition) << c.name;
    // The new pressure is stored after a fall as well, so the next rise is measured from the lower
    // value.
    EXPECT_EQ(p.lastPressure, c.pressure) << c.name;
  }
}
