// The computer keyboard through the event loop: typed keys as the platform posts them, Caps Lock
// followed by the periodic task, the notes at the note queue; the keys play nothing else.
#include <QTest>
#include <vector>

#include "app/MainEventLoop.h"
#include "app/PeriodicTask.h"
#include "data/setup/KeyboardMap.h"
#include "data/setup/PreferenceSettings.h"
#include "midi/keyboard/KeyboardMidi.h"
#include "midi/queues/MidiQueues.h"
#include "platform/Clock.h"
#include "platform/ui/events/CapsLock.h"
#include "platform/ui/windows/QtDesktop.h"
#include "tests/app/AppFixture.h"

namespace {

struct Note {
  uint8_t key, velocity;
  bool operator==(const Note&) const = default;
};
using Notes = std::vector<Note>;

class KeyboardMidiEventsTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    gRemoteControl.channel.store(15);
    ResetMidiQueues();
    gLayerDigitPending = 0;
  }
  void TearDown() override {
    if (CapsLockDown()) ToggleCapsLock();
    AppTest::TearDown();
  }
  // Every queued event to its handler, key-ups held back for repeats included.
  static void Pump() {
    AdvanceFakeClock(20000);
    EventRecord event;
    while (TakeInputEvent(event)) DispatchEvent(event);
  }
  static void ToggleCapsLock() {
    QTest::keyClick(DesktopHandle(), Qt::Key_CapsLock);
    PeriodicTask();
  }
  static Notes TakeNotes() {
    Pump();
    Notes notes;
    MidiEvent e;
    while (PopEvent(gNoteQueue, e)) {
      EXPECT_EQ(e.status, 0x90);
      notes.push_back({e.data1, e.data2});
    }
    return notes;
  }
};

TEST_F(KeyboardMidiEventsTest, CapsLockTurnsLettersAndDigitsIntoNotesAndBack) {
  QTest::keyClick(DesktopHandle(), Qt::Key_A);
  QTest::keyClick(DesktopHandle(), Qt::Key_1);
  EXPECT_EQ(TakeNotes(), Notes{});
  EXPECT_EQ(gLayerDigitPending, 1) << "without Caps Lock a digit types a layer number";
  gLayerDigitPending = 0;

  ToggleCapsLock();
  ASSERT_EQ(gKeyboardMidiMode, 1);
  QTest::keyClick(DesktopHandle(), Qt::Key_A);
  EXPECT_EQ(TakeNotes(), (Notes{{48, 127}}));
  // Shift does not stop the map: the platform gives the same letter, the latch ends its note.
  QTest::keyClick(DesktopHandle(), Qt::Key_A, Qt::ShiftModifier);
  QTest::keyClick(DesktopHandle(), Qt::Key_1);
  EXPECT_EQ(TakeNotes(), (Notes{{48, 0}, {37, 127}, {37, 0}}));
  EXPECT_EQ(gLayerDigitPending, 0) << "under Caps Lock a digit plays and does nothing else";

  ToggleCapsLock();
  EXPECT_EQ(gKeyboardMidiMode, 0);
  QTest::keyClick(DesktopHandle(), Qt::Key_B);
  EXPECT_EQ(TakeNotes(), Notes{});
}

TEST_F(KeyboardMidiEventsTest, AHeldDigitEndsWhenCapsLockIsReleasedOrTheKeyboardIsLost) {
  ToggleCapsLock();
  QTest::keyPress(DesktopHandle(), Qt::Key_2);
  EXPECT_EQ(TakeNotes(), (Notes{{38, 127}}));
  ToggleCapsLock();
  EXPECT_EQ(TakeNotes(), (Notes{{38, 0}}));
  QTest::keyRelease(DesktopHandle(), Qt::Key_2);
  EXPECT_EQ(TakeNotes(), Notes{}) << "the key-up out of the mode adds nothing";

  ToggleCapsLock();
  QTest::keyPress(DesktopHandle(), Qt::Key_3);
  EXPECT_EQ(TakeNotes(), (Notes{{39, 127}}));
  QEvent deactivate(QEvent::WindowDeactivate);
  QCoreApplication::sendEvent(gDesktop.window, &deactivate);
  EXPECT_EQ(TakeNotes(), (Notes{{39, 0}}));
}

TEST_F(KeyboardMidiEventsTest, ARepeatingDigitRetriggersOnEachAutoKeyButNotWithCommand) {
  gKeyboardMap.flags[30].autoRepeat = 1;
  ToggleCapsLock();
  QTest::keyPress(DesktopHandle(), Qt::Key_4);
  QTest::keyPress(DesktopHandle(), Qt::Key_4);  // a press of a held key is its repeat
  QTest::keyPress(DesktopHandle(), Qt::Key_4, Qt::ControlModifier);
  QTest::keyRelease(DesktopHandle(), Qt::Key_4);
  EXPECT_EQ(TakeNotes(), (Notes{{40, 127}, {40, 0}, {40, 127}, {40, 0}}));
}

}  // namespace
