// The Midi Setup window on the test's JACK server: the peer's two ports listed by name, the
// second chosen as source in the window playing voices while the first, connected before, no
// longer reaches the program, and a destination and thru chosen there receiving the bytes.
#include <gtest/gtest.h>

#include <QMenu>
#include <QTest>
#include <cstdlib>
#include <string>

#include "JackMidiPeer.h"
#include "JackServer.h"
#include "NoteScene.h"
#include "data/setup/PreferenceSettings.h"
#include "midi/input/RemoteControl.h"
#include "midi/queues/MidiQueues.h"
#include "midi/setup/MidiSetup.h"
#include "platform/ui/controls/ControlWindows.h"
#include "platform/ui/controls/Menus.h"
#include "platform/ui/drawing/Ports.h"
#include "platform/ui/windows/Desktop.h"
#include "platform/ui/windows/QtDesktop.h"
#include "platform/ui/windows/Windows.h"
#include "tests/platform/ui/UiTestSupport.h"
#include "ui/midi/MidiWindowCode.h"
#include "ui/midi/MidiSetupControls.h"

namespace {

bool NotePending() { return PendingEvents(gNoteQueue) >= 1; }
bool PeerGotOne() { return PeerReceivedCount() >= 1; }

int32_t Find(const MidiEndpointList& list, const std::string& name) {
  for (int32_t i = 0; i < list.count; ++i)
    if (name == list.names[i]) return i;
  return -1;
}

struct MidiSetupJack : NoteScene {
  void SetUp() override {
    NoteScene::SetUp();
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ASSERT_TRUE(OpenDesktop(900, 700));
    ASSERT_TRUE(StartJackServer(server));
    ASSERT_TRUE(OpenJackMidiPeer("vorn-peer"));
    setenv("VORNX_MIDI", "jack", 1);
    gRemoteControl.channel.store(15);
    gMidiThru = 0;
    // The saved source is the peer's first port: start-up connects it.
    ASSERT_EQ(InitMidi(), 0);
    ASSERT_STREQ(gMidiBackend->name, "jack");
    first = Find(gMidiSources, "vorn-peer:out");
    second = Find(gMidiSources, "vorn-peer:out 2");
    destination = Find(gMidiDestinations, "vorn-peer:in");
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    ASSERT_GE(destination, 0);
    gMidiSourceIndex = static_cast<int16_t>(first);
    ASSERT_EQ(InitMidi(), 0);
    InstallMidiWindowCode();
    CreateMidiSetupWindow();
    ASSERT_NE(gMidiSetupWindow, kNoWindow);
    ShowMidiSetupWindow();
  }
  void TearDown() override {
    DisposeControlWindow(gMidiSetupWindow);
    gMidiSetupWindow = kNoWindow;
    CloseMidi();
    CloseJackMidiPeer();
    StopJackServer(server);
    unsetenv("VORNX_MIDI");
    gMidiThru = 0;
    gMidiSourceIndex = gMidiDestinationIndex = 0;
    CloseDesktop();
    NoteScene::TearDown();
  }
  static QPoint Centre(int16_t id) {
    const Rect content = WindowContentRect(gMidiSetupWindow);
    const Rect r = ControlRect(gMidiSetupWindow, id);
    return QPoint(content.left + (r.left + r.right) / 2, content.top + (r.top + r.bottom) / 2);
  }
  // The next queued event that is not an update, the updates drawn on the way.
  static bool TakeInput(EventRecord& event) {
    while (WaitNextEvent(event, 0)) {
      if (event.what != kUpdateEvent) return true;
      const auto w = static_cast<WindowRef>(event.message);
      BeginUpdate(w);
      if (IsControlWindow(w)) DrawControlWindow(w);
      EndUpdate(w);
    }
    return false;
  }
  // A real press on a control, its mouse-down taken from the queue and handed to the window.
  static void Press(int16_t id, bool release) {
    EventRecord event;
    while (TakeInput(event)) {
    }
    QTest::mousePress(gDesktop.window->windowHandle(), Qt::LeftButton, {}, Centre(id));
    do {
      ASSERT_TRUE(TakeInput(event));
    } while (event.what != kMouseDown);
    if (release) QTest::mouseRelease(gDesktop.window->windowHandle(), Qt::LeftButton, {}, Centre(id));
    ClickInControlWindow(gMidiSetupWindow, event.where);
  }
  static void Choose(int16_t id, int item) {
    WhenPopUpOpens([item](QMenu* menu) {
      QTest::mouseMove(menu->windowHandle(), MenuItemCentre(menu, item));
      QTest::mouseRelease(menu->windowHandle(), Qt::LeftButton, {}, MenuItemCentre(menu, item));
    });
    Press(id, false);
  }
  static void Send(int32_t port, const char* bytes) {
    ASSERT_TRUE(PeerSend(port, reinterpret_cast<const uint8_t*>(bytes), 3));
  }

  JackServer server;
  int32_t first = -1;
  int32_t second = -1;
  int32_t destination = -1;
};

}  // namespace

TEST_F(MidiSetupJack, TheSecondPortChosenInTheWindowPlaysAndTheFirstNoLongerReaches) {
  Map(0, 0, 0, 127, 0);
  const int16_t menu = ControlPopUpMenu(gMidiSetupWindow, kMidiSourcePopUp);
  EXPECT_EQ(GetMenuItemText(menu, static_cast<int16_t>(first + 1)), "vorn-peer:out");
  EXPECT_EQ(GetMenuItemText(menu, static_cast<int16_t>(second + 1)), "vorn-peer:out 2");
  EXPECT_EQ(GetControlValue(gMidiSetupWindow, kMidiSourcePopUp), first + 1);

  // The first port reaches the program as start-up connected it.
  Send(0, "\x90\x30\x64");
  ASSERT_TRUE(WaitFor(NotePending, 20.0));
  Render(1);
  ASSERT_EQ(ActiveCount(), 1);
  EXPECT_EQ(Active(0)->Key, 0x30);

  Choose(kMidiSourcePopUp, second + 1);
  EXPECT_EQ(gMidiSourceIndex, second);
  EXPECT_EQ(GetControlValue(gMidiSetupWindow, kMidiSourcePopUp), second + 1);
  // A note on the old port goes out first; only the new port's note arrives.
  Send(0, "\x90\x31\x64");
  Send(1, "\x90\x32\x64");
  ASSERT_TRUE(WaitFor(NotePending, 20.0));
  Render(1);
  ASSERT_EQ(ActiveCount(), 2);
  EXPECT_EQ(Active(0)->Key, 0x32);
  EXPECT_EQ(PendingEvents(gNoteQueue), 0u);
}

TEST_F(MidiSetupJack, ADestinationAndThruChosenInTheWindowReceiveTheBytes) {
  Choose(kMidiDestinationPopUp, destination + 1);
  EXPECT_EQ(gMidiDestinationIndex, destination);
  Press(kMidiThruCheckBox, true);
  ASSERT_EQ(gMidiThru.load(), 1);
  Send(0, "\x90\x40\x50");
  ASSERT_TRUE(WaitFor(PeerGotOne, 20.0));
  const PeerEvent& echo = PeerReceived(0);
  ASSERT_EQ(echo.length, 3);
  EXPECT_EQ(echo.bytes[0], 0x90);
  EXPECT_EQ(echo.bytes[1], 0x40);
  EXPECT_EQ(echo.bytes[2], 0x50);
}
