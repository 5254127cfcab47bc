// The Toolbar: the pressed button per front window, the Environment buttons per count, calls
// before it exists, commands with and without Command, an unknown command, clicks fired on
// release inside, its painted colour, and a stored place past the desktop's edges.
#include <QTest>

#include "app/MainEventLoop.h"
#include "app/toolbar/Toolbar.h"
#include "data/setup/EnvironmentList.h"
#include "platform/ui/events/Events.h"
#include "tests/app/menus/MenuFixture.h"

namespace {

// Checks that the Toolbar's button looks, commands and clicks agree with the front window and the
// current Environment. Button looks are read from a shared array, and commands are four characters
// packed into one number with the first in the highest byte. Clicks travel as queued input through
// the main loop's mouse handler, so they cover the path from press to window change. Tests compare
// the front window before and after, which requires a different window in front at the start.
uint32_t FourCC(const char (&s)[5]) {
  return static_cast<uint32_t>(s[0]) << 24 | static_cast<uint32_t>(s[1]) << 16 | static_cast<uint32_t>(s[2]) << 8 |
         static_cast<uint32_t>(s[3]);
}

// Gives the number of the one pressed window button, 0 for none and -1 for more than one. A
// further pressed button cannot undo the -1, since only 0 is replaced by a number. Environment
// buttons are left out.
int PressedWindowButton() {
  int pressed = 0;
  for (int i = 0; i < kWindowButtons; ++i)
    if (gToolbarButtonLooks[i] == kButtonPressed) pressed = pressed == 0 ? kFirstWindowButton + i : -1;
  return pressed;
}

class ToolbarTest : public MenuTest {
 protected:
  // Button rectangles are relative to the window's content, so its global corner is added to reach
  // desktop coordinates.
  static Point ButtonCentre(int16_t button) {
    const Rect content = WindowContentRect(gToolbarWindow);
    const Rect r = ToolbarButtonRect(button);
    return P(content.left + (r.left + r.right) / 2, content.top + (r.top + r.bottom) / 2);
  }
  // A real click on the Toolbar: press, then release at `release`, through the loop's handler.
  static void Click(Point press, Point release, Qt::KeyboardModifiers modifiers = {}) {
    QTest::mousePress(DesktopHandle(), Qt::LeftButton, modifiers, Q(press));
    QTest::mouseMove(DesktopHandle(), Q(release));
    QTest::mouseRelease(DesktopHandle(), Qt::LeftButton, modifiers, Q(release));
    EventRecord event;
    // The release is already queued when the press is handled, so tracking the button finds its
    // end without waiting. Other events taken here are dropped.
    while (TakeInputEvent(event))
      if (event.what == kMouseDown) HandleMouseDown(event);
  }
};

TEST_F(ToolbarTest, ThePressedButtonFollowsTheFrontWindow) {
  // An editor and its library share one button, as both Zone windows do with 402. Without a front
  // window no button stays pressed.
  const std::pair<WindowNumber, int> cases[] = {
      {kSetupWindow, 401},          {kZoneEditorWindow, 402},       {kZoneLibraryWindow, 402},
      {kPatternLibraryWindow, 403}, {kEnvelopeEditorWindow, 404},   {kTableLibraryWindow, 405},
      {kControllerLibraryWindow, 406}, {kSampleEditorWindow, 407},  {kMidiProcessorEditorWindow, 408},
      {kMidiSnapshotLibraryWindow, 409}, {kParameterLibraryWindow, 410}, {kPresetsWindow, 411},
      {kStatusWindow, 412},         {kMouseControlWindow, 413},     {kMetaControlWindow, 414},
      {kNoWindowNumber, 0},
  };
  for (const auto& [window, button] : cases) {
    HighlightToolbarButton(window);
    EXPECT_EQ(PressedWindowButton(), button) << window;
  }
  ShowWindowInFront(kTableEditorWindow);
  EXPECT_EQ(PressedWindowButton(), 405);
}

TEST_F(ToolbarTest, EnvironmentButtonsFollowTheCountAndOnlySelectionPressesOne) {
  NewEnvironment();
  NewEnvironment();
  ShowWindowInFront(kSetupWindow);
  // The two new Environments join the one already there, so the buttons at 0, 1 and 2 are enabled
  // and the rest disabled.
  for (int e = 0; e < kEnvironmentButtons; ++e)
    EXPECT_EQ(gToolbarButtonLooks[kWindowButtons + e], e < 3 ? kButtonNormal : kButtonDisabled) << e;
  HiliteEnvironmentButton(1);
  EXPECT_EQ(gToolbarButtonLooks[kWindowButtons + 1], kButtonPressed);
  // Pressing an Environment button leaves the window button pressed, as the two groups are
  // independent.
  EXPECT_EQ(PressedWindowButton(), 401);
}

TEST_F(ToolbarTest, NothingHappensBeforeTheToolbarExists) {
  const WindowRef toolbar = gToolbarWindow;
  // The window itself still exists and just its handle is hidden, so it can be checked at the end
  // for having stayed invisible. The handle must be put back for the code that follows.
  gToolbarWindow = kNoWindow;
  gToolbarButtonLooks[0] = kButtonNormal;
  HighlightToolbarButton(kSetupWindow);
  ShowToolbar();
  PlaceToolbarWindow(10, 10, true);
  int32_t left = 0;
  int32_t top = 0;
  EXPECT_FALSE(ToolbarPosition(left, top));
  EXPECT_EQ(gToolbarButtonLooks[0], kButtonNormal);
  gToolbarWindow = toolbar;
  EXPECT_FALSE(IsWindowVisible(gToolbarWindow));
}

TEST_F(ToolbarTest, CommandsTakeThePairsSecondWindowWithCommand) {
  EXPECT_EQ(HandleToolbarCommand(FourCC("oW02"), 0), 0);
  EXPECT_EQ(Front(), kZoneEditorWindow);
  EXPECT_EQ(HandleToolbarCommand(FourCC("oW02"), kCommandKey), 0);
  EXPECT_EQ(Front(), kZoneLibraryWindow);
  EXPECT_EQ(PressedWindowButton(), 402);
  // This button has no second window, so Command opens the same one as a plain command.
  EXPECT_EQ(HandleToolbarCommand(FourCC("oW14"), kCommandKey), 0);
  EXPECT_EQ(Front(), kMetaControlWindow);
  NewEnvironment();
  // Command numbers count from 1 and the current Environment from 0, so "oEv1" selects 0. A number
  // without an Environment still returns 0, as handled, whereas "oW15" is not recognised at all.
  EXPECT_EQ(HandleToolbarCommand(FourCC("oEv1"), 0), 0);
  EXPECT_EQ(gEnvironments.current, 0);
  EXPECT_EQ(HandleToolbarCommand(FourCC("oEv9"), 0), 0);  // no ninth Environment: nothing
  EXPECT_EQ(gEnvironments.current, 0);
  EXPECT_EQ(HandleToolbarCommand(FourCC("oW15"), 0), kEventNotHandled);
  EXPECT_EQ(HandleToolbarCommand(FourCC("quit"), 0), kEventNotHandled);
}

TEST_F(ToolbarTest, ClicksFireOnReleaseInsideAndAreDrawnInTheToolbarColour) {
  ShowToolbar();
  PlaceToolbarWindow(600, 500, true);
  const QImage image = PortImage(gToolbarWindow);
  EXPECT_EQ(image.pixelColor(1, image.height() - 2), QColor(0xCC, 0xCC, 0xFF));

  ShowWindowInFront(kSetupWindow);
  Click(ButtonCentre(403), ButtonCentre(403));
  EXPECT_EQ(Front(), kPatternEditorWindow);
  Click(ButtonCentre(403), ButtonCentre(403), Qt::ControlModifier);
  EXPECT_EQ(Front(), kPatternLibraryWindow);
  Click(ButtonCentre(412), P(5, 5));  // released outside: nothing
  EXPECT_EQ(Front(), kPatternLibraryWindow);
  // Environment buttons follow the window buttons from 415, so 423 is the ninth, and no such
  // Environment exists here.
  Click(ButtonCentre(423), ButtonCentre(423));  // a disabled Environment button
  EXPECT_EQ(gEnvironments.current, 0);
}

TEST_F(ToolbarTest, AStoredPlacePastTheEdgesStaysOnTheDesktop) {
  PlaceToolbarWindow(30000, 30000, false);
  int32_t left = 0;
  int32_t top = 0;
  ASSERT_TRUE(ToolbarPosition(left, top));
  // The corner is held 20 pixels inside the right and bottom limits, so part of the Toolbar stays
  // within reach. Placing it with false moves it without showing it.
  EXPECT_EQ(left, gScreenLimits.right - 20);
  EXPECT_EQ(top, gScreenLimits.bottom - 20);
  EXPECT_FALSE(IsWindowVisible(gToolbarWindow));
  PlaceToolbarWindow(40, 60, true);
  ASSERT_TRUE(ToolbarPosition(left, top));
  EXPECT_EQ(left, 40);
  EXPECT_EQ(top, 60);
  EXPECT_TRUE(IsWindowVisible(gToolbarWindow));
}

}  // namespace
