// MIDI learn on the Midi Processor editor's panes 10, 19 and 20 through the real dispatcher on
// the offline device: a quick click opens the type-in, a message posted to the input doors is
// captured by the audio thread's dispatch and becomes the field's code with its status and
// first data byte; a message the field does not take leaves it as it was.
#include <gtest/gtest.h>

#include <string>

#include "engine/EngineControl.h"
#include "engine/memory/AudioMemory.h"
#include "midi/dispatch/MidiDispatch.h"
#include "midi/dispatch/MidiLearn.h"
#include "midi/queues/MidiDoors.h"
#include "midi/queues/MidiQueues.h"
#include "platform/audio/OfflineDevice.h"
#include "tests/app/fields/FieldFixture.h"
#include "tests/ui/midi/MidiProcessorFixture.h"
#include "ui/setup/SetupText.h"

namespace {

class MidiProcessorLearnTest : public MidiProcessorTest {
 protected:
  void SetUp() override {
    MidiProcessorTest::SetUp();
    ASSERT_TRUE(ConfigureOfflineDevice({1, {2}}, {0, {}}, 64));
    gMemoryBudget = 0xFFFFFFFFu;
    ASSERT_EQ(AllocateAudioMemory({1000, 1000, 100}), 1);
    ResetMidiQueues();
    InstallMidiDispatch();
    StartAudio();
    MidiProcessorLibraryNew();  // processor 2, "MProcess 3", shown in the editor in front
    Pump();
  }
  void TearDown() override {
    StopAudio();
    ReleaseAudioMemory();
    ResetMidiQueues();
    MidiProcessorTest::TearDown();
  }
  // A quick click on the pane; while its type-in waits, the message arrives on channel 4 and
  // the device renders a buffer.
  static void Learn(int16_t pane, uint8_t status, uint8_t data1, uint8_t data2) {
    const Rect w = WindowContentRect(gWindows[kProcessorEditor].window);
    const Rect r = PaneBounds(kProcessorEditor, pane);
    ScriptAt(20, [=] {
      PostChannelMessage(static_cast<uint8_t>(status | 3), data1, data2);
      RenderOfflineBuffers(1);
    });
    ScriptAt(60, [] { PostKey(13); });  // closes a type-in the message did not close
    StartScript();
    QTest::mouseClick(DesktopHandle(), Qt::LeftButton, {}, Q(P(w.left + (r.left + r.right) / 2, w.top + (r.top + r.bottom) / 2)));
    Pump();
    UnrunScriptSteps();
    FlushEvents();
  }
};

TEST_F(MidiProcessorLearnTest, ALearnedMessageSetsTheFieldItFits) {
  struct Case {
    const char* what;
    int16_t pane;
    uint8_t status, data1, data2;
    int32_t code, kind, data1Field;  // the pane's code, kind and first data byte afterwards
  };
  const Case cases[] = {
      {"pane 10: controller 7", kNoteOutputPane, 0xB0, 7, 90, 8, kControlChangeKind, 7},
      {"pane 10: poly pressure, key 60", kNoteOutputPane, 0xA0, 33, 90, 129, kPolyPressureKind, 60},
      {"pane 19: pitch bend", kControlInputPane, 0xE0, 0, 70, 131, kPitchBendKind, 64},
      {"pane 19: poly pressure is refused", kControlInputPane, 0xA0, 33, 90, 2, kControlChangeKind, 1},
      {"pane 20: controller 7", kControlOutputPane, 0xB0, 7, 90, 264, kControlChangeKind, 7},
      {"pane 20: poly pressure, key 60", kControlOutputPane, 0xA0, 33, 90, 189, kPolyPressureKind, 60},
      {"pane 20: channel pressure", kControlOutputPane, 0xD0, 40, 0, 385, kChannelPressureKind, -1},
      {"pane 20: a program change leaves it", kControlOutputPane, 0xC0, 5, 0, 61, kNoteOnKind, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    InitNewMidiProcessor(Processor(2), 3);
    DrawMidiProcessorEditor(nullptr);
    Learn(c.pane, c.status, c.data1, c.data2);
    const MidiProcessorRecord& p = Processor(2);
    if (c.pane == kNoteOutputPane) {
      EXPECT_EQ(p.noteOutChoice, c.code);
      EXPECT_EQ(p.noteOutKind, c.kind);
      EXPECT_EQ(p.noteOutData1, c.data1Field);
    } else if (c.pane == kControlInputPane) {
      EXPECT_EQ(p.controlInChoice, c.code);
      EXPECT_EQ(p.controlInKind, c.kind);
      EXPECT_EQ(p.controlInData1, c.data1Field);
    } else {
      EXPECT_EQ(p.controlOutChoice, c.code);
      EXPECT_EQ(p.controlOutKind, c.kind);
      EXPECT_EQ(p.controlOutData1, c.data1Field);
    }
    EXPECT_EQ(gMidiLearn.load(), 0) << "learning is idle once the field closed";
  }
}

}  // namespace
