// Choice panes: stepping over the entries, the type-in by name, and MIDI learn: a captured
// controller, pressure or pitch bend picks its entry and closes the field, other kinds keep
// the index, typing ends the learning, and learning is idle once the field has closed.
#include "app/fields/ChoiceFields.h"
#include "app/fields/ChoiceTables.h"
#include "data/setup/SetupChanged.h"
#include "midi/dispatch/MidiLearn.h"
#include "platform/Clock.h"
#include "tests/app/fields/FieldFixture.h"

namespace {

uint32_t Quarter() { return GetDblTime() / 4; }

class ChoiceFieldTest : public FieldTest {
 protected:
  void SetUp() override {
    FieldTest::SetUp();
    BuildSourceNameTables();
    pane().stringTable = &gControllerSourceNames[0][0];
    pane().stride = kControllerSourceNameStride;
  }
};

TEST_F(ChoiceFieldTest, HoldingStepsOverTheEntriesWithinFirstToLast) {
  struct Case {
    Point at;
    int32_t start, first, last, expected;
  };
  const Case cases[] = {
      {Upper(), 5, 0, 132, 6},
      {Lower(), 1, 1, 128, 1},  // the lower half at the first entry stays there
      {Upper(), 128, 1, 128, 128},
  };
  for (const Case& c : cases) {
    pane().value = c.start;
    gSetupChanged = 0;
    PressAt(c.at);
    ScriptAt(Quarter() + 2, [c] { ReleaseAt(c.at); });
    StartScript();
    EditChoicePane(kWindow, 0, c.first, c.last);
    EXPECT_EQ(pane().value, c.expected);
    EXPECT_EQ(gSetupChanged, 1);
    FlushEvents();
  }
}

TEST_F(ChoiceFieldTest, AClickTypesTheEntrysName) {
  pane().value = 0;
  PressAt(Upper());
  ScriptAt(1, [] { ReleaseAt(Upper()); });
  ScriptAt(3 * Quarter(), [] {
    Type("PBE");
    Key(Qt::Key_Return);
  });
  StartScript();
  EditChoicePane(kWindow, 0, 0, 235);
  EXPECT_EQ(pane().value, 131);
}

TEST_F(ChoiceFieldTest, ALearningFieldTakesTheCapturedMessage) {
  struct Case {
    MidiEvent message;  // as the dispatcher captures it, channel removed
    int32_t last;
    bool typeFirst;     // a letter typed before the message ends the learning
    int32_t expected;
  };
  const Case cases[] = {
      {{kControlChange, 1, 64, kTwoDataBytes}, 235, false, 2},    // the modulation wheel
      {{kControlChange, 127, 0, kTwoDataBytes}, 235, false, 128},
      {{kPolyPressure, 60, 10, kTwoDataBytes}, 235, false, 129},
      {{kChannelPressure, 10, 10, kOneDataByte}, 235, false, 130},
      {{kPitchBend, 0, 64, kTwoDataBytes}, 235, false, 131},
      {{kProgramChange, 5, 5, kOneDataByte}, 235, false, 7},      // keeps the index
      {{kPitchBend, 0, 64, kTwoDataBytes}, 128, false, 128},      // clamped to last
      {{kControlChange, 1, 64, kTwoDataBytes}, 235, true, 130},   // "a" picks "ATouch"
  };
  for (const Case& c : cases) {
    pane().value = 7;
    bool captured = true;
    PressAt(Upper());
    ScriptAt(1, [] { ReleaseAt(Upper()); });
    if (c.typeFirst) ScriptAt(3 * Quarter(), [] { Type("a"); });
    ScriptAt(3 * Quarter() + 2, [&c, &captured] {
      // The dispatcher, on the audio thread in the program.
      captured = CaptureMidiLearn(MidiEvent{static_cast<uint8_t>(c.message.status | 3),
                                            c.message.data1, c.message.data2, c.message.flag});
      if (c.typeFirst) Key(Qt::Key_Return);
    });
    StartScript();
    TypeChoicePane(kWindow, 0, 0, c.last);
    EXPECT_EQ(pane().value, c.expected) << int(c.message.status) << "/" << int(c.message.data1);
    EXPECT_EQ(captured, !c.typeFirst) << "typing ends the learning";
    EXPECT_EQ(gMidiLearn.load(), 0);
    // Closed: the next controller plays.
    EXPECT_FALSE(CaptureMidiLearn(MidiEvent{kControlChange, 1, 1, kTwoDataBytes}));
    FlushEvents();
  }
}

TEST_F(ChoiceFieldTest, ClosingWithReturnLeavesLearningIdle) {
  pane().value = 3;
  PressAt(Upper());
  bool armed = false;
  ScriptAt(1, [] { ReleaseAt(Upper()); });
  ScriptAt(3 * Quarter(), [&armed] {
    armed = gMidiLearn.load() == 1;
    Key(Qt::Key_Return);
  });
  StartScript();
  TypeChoicePane(kWindow, 0, 0, 235);
  EXPECT_TRUE(armed);
  EXPECT_EQ(gMidiLearn.load(), 0);
  EXPECT_FALSE(CaptureMidiLearn(MidiEvent{kControlChange, 1, 1, kTwoDataBytes}));
}

}  // namespace
