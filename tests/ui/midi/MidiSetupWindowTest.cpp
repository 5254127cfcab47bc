// The Midi Setup window in the started program on a scripted back end: made hidden at start-up,
// shown in front by the Settings menu, its pop-ups choosing endpoints (a vanished one keeping
// the choice in force), its check box switching thru, OK, the keys and the close box hiding it.
#include <QTest>
#include <cerrno>
#include <cstring>
#include <string>

#include "app/MainEventLoop.h"
#include "app/menus/MenuCommands.h"
#include "app/windows/WindowActions.h"
#include "data/codecs/MacRoman.h"
#include "data/setup/PreferenceSettings.h"
#include "midi/input/MidiInput.h"
#include "midi/setup/MidiSetup.h"
#include "platform/Clock.h"
#include "platform/midi/MidiBackends.h"
#include "platform/ui/controls/ControlWindows.h"
#include "platform/ui/controls/Menus.h"
#include "platform/ui/drawing/ProgramText.h"
#include "platform/ui/events/KeyTranslation.h"
#include "tests/app/AppFixture.h"
#include "ui/WindowCode.h"
#include "ui/midi/MidiSetupControls.h"

namespace {

// The back end's endpoints and what the window made it do.
struct Ports {
  std::vector<std::string> sources;
  std::vector<std::string> destinations;
  // Here and in chosen, -1 means that no call has succeeded yet, since 0 is a real endpoint.
  int32_t connected = -1;
  int32_t chosen = -1;
  int32_t gone = -1;  // connecting or choosing it fails, as for a port gone since the list
};
Ports gPorts;

// Each name must fit the room at its place in the list with its closing zero, as strcpy does not
// check.
void Fill(MidiEndpointList& list, const std::vector<std::string>& names) {
  list.count = static_cast<int32_t>(names.size());
  for (size_t i = 0; i < names.size(); ++i) std::strcpy(list.names[i], names[i].c_str());
}
// The names are copied when the back end opens, so a test that wants other endpoints must change
// gPorts before InitMidi. The field gone is read at each later call and can be set at any time.
int32_t Open(const MidiHooks&, MidiEndpointList& sources, MidiEndpointList& destinations) noexcept {
  Fill(sources, gPorts.sources);
  Fill(destinations, gPorts.destinations);
  return 0;
}
int32_t Connect(int32_t index) noexcept {
  // A refusal leaves connected as it was, so a test can tell a failed choice from one that took
  // effect.
  if (index == gPorts.gone) return ENODEV;
  gPorts.connected = index;
  return 0;
}
int32_t Choose(int32_t index) noexcept {
  if (index == gPorts.gone) return ENODEV;
  gPorts.chosen = index;
  return 0;
}
// The scripted back end holds no port and runs no thread, so there is nothing to wake or close.
void Wake() noexcept {}
void Close() noexcept {}
const MidiBackend kScripted{"scripted", Open, Connect, Choose, Wake, Close};

// Inverts MacRomanToUnicode by trying every byte: ä gives 0x8A, and a character outside the set
// gives a question mark. The counter is an int because a uint8_t would wrap from 0xFF to 0 and the
// loop would never end.
uint8_t TypedMacRoman(char32_t c) {
  for (int b = 0; b <= 0xFF; ++b)
    if (MacRomanToUnicode(static_cast<uint8_t>(b)) == c) return static_cast<uint8_t>(b);
  return '?';
}

class MidiSetupWindowTest : public AppTest {
 protected:
  void SetUp() override {
    InstallWindowCode();
    SetTypedTextEncoder(TypedMacRoman);
    SetShownTextDecoder(MacRomanToUnicode);
    // The second source has an ä and a long dash, single bytes in Mac Roman but two and three in
    // UTF-8, so a name passed on without conversion would not match.
    gPorts = Ports{{"Keys:out", "Pädchen:out — 2"}, {"Synth:in"}};
    SetMidiBackendChoice(&kScripted);
    // Comes last because it starts the program, which makes the window: the window code, text
    // conversions and back end have to be in place by then.
    AppTest::SetUp();
  }
  void TearDown() override {
    // MIDI is closed while the scripted back end is still the chosen one.
    CloseMidi();
    SetMidiBackendChoice(nullptr);
    // These globals outlive the test, and the next one expects thru off and the first endpoints.
    gMidiThru = 0;
    gMidiSourceIndex = gMidiDestinationIndex = 0;
    DisposeControlWindow(gMidiSetupWindow);
    // The handle is cleared so that nothing later uses the disposed window.
    gMidiSetupWindow = kNoWindow;
    SetTypedTextEncoder(nullptr);
    SetShownTextDecoder(nullptr);
    AppTest::TearDown();
  }
  // Start-up's order: the windows, then MIDI, then the menu shows the window.
  static void StartMidiAndShow() {
    // InitMidi has the back end fill the endpoint lists, which the pop-ups show. A failed
    // assertion here leaves only this helper, not the test that called it.
    ASSERT_EQ(InitMidi(), 0);
    DoMenuCommand(131, 5);
    // Lets Qt deliver the events that showing the window has queued.
    QCoreApplication::processEvents();
  }
  static QPoint Centre(int16_t id) {
    const Rect content = WindowContentRect(gMidiSetupWindow);
    // The control's rectangle is relative to the window's content, so the content's corner is
    // added to get a screen point.
    const Rect r = ControlRect(gMidiSetupWindow, id);
    return QPoint(content.left + (r.left + r.right) / 2, content.top + (r.top + r.bottom) / 2);
  }
  // A press on the window through the event loop; the release is queued first for a button.
  static void Click(QPoint at, bool release = true) {
    EventRecord event;
    // Events left from before are dropped, so that the next one taken is this press.
    while (TakeInputEvent(event)) {
    }
    QTest::mousePress(DesktopHandle(), Qt::LeftButton, {}, at);
    ASSERT_TRUE(TakeInputEvent(event));
    ASSERT_EQ(event.what, kMouseDown);
    // The release has to be waiting before the dispatch, which follows the button until it comes
    // up. For a pop-up it is left out, because the open menu gets its own release.
    if (release) QTest::mouseRelease(DesktopHandle(), Qt::LeftButton, {}, at);
    DispatchEvent(event);
  }
  // Chooses item `item` of a pop-up through the event loop.
  static void ChooseItem(int16_t id, int item) {
    // This is armed before the click, because the click does not return until the menu has closed.
    WhenPopUpOpens([item](QMenu* menu) {
      QTest::mouseMove(menu->windowHandle(), MenuItemCentre(menu, item));
      QTest::mouseRelease(menu->windowHandle(), Qt::LeftButton, {}, MenuItemCentre(menu, item));
    });
    Click(Centre(id), false);
  }
  // A point of the window's close box, found as the event loop finds it.
  static QPoint CloseBox() {
    const Rect content = WindowContentRect(gMidiSetupWindow);
    WindowRef hit = kNoWindow;
    // Scans the 39 rows above the content from the bottom up, each from right to left, so the
    // first hit is at the box's lower right corner. Two pixels left and up lies inside it: a hit
    // at h 200 with dy 5 gives 198 and the content's top less 7.
    for (int dy = 1; dy < 40; ++dy)
      for (int h = content.right; h > content.left; --h)
        if (FindWindow(P(h, content.top - dy), &hit) == kInGoAway && hit == gMidiSetupWindow)
          return QPoint(h - 2, content.top - dy - 2);
    ADD_FAILURE() << "no close box";
    return {};
  }
  static std::string Item(int16_t id, int16_t item) {
    // The menu holds program text, so it is converted before it is compared with the UTF-8 names
    // in the tests.
    return ProgramTextToUtf8(GetMenuItemText(ControlPopUpMenu(gMidiSetupWindow, id), item));
  }
};

TEST_F(MidiSetupWindowTest, StartUpMakesItHiddenAndTheMenuShowsItInFrontWithTheNamesAsTheyAre) {
  ASSERT_NE(gMidiSetupWindow, kNoWindow);
  EXPECT_FALSE(IsWindowVisible(gMidiSetupWindow));
  // Another window is brought to the front first, so that the check of FrontWindow shows the menu
  // command raised this one.
  ShowWindowInFront(kSetupWindow);
  StartMidiAndShow();
  EXPECT_TRUE(IsWindowVisible(gMidiSetupWindow));
  EXPECT_EQ(FrontWindow(), gMidiSetupWindow);
  EXPECT_EQ(gMidiSetupWindowVisible, 1);
  EXPECT_EQ(Item(kMidiSourcePopUp, 1), "Keys:out");
  EXPECT_EQ(Item(kMidiSourcePopUp, 2), "Pädchen:out — 2");
  EXPECT_EQ(Item(kMidiDestinationPopUp, 1), "Synth:in");
  EXPECT_EQ(GetControlMaximum(gMidiSetupWindow, kMidiSourcePopUp), 2);
  // Control values count from one, so endpoint 0 shows as 1.
  EXPECT_EQ(GetControlValue(gMidiSetupWindow, kMidiSourcePopUp), 1);
  EXPECT_EQ(GetControlValue(gMidiSetupWindow, kMidiDestinationPopUp), 1);
}

TEST_F(MidiSetupWindowTest, ASavedSourceBeyondTheListShowsTheFirstItem) {
  // The list has two sources, so index 5 names none of them.
  gMidiSourceIndex = 5;
  StartMidiAndShow();
  EXPECT_EQ(GetControlValue(gMidiSetupWindow, kMidiSourcePopUp), 1);
  // The fallback is really connected, not just shown in the pop-up.
  EXPECT_EQ(gPorts.connected, 0);
}

TEST_F(MidiSetupWindowTest, ItemVOfAPopUpChoosesEndpointVMinusOneAndAVanishedOneKeepsTheChoice) {
  StartMidiAndShow();
  ChooseItem(kMidiSourcePopUp, 2);
  EXPECT_EQ(gPorts.connected, 1);
  EXPECT_EQ(gMidiSourceIndex, 1);
  EXPECT_EQ(GetControlValue(gMidiSetupWindow, kMidiSourcePopUp), 2);
  ChooseItem(kMidiDestinationPopUp, 1);
  EXPECT_EQ(gPorts.chosen, 0);

  // From here endpoint 0 refuses, though the list taken at start-up still offers it. Choosing item
  // 1 asks for index 0 and fails, so index 1 stays connected and the pop-up has to go back to item
  // 2.
  gPorts.gone = 0;
  ChooseItem(kMidiSourcePopUp, 1);
  EXPECT_EQ(gPorts.connected, 1);
  EXPECT_EQ(gMidiSourceIndex, 1);
  EXPECT_EQ(GetControlValue(gMidiSetupWindow, kMidiSourcePopUp), 2) << "the pop-up shows the source in force";
}

TEST_F(MidiSetupWindowTest, WithoutEndpointsAPopUpHoldsOneDisabledNoneAndSendsNothing) {
  // Replaces the endpoints from SetUp in time, since they are not read until InitMidi.
  gPorts = Ports{{}, {}};
  StartMidiAndShow();
  const int16_t menu = ControlPopUpMenu(gMidiSetupWindow, kMidiSourcePopUp);
  ASSERT_EQ(CountMenuItems(menu), 1);
  EXPECT_EQ(GetMenuItemText(menu, 1), "None");
  EXPECT_FALSE(IsMenuItemEnabled(menu, 1));
  WhenPopUpOpens([](QMenu* menu) {
    QTest::mouseMove(menu->windowHandle(), MenuItemCentre(menu, 1));
    QTest::mouseRelease(menu->windowHandle(), Qt::LeftButton, {}, MenuItemCentre(menu, 1));
    // A release on a disabled item may leave the menu open, so Escape closes it and lets the click
    // return.
    QTest::keyClick(menu, Qt::Key_Escape);
  });
  Click(Centre(kMidiSourcePopUp), false);
  // Still -1, so neither start-up nor the pick asked the back end for a source.
  EXPECT_EQ(gPorts.connected, -1);
  EXPECT_EQ(gMidiSource.load(), 0u);
}

TEST_F(MidiSetupWindowTest, TheCheckBoxSwitchesThruAndRedrawsAtOnce) {
  StartMidiAndShow();
  // Thru starts off, so the first click turns it on and the second off again.
  for (int16_t expected : {1, 0}) {
    const QImage before = PortImage(gMidiSetupWindow);
    Click(Centre(kMidiThruCheckBox));
    EXPECT_EQ(gMidiThru.load(), expected);
    EXPECT_EQ(GetControlValue(gMidiSetupWindow, kMidiThruCheckBox), expected);
    // The test handles no further events after the click, so the picture can differ only if the
    // box was redrawn during it.
    EXPECT_NE(PortImage(gMidiSetupWindow), before);
  }
}

TEST_F(MidiSetupWindowTest, OkReturnTheCloseBoxAndFileCloseHideIt) {
  const struct {
    const char* name;
    void (*hide)();
  } cases[] = {
      {"OK", [] { Click(Centre(kMidiSetupOkButton)); }},
      {"Return", [] {
         // The key press is only queued here; the loop below hands it to the program.
         QTest::keyClick(DesktopHandle(), Qt::Key_Return);
         AdvanceFakeClock(20000);
         EventRecord event;
         while (TakeInputEvent(event)) DispatchEvent(event);
       }},
      {"File Close", [] { DoMenuCommand(129, 5); }},
      {"close box", [] { Click(CloseBox()); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case shows the window anew, so that its own action has to hide it.
    StartMidiAndShow();
    // Without this check a window that was never shown would pass as hidden.
    ASSERT_TRUE(IsWindowVisible(gMidiSetupWindow));
    c.hide();
    EXPECT_FALSE(IsWindowVisible(gMidiSetupWindow));
    // The flag is kept apart from the window's own state, so each way of hiding has to clear it
    // too.
    EXPECT_EQ(gMidiSetupWindowVisible, 0);
  }
}

}  // namespace
