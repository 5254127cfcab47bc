// Windows of controls: buttons and check boxes act only when released inside, a pop-up button's
// choice becomes its value, the three keys and the close box send their commands, values stay
// within their maxima, and a bad definition makes no window.
#include <QTest>
#include <vector>

#include "platform/files/FileType.h"
#include "platform/ui/controls/ControlWindows.h"
#include "platform/ui/controls/Menus.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace {

// The commands differ from one another, so the recorded list shows which control or key sent each
// one.
constexpr uint32_t kOk = FourCharCode("Tok ");
constexpr uint32_t kCancel = FourCharCode("Tcan");
constexpr uint32_t kClose = FourCharCode("Tclo");
constexpr uint32_t kThru = FourCharCode("Tthr");
constexpr uint32_t kPick = FourCharCode("Tpik");
constexpr int16_t kOkButton = 1;
constexpr int16_t kThruBox = 2;
constexpr int16_t kPickPopUp = 3;
// Top left corner of the window's content on the desktop. Control rectangles are relative to it,
// so mouse positions have to add it.
constexpr int kLeft = 100;
constexpr int kTop = 80;

// The label has id 0 and command 0, so it can be neither addressed nor heard from. The number of
// rows must agree with controlCount in SetUp.
const ControlDefinition kControls[] = {
    {ControlKind::kLabel, 0, 0, MakeRect(10, 10, 120, 26), "Source:"},
    {ControlKind::kPopUpButton, kPickPopUp, kPick, MakeRect(120, 8, 300, 28), ""},
    {ControlKind::kCheckBox, kThruBox, kThru, MakeRect(10, 40, 150, 58), "Thru"},
    {ControlKind::kPushButton, kOkButton, kOk, MakeRect(220, 80, 300, 100), "OK"},
};

// The handler is a plain function with no context argument, so what it receives is kept in a
// global that SetUp empties.
std::vector<uint32_t> gSent;
int32_t Record(uint32_t command) {
  gSent.push_back(command);
  return 0;
}

class ControlWindowsTest : public DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    gSent.clear();
    ControlWindowDefinition definition;
    definition.title = "Controls";
    definition.content = MakeRect(kLeft, kTop, kLeft + 320, kTop + 120);
    definition.controls = kControls;
    definition.controlCount = 4;
    definition.handler = Record;
    definition.defaultCommand = kOk;
    definition.cancelCommand = kCancel;
    definition.closeCommand = kClose;
    window_ = NewControlWindow(definition);
    ASSERT_NE(window_, kNoWindow);
    const int16_t menu = ControlPopUpMenu(window_, kPickPopUp);
    ASSERT_NE(menu, 0);
    // In classic menu strings an opening parenthesis disables an item and a semicolon starts a new
    // one. Read that way this would make four items; taken literally it makes three, which agrees
    // with the maximum set below.
    for (const char* name : {"Port A", "(Port;B", "Port C"}) AppendMenuItemText(menu, name);
    // The maximum goes before the value, because a value is held within the maximum in force when
    // it is set.
    SetControlMaximum(window_, kPickPopUp, 3);
    SetControlValue(window_, kPickPopUp, 1);
    SetControlMaximum(window_, kThruBox, 1);
    ShowWindow(window_);
  }
  void TearDown() override {
    DisposeControlWindow(window_);
    DesktopTest::TearDown();
  }

  // For the OK button, left 220 and right 300 give 260, top 80 and bottom 100 give 90, so the
  // result is (360, 170) on the desktop.
  QPoint Centre(int16_t id) const {
    const Rect r = ControlRect(window_, id);
    return QPoint(kLeft + (r.left + r.right) / 2, kTop + (r.top + r.bottom) / 2);
  }
  // The mouse-down the event loop hands the window (the last click's mouse-up taken first).
  void ClickDown(QPoint at) {
    EventRecord event;
    while (TakeInputEvent(event)) {
    }
    QTest::mousePress(DesktopHandle(), Qt::LeftButton, {}, at);
    // A failed ASSERT leaves only this helper, and the calling test carries on.
    ASSERT_TRUE(TakeInputEvent(event));
    ASSERT_EQ(event.what, kMouseDown);
  }

  WindowRef window_ = kNoWindow;
};

TEST_F(ControlWindowsTest, ButtonsAndCheckBoxesActOnlyWhenReleasedInside) {
  // Off the button before the release: nothing.
  ClickDown(Centre(kOkButton));
  // Local (150, 110) lies outside all four controls. The move and the release are sent before
  // ClickInControlWindow so that its tracking finds them waiting; otherwise nothing would release
  // the button.
  QTest::mouseMove(DesktopHandle(), QPoint(kLeft + 150, kTop + 110));
  QTest::mouseRelease(DesktopHandle(), Qt::LeftButton, {}, QPoint(kLeft + 150, kTop + 110));
  // The point handed over is where the press happened, inside the button, although the pointer has
  // left it by now.
  ClickInControlWindow(window_, P(Centre(kOkButton).x(), Centre(kOkButton).y()));
  EXPECT_TRUE(gSent.empty());

  ClickDown(Centre(kOkButton));
  QTest::mouseRelease(DesktopHandle(), Qt::LeftButton, {}, Centre(kOkButton));
  ClickInControlWindow(window_, P(Centre(kOkButton).x(), Centre(kOkButton).y()));
  EXPECT_EQ(gSent, std::vector<uint32_t>{kOk});

  // The box starts at 0, so the first click sets it and the second clears it. Both send the
  // command, which gives the two kThru entries below.
  for (int32_t expected : {1, 0}) {
    ClickDown(Centre(kThruBox));
    QTest::mouseRelease(DesktopHandle(), Qt::LeftButton, {}, Centre(kThruBox));
    ClickInControlWindow(window_, P(Centre(kThruBox).x(), Centre(kThruBox).y()));
    EXPECT_EQ(GetControlValue(window_, kThruBox), expected);
  }
  EXPECT_EQ(gSent, (std::vector<uint32_t>{kOk, kThru, kThru}));

  // A disabled control is drawn grey and never hit; a label is never hit.
  const QImage enabled = PortImage(window_);
  SetControlEnabled(window_, kOkButton, false);
  EXPECT_NE(PortImage(window_), enabled);
  gSent.clear();
  ClickDown(Centre(kOkButton));
  QTest::mouseRelease(DesktopHandle(), Qt::LeftButton, {}, Centre(kOkButton));
  ClickInControlWindow(window_, P(Centre(kOkButton).x(), Centre(kOkButton).y()));
  // Local (20, 18) is within the label's rectangle, from (10, 10) to (120, 26).
  ClickInControlWindow(window_, P(kLeft + 20, kTop + 18));
  EXPECT_TRUE(gSent.empty());
}

TEST_F(ControlWindowsTest, APopUpChoiceBecomesItsValueAndALeftMenuChangesNothing) {
  const QImage first = PortImage(window_);
  ClickDown(Centre(kPickPopUp));
  // Registered before the click, since the click call runs the menu and returns once it has
  // closed. Moving to item 2 and releasing there completes the press made above.
  WhenPopUpOpens([](QMenu* menu) {
    QTest::mouseMove(menu->windowHandle(), MenuItemCentre(menu, 2));
    QTest::mouseRelease(menu->windowHandle(), Qt::LeftButton, {}, MenuItemCentre(menu, 2));
  });
  ClickInControlWindow(window_, P(Centre(kPickPopUp).x(), Centre(kPickPopUp).y()));
  EXPECT_EQ(GetControlValue(window_, kPickPopUp), 2);
  EXPECT_EQ(GetMenuItemText(ControlPopUpMenu(window_, kPickPopUp), 2), "(Port;B") << "items are taken literally";
  EXPECT_EQ(gSent, std::vector<uint32_t>{kPick});
  EXPECT_NE(PortImage(window_), first) << "the button shows the chosen item";

  ClickDown(Centre(kPickPopUp));
  // Escape closes the menu without a choice: the value stays 2, and the list still holds just the
  // one command from before.
  WhenPopUpOpens([](QMenu* menu) { QTest::keyClick(menu, Qt::Key_Escape); });
  ClickInControlWindow(window_, P(Centre(kPickPopUp).x(), Centre(kPickPopUp).y()));
  EXPECT_EQ(GetControlValue(window_, kPickPopUp), 2);
  EXPECT_EQ(gSent.size(), 1u);
}

TEST_F(ControlWindowsTest, KeysAndTheCloseBoxSendTheirCommands) {
  struct Case {
    uint8_t key;
    uint16_t modifiers;
    bool taken;
    uint32_t command;
  };
  const Case cases[] = {
      {13, 0, true, kOk}, {3, 0, true, kOk}, {27, 0, true, kCancel}, {'.', kCommandKey, true, kCancel}, {'.', 0, false, 0},
  };
  // The keys are character codes: 13 is Return, 3 is Enter on the keypad and 27 is Esc. A period
  // cancels only with Command held; alone it is not taken and sends nothing.
  for (const Case& c : cases) {
    gSent.clear();
    EventRecord key;
    key.what = kKeyDown;
    key.message = c.key;
    key.modifiers = c.modifiers;
    EXPECT_EQ(ControlWindowKey(window_, key), c.taken) << int(c.key);
    EXPECT_EQ(gSent, c.taken ? std::vector<uint32_t>{c.command} : std::vector<uint32_t>{});
  }
  gSent.clear();
  // Closing sends the command; the window is disposed of later, in TearDown.
  CloseControlWindow(window_);
  EXPECT_EQ(gSent, std::vector<uint32_t>{kClose});
}

TEST_F(ControlWindowsTest, ValuesStayWithinTheirMaximaAndUnknownIdsAreIgnored) {
  SetControlValue(window_, kPickPopUp, 9);
  EXPECT_EQ(GetControlValue(window_, kPickPopUp), 3);
  SetControlValue(window_, kPickPopUp, -4);
  EXPECT_EQ(GetControlValue(window_, kPickPopUp), 0);
  SetControlValue(window_, kPickPopUp, 3);
  // Lowering the maximum also pulls down a value already above it, here from 3 to 2.
  SetControlMaximum(window_, kPickPopUp, 2);
  EXPECT_EQ(GetControlValue(window_, kPickPopUp), 2);
  // Setting an id that no control has does nothing, and reading it gives 0.
  SetControlValue(window_, 77, 5);
  EXPECT_EQ(GetControlValue(window_, 77), 0);
  // A push button has no menu, which is answered with 0, the same value SetUp treats as a failure.
  EXPECT_EQ(ControlPopUpMenu(window_, kOkButton), 0);
  EXPECT_FALSE(IsControlWindow(kNoWindow));
  EXPECT_TRUE(IsControlWindow(window_));
}

TEST_F(ControlWindowsTest, ABadDefinitionMakesNoWindow) {
  ControlWindowDefinition noHandler;
  noHandler.content = MakeRect(0, 40, 100, 100);
  EXPECT_EQ(NewControlWindow(noHandler), kNoWindow);
  std::vector<ControlDefinition> many(33);
  ControlWindowDefinition tooMany = noHandler;
  // The handler is supplied this time, so its absence can no longer be the reason for the refusal.
  tooMany.handler = Record;
  tooMany.controls = many.data();
  tooMany.controlCount = 33;
  EXPECT_EQ(NewControlWindow(tooMany), kNoWindow);
}

}  // namespace
