// The controller side of the Midi Processors through the doors and the dispatcher, and what
// every kind of processor output queues and records.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "tests/midi/NoteScene.h"
#include "tests/midi/ProcessorLibrary.h"
#include "midi/queues/MidiDoors.h"
#include "midi/processors/MidiProcessors.h"
#include "midi/queues/MidiState.h"

namespace {

using ControllerSide = NoteScene;

// Sends one message through the channel door, and returns what the dispatch then queued, in order.
// An empty result means the message was consumed and produced nothing.
Events Post(uint8_t status, uint8_t data1, uint8_t data2) {
  return QueuedBy([=] { PostChannelMessage(status, data1, data2); });
}

// The ticks are posted first and handled by the dispatch afterwards. A count of 0 is useful too:
// it runs a dispatch with no new ticks and shows what was still waiting.
Events Ticks(int32_t ticks) {
  return QueuedBy([=] {
    for (int32_t t = 0; t < ticks; ++t) TickMidiProcessorActivity();
  });
}

// Controller 20 of channel 1 in, `outKind` with `outData1` on channel 3 out, the Default Table.
MidiProcessorRecord& Converter(int32_t mode, int32_t outKind, int32_t outData1) {
  // The output channel is 0-based, so 3 shows up as the low nibble of 0x93 or 0xB3. The record is
  // returned by reference for a test to change further; edits made after adding are followed by
  // Republish in several tests.
  return AddProcessor([=](MidiProcessorRecord& p) {
    p.side = kMidiProcessorControllerSide;
    p.controlInChannel = 0;
    p.controlInData1 = 20;
    p.controlOutChannel = 3;
    p.mode = mode;
    p.controlOutKind = outKind;
    p.controlOutData1 = outData1;
  });
}

// The expected controller event on the converter's output channel. The last field is 0xFF for
// messages with two data bytes of their own, and 0 where a single value was sent twice.
MidiEvent Cc(uint8_t controller, int32_t value) {
  return {0xB3, controller, static_cast<uint8_t>(value), 0xFF};
}
MidiEvent NoteOn(uint8_t key, int32_t velocity) {
  return {0x93, key, static_cast<uint8_t>(velocity), 0xFF};
}

}  // namespace

TEST_F(ControllerSide, EachOutputKindQueuesAndRecordsItsOwnEntry) {
  const struct {
    const char* name;
    bool noteSide;
    // With -1 there is no fixed data byte and the value 42 fills both; with 5, that number goes
    // first and 42 second.
    int32_t kind, data1;
    MidiEvent entry;  // for the value 42
    // Program changes and channel pressure have one cell per channel, so their column is 0
    // whatever the data. A program is kept as its number plus 1: 42 is recorded as 43, and 5 as 6.
    uint8_t column, state;
  } cases[] = {
      {"step, program change, value twice", true, kProgramChangeKind, -1, {0xC3, 42, 42, 0}, 0, 43},
      {"step, channel pressure, value twice", true, kChannelPressureKind, -1, {0xD3, 42, 42, 0}, 0, 42},
      {"step, poly pressure on key 5", true, kPolyPressureKind, 5, {0xA3, 5, 42, 0xFF}, 5, 42},
      {"step, controller 5", true, kControlChangeKind, 5, {0xB3, 5, 42, 0xFF}, 5, 42},
      {"step, program change with data 5", true, kProgramChangeKind, 5, {0xC3, 5, 42, 0xFF}, 0, 6},
      {"step, channel pressure with data 5", true, kChannelPressureKind, 5, {0xD3, 5, 42, 0xFF}, 0, 5},
      {"step, pitch bend", true, kPitchBendKind, 64, {0xE3, 64, 42, 0xFF}, 64, 42},
      {"step, note into the channel queue", true, kNoteOnKind, 60, {0x93, 60, 42, 0xFF}, 60, 42},
      {"controller side, note", false, kNoteOnKind, 61, {0x93, 61, 42, 0xFF}, 61, 42},
      {"controller side, channel pressure", false, kChannelPressureKind, -1, {0xD3, 42, 42, 0}, 0, 42},
      {"controller side, poly pressure", false, kPolyPressureKind, 9, {0xA3, 9, 42, 0xFF}, 9, 42},
      {"controller side, controller", false, kControlChangeKind, 9, {0xB3, 9, 42, 0xFF}, 9, 42},
      {"controller side, pitch bend", false, kPitchBendKind, 64, {0xE3, 64, 42, 0xFF}, 64, 42},
  };
  for (const auto& c : cases) {
    ClearProcessors();
    // Several cases expect 42 in the recorded state, so a value left by an earlier case could hide
    // one that records nothing.
    ClearMidiState();
    Events shown;
    if (c.noteSide) {
      // Poly-pressure triggers reach every kind, the note kind too; the Default Table's 42.
      AddProcessor([&c](MidiProcessorRecord& p) {
        p.noteTriggers = 0;
        p.noteOutChannel = 3;
        p.noteOutKind = c.kind;
        p.noteOutData1 = c.data1;
        // Key 37 steps up, and a pressure that has not risen moves one step, so 41 becomes 42. The
        // Default Table gives back its index, which makes 42 the value sent.
        p.stepPosition = 41;
      });
      shown = Post(0xA0, 37, 0);
    } else {
      // With the threshold at 0 the value 42 lies above it, which the note kind needs in order to
      // sound; the other kinds send it regardless.
      Converter(kMidiProcessorModeNormal, c.kind, c.data1).threshold = 0;
      shown = Post(0xB0, 20, 42);
    }
    EXPECT_EQ(shown, Events{c.entry}) << c.name;
    EXPECT_EQ(MidiStateValue(c.entry.status, c.column), c.state) << c.name;
  }
}

TEST_F(ControllerSide, NormalNoteOutputSoundsAboveTheThresholdAndEndsAtOrBelowIt) {
  Converter(kMidiProcessorModeNormal, kNoteOnKind, 61).threshold = 90;
  EXPECT_EQ(Post(0xB0, 20, 91), Events{NoteOn(61, 91)});
  // The note is already sounding, so a further value above 90 neither restarts it nor changes its
  // velocity. After the 90 has ended it, the 10 likewise sends no second ending.
  EXPECT_EQ(Post(0xB0, 20, 95), Events{});
  EXPECT_EQ(Post(0xB0, 20, 90), Events{NoteOn(61, 0)});
  EXPECT_EQ(Post(0xB0, 20, 10), Events{});
}

TEST_F(ControllerSide, NormalAndRotaryControllerOutputsReadTheTable) {
  // Each value is its index plus 1, so reading the wrong index, or sending the index itself, gives
  // a different number.
  TableRecord* table = MakeTable(64, [](int32_t i) { return static_cast<float>(i + 1); });
  UseControlTable(Converter(kMidiProcessorModeNormal, kControlChangeKind, 9), table);
  MidiProcessorRecord& rotary = Converter(kMidiProcessorModeRotary, kControlChangeKind, 10);
  // Listens to another controller than the first converter, so that one message does not drive
  // both.
  rotary.controlInData1 = 21;
  rotary.lastValue = 0;
  Republish();
  EXPECT_EQ(Post(0xB0, 20, 100), Events{Cc(9, 51)});  // index 100 * 64 / 128 = 50
  const struct {
    uint8_t value;
    int32_t position;
  } turns[] = {{1, 1}, {63, 2}, {64, 1}, {127, 0}, {127, 0}};
  // A rotary input counts by direction and not by size: 1 and 63 both move up by one, 64 and 127
  // both move down by one. The last turn finds the position at 0 and leaves it there, yet the
  // value is still sent.
  for (const auto& t : turns) {
    EXPECT_EQ(Post(0xB0, 21, t.value), Events{Cc(10, t.position)}) << int{t.value};
    EXPECT_EQ(rotary.lastValue, t.position);
  }
}

TEST_F(ControllerSide, ActivityControllerOutputRisesWithMovementAndDecaysAStepPerHoldTime) {
  MidiProcessorRecord& p = Converter(kMidiProcessorModeActivity, kControlChangeKind, 9);
  p.holdTime = 0.0125f;  // the third 5 ms tick passes it
  p.lastValue = 0;
  EXPECT_EQ(Post(0xB0, 20, 100), Events{Cc(9, 5)});  // |100 - 0| / 20
  EXPECT_EQ(Ticks(2), Events{});
  EXPECT_EQ(Ticks(1), Events{Cc(9, 4)});
  EXPECT_EQ(Ticks(6), (Events{Cc(9, 3), Cc(9, 2)}));
  // The last value stays the last input: the same input again adds nothing.
  EXPECT_EQ(p.lastValue, 100);
  // A move of 0 adds |100 - 100| / 20 = 0, and the present activity of 2 is sent again.
  EXPECT_EQ(Post(0xB0, 20, 100), Events{Cc(9, 2)});
  // A step falls on the third and the sixth tick. The last three add nothing, because the activity
  // has reached 0 and no longer decays.
  EXPECT_EQ(Ticks(9), (Events{Cc(9, 1), Cc(9, 0)}));
  EXPECT_EQ(Ticks(3), Events{});
}

TEST_F(ControllerSide, AtMostSixtyFourTicksRunInABufferAndTheRestWait) {
  MidiProcessorRecord& p = Converter(kMidiProcessorModeActivity, kControlChangeKind, 9);
  p.holdTime = 0.0125f;
  p.activity = 127.0f;
  Republish();
  // At three ticks a step, 64 ticks make 21 steps and leave one tick over. That tick and the
  // waiting 26 make 27, which is 9 steps, so all 90 ticks are counted and none is lost.
  EXPECT_EQ(Ticks(90).size(), 21u);  // 64 ticks
  EXPECT_EQ(Ticks(0).size(), 9u);    // the other 26, one tick into the next step already
}

TEST_F(ControllerSide, ActivityNoteOutputSoundsOnABigMoveAndEndsAfterTheHoldTime) {
  MidiProcessorRecord& p = Converter(kMidiProcessorModeActivity, kNoteOnKind, 61);
  p.threshold = 10;
  p.holdTime = 0.0125f;
  p.lastValue = 0;
  EXPECT_EQ(Post(0xB0, 20, 5), Events{});
  // The input moves by 45, past the threshold of 10, where the move of 5 before it did not. The
  // velocity is the input value 50, not the size of the move.
  EXPECT_EQ(Post(0xB0, 20, 50), Events{NoteOn(61, 50)});
  EXPECT_EQ(p.noteSounding, 1);
  EXPECT_EQ(Ticks(2), Events{});
  EXPECT_EQ(Post(0xB0, 20, 80), Events{});  // found above the threshold again: held longer
  // Four ticks have now passed since the note began, more than the three that end it, so the
  // message in between must have restarted the hold time. The third tick after that message ends
  // the note.
  EXPECT_EQ(Ticks(2), Events{});
  EXPECT_EQ(Ticks(1), Events{NoteOn(61, 0)});
  EXPECT_EQ(p.noteSounding, 0);
  EXPECT_EQ(p.activity, 0.0f);
}

TEST_F(ControllerSide, ProgramPressureAndPitchBendInputsMatchOnChannelAndKindAlone) {
  const struct {
    int32_t kind;
    uint8_t status, data1, data2;
  } cases[] = {
      {kProgramChangeKind, 0xC0, 0, 70},
      {kChannelPressureKind, 0xD0, 0, 70},
      {kPitchBendKind, 0xE0, 3, 70},
      {kControlChangeKind, 0xB0, 20, 70},
  };
  for (const auto& c : cases) {
    ClearProcessors();
    MidiProcessorRecord& p = Converter(kMidiProcessorModeNormal, kControlChangeKind, 9);
    p.controlInKind = c.kind;
    // Pitch bend is set to 64 while the message brings 3, and still matches; only the controller
    // kind compares this number. The value is taken from the second data byte, 70.
    p.controlInData1 = c.kind == kControlChangeKind ? 20 : c.kind == kPitchBendKind ? 64 : -1;
    Republish();
    EXPECT_EQ(Post(c.status, c.data1, c.data2), Events{Cc(9, 70)}) << c.kind;
    // Setting the low bit turns channel 0 into channel 1, which the processor does not listen to,
    // so the message itself is the one event queued.
    EXPECT_EQ(Post(static_cast<uint8_t>(c.status | 1), c.data1, c.data2).size(), 1u)
        << "another channel passes";
  }
}

TEST_F(ControllerSide, OneMessageDrivesEveryMatchingProcessorAndPassesOnWhenAsked) {
  Converter(kMidiProcessorModeNormal, kControlChangeKind, 9).passInput = 1;
  Converter(kMidiProcessorModeNormal, kControlChangeKind, 10).enabled = 0;
  Converter(kMidiProcessorModeNormal, kControlChangeKind, 11);
  Republish();
  // The input is queued directly after the output of the processor that passes it on, and before
  // the output of the next one. The disabled processor in the middle leaves no trace.
  EXPECT_EQ(Post(0xB0, 20, 33), (Events{Cc(9, 33), {0xB0, 20, 33, 0xFF}, Cc(11, 33)}));
  EXPECT_EQ(MidiStateValue(0xB0, 20), 33);

  ClearProcessors();
  MidiProcessorRecord& program = Converter(kMidiProcessorModeNormal, kControlChangeKind, 9);
  program.controlInKind = kProgramChangeKind;
  program.passInput = 1;
  Republish();
  // The program number 7 arrives in the second data byte and is passed on in both, as a program
  // change without a fixed data byte is. Its state is 7 + 1 = 8.
  EXPECT_EQ(Post(0xC0, 0, 7), (Events{Cc(9, 7), {0xC0, 7, 7, 0}}));
  EXPECT_EQ(MidiStateValue(0xC0, 0), 8);
}

TEST_F(ControllerSide, SettingsOutOfRangeAreReadWithinTheirBounds) {
  // An output that needs a data byte and has none: the processor takes nothing.
  for (const int32_t kind : {kNoteOnKind, kControlChangeKind, kPolyPressureKind, kPitchBendKind}) {
    ClearProcessors();
    // -1 is a usable setting for program changes and channel pressure, which can send the value
    // twice; these four kinds need a number to address.
    Converter(kMidiProcessorModeNormal, kind, -1);
    EXPECT_EQ(Post(0xB0, 20, 99), (Events{{0xB0, 20, 99, 0xFF}})) << kind;
  }
  // A mode outside 0..2 is "Normal".
  ClearProcessors();
  Converter(7, kControlChangeKind, 9);
  EXPECT_EQ(Post(0xB0, 20, 99), Events{Cc(9, 99)});
  // A threshold of -1 counts as 0: the value 0 is not above it.
  ClearProcessors();
  Converter(kMidiProcessorModeNormal, kNoteOnKind, 61).threshold = -1;
  EXPECT_EQ(Post(0xB0, 20, 0), Events{});
  EXPECT_EQ(Post(0xB0, 20, 1), Events{NoteOn(61, 1)});
  // A hold time outside 5 ms .. 10 s counts as 0.1 s; activity is read within 0..127.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Below the range, above it, and NaN, for which both range comparisons are false, so a test for
  // being too small or too large alone would let it through.
  for (const float hold : {0.0f, 100.0f, nan}) {
    ClearProcessors();
    MidiProcessorRecord& p = Converter(kMidiProcessorModeActivity, kControlChangeKind, 9);
    p.holdTime = hold;
    p.activity = 300.0f;
    Republish();
    // 0.1 s is 20 ticks of 5 ms. Nothing may come within 19, and the step has to come by the 21st,
    // which leaves room for rounding at the 20th. The activity of 300 is read as 127 and decays to
    // 126.
    EXPECT_EQ(Ticks(19), Events{}) << hold;
    EXPECT_EQ(Ticks(2), Events{Cc(9, 126)}) << hold;
  }
}
