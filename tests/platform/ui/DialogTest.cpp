// The dialog model: default and cancel keys, a filter that ends the dialog, user items, other
// windows updated meanwhile, buttons tracked as rectangles, edit items, and standard alerts.
#include <QTest>
#include <vector>

#include "platform/ui/controls/Alerts.h"
#include "platform/ui/controls/Dialogs.h"
#include "platform/ui/drawing/Drawing.h"
#include "platform/ui/drawing/Ports.h"
#include "platform/ui/windows/QtDesktop.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace {

// Items are numbered from 1 in the order of this table: 1 the user item, 2 OK, 3 Cancel, 4 the
// number, 5 the check box. An index into the array is therefore one less, and kItems[1] is item 2.
const DialogItemDefinition kItems[] = {
    {DialogItemKind::kUserItem, MakeRect(10, 10, 30, 30), "", true},
    {DialogItemKind::kButton, MakeRect(200, 100, 280, 120), "OK", true},
    {DialogItemKind::kButton, MakeRect(110, 100, 190, 120), "Cancel", true},
    {DialogItemKind::kEditNumber, MakeRect(60, 40, 160, 56), "120", true},
    {DialogItemKind::kCheckBox, MakeRect(60, 70, 200, 86), "Follow", true},
};
constexpr int kDialogLeft = 200;
constexpr int kDialogTop = 150;

int gBackgroundUpdates = 0;
WindowRef gBackgroundWindow = kNoWindow;
// Only the background window is counted, but each window given gets its begin and end pair, which
// clears the pending update so that it is not reported again.
void CountBackgroundUpdate(WindowRef w) {
  if (w == gBackgroundWindow) ++gBackgroundUpdates;
  BeginUpdate(w);
  EndUpdate(w);
}

void PaintUserItem(DialogRef d, int16_t item) { PaintRect(GetDialogItemRect(d, item)); }

// Once the dialog is idle (every update drawn), the default key arrives.
bool ReturnWhenIdle(DialogRef, EventRecord& event, int16_t*) {
  // A null event means nothing else is waiting. The key is posted and the filter answers false, so
  // the dialog ends through its ordinary key handling and not through the filter.
  if (event.what == kNullEvent) {
    EventRecord key;
    key.what = kKeyDown;
    key.message = 13;
    PostEvent(key);
  }
  return false;
}

bool EndOnMouseDown(DialogRef, EventRecord& event, int16_t* itemHit) {
  // The answer 5 is deliberately not the item clicked: the test presses OK, item 2, so a hit of 5
  // can only have come from here.
  if (event.what != kMouseDown) return false;
  *itemHit = 5;
  return true;
}

class DialogTest : public DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    DialogDefinition definition;
    definition.title = "Memory";
    definition.content = MakeRect(kDialogLeft, kDialogTop, kDialogLeft + 300, kDialogTop + 140);
    definition.items = kItems;
    definition.itemCount = 5;
    definition.defaultItem = 2;
    definition.cancelItem = 3;
    dialog_ = NewDialog(definition);
    ASSERT_NE(dialog_, kNoDialog);
    SetDialogUserItem(dialog_, 1, PaintUserItem);
  }
  void TearDown() override {
    DisposeDialog(dialog_);
    // The update procedure is global and is cleared after every test, whether or not the test set
    // one.
    SetModalUpdateProc(nullptr);
    DesktopTest::TearDown();
  }

  static void PostKey(uint8_t c, uint16_t modifiers = 0) {
    EventRecord key;
    key.what = kKeyDown;
    key.message = c;
    key.modifiers = modifiers;
    PostEvent(key);
  }

  static QPoint Global(const Rect& r) {
    return QPoint(kDialogLeft + (r.left + r.right) / 2, kDialogTop + (r.top + r.bottom) / 2);
  }

  DialogRef dialog_ = kNoDialog;
};

TEST_F(DialogTest, ReturnAndEnterHitTheDefaultItemEscAndCommandPeriodTheCancelItem) {
  struct Case {
    uint8_t key;
    uint16_t modifiers;
    int16_t item;
  };
  const std::vector<Case> cases = {{13, 0, 2}, {3, 0, 2}, {27, 0, 3}, {'.', kCommandKey, 3}};
  // Each key is queued before ModalDialog runs, since that call returns only when an item is hit.
  for (const Case& c : cases) {
    PostKey(c.key, c.modifiers);
    int16_t hit = 0;
    ModalDialog(dialog_, nullptr, &hit);
    EXPECT_EQ(hit, c.item) << int(c.key);
  }
  // The period and the x are dropped, and a period without Command does not cancel. The result is
  // 75 and not 12075, so the first digit replaces the starting 120.
  for (const int c : {int{'.'}, int{'7'}, int{'x'}, int{'5'}, 13}) PostKey(static_cast<uint8_t>(c));
  int16_t hit = 0;
  ModalDialog(dialog_, nullptr, &hit);
  EXPECT_EQ(hit, 2);
  EXPECT_EQ(GetDialogItemText(dialog_, 4), "75") << "the number item takes digits only";
}

TEST_F(DialogTest, ADialogHoldsUpToSixtyFourItems) {
  // One more than the limit, so the count of 65 tried at the end still lies within the array.
  DialogItemDefinition items[65];
  for (int i = 0; i < 65; ++i)
    items[i] = {DialogItemKind::kUserItem, MakeRect(4 * (i % 16), 10 * (i / 16), 4 * (i % 16) + 4, 10 * (i / 16) + 8)};
  DialogDefinition definition{"Many", MakeRect(300, 200, 400, 260), items, 64, 0, 0};
  const DialogRef many = NewDialog(definition);
  ASSERT_NE(many, kNoDialog);
  // Item 64 has index 63, which is row 63 / 16 = 3, so its top is 3 * 10 = 30.
  EXPECT_EQ(GetDialogItemRect(many, 64).top, 30);
  DisposeDialog(many);
  definition.itemCount = 65;
  EXPECT_EQ(NewDialog(definition), kNoDialog);
}

TEST_F(DialogTest, AFilterEndsTheDialogWithItsItem) {
  QTest::mouseClick(DesktopHandle(), Qt::LeftButton, {}, Global(kItems[1].rect));
  int16_t hit = 0;
  ModalDialog(dialog_, EndOnMouseDown, &hit);
  EXPECT_EQ(hit, 5);
}

TEST_F(DialogTest, UserItemsDrawAndOtherWindowsAreUpdatedMeanwhile) {
  gBackgroundWindow = OpenWindow(20, 40, 150, 100);
  gBackgroundUpdates = 0;
  SetModalUpdateProc(CountBackgroundUpdate);
  // Brings the dialog forward again after the background window was opened.
  SelectWindow(GetDialogWindow(dialog_));
  InvalWindow(gBackgroundWindow);
  InvalWindow(GetDialogWindow(dialog_));
  int16_t hit = 0;
  ModalDialog(dialog_, ReturnWhenIdle, &hit);
  EXPECT_EQ(hit, 2);
  // One invalidation must lead to exactly one update, even though the dialog runs on until it is
  // idle.
  EXPECT_EQ(gBackgroundUpdates, 1);
  const QImage image = PortImage(GetDialogWindow(dialog_));
  // (20, 20) is inside the user item, which spans 10 to 30 both ways, and (40, 20) is just to its
  // right, where the window must stay white.
  EXPECT_EQ(image.pixel(20, 20), qRgb(0, 0, 0)) << "the user item painted its rectangle";
  EXPECT_EQ(image.pixel(40, 20), qRgb(255, 255, 255));
}

TEST_F(DialogTest, AButtonHitsOnlyWhenReleasedInside) {
  // Pressed on OK, dragged off and released outside: no hit; then a click on the check box.
  QTest::mousePress(DesktopHandle(), Qt::LeftButton, {}, Global(kItems[1].rect));
  QTest::mouseMove(DesktopHandle(), QPoint(kDialogLeft + 20, kDialogTop + 120));
  QTest::mouseRelease(DesktopHandle(), Qt::LeftButton, {}, QPoint(kDialogLeft + 20, kDialogTop + 120));
  QTest::mouseClick(DesktopHandle(), Qt::LeftButton, {}, Global(kItems[4].rect));
  // The mouse events are queued but not yet handled, so this is the dialog before any tracking.
  const QImage before = PortImage(GetDialogWindow(dialog_));
  int16_t hit = 0;
  ModalDialog(dialog_, nullptr, &hit);
  // A hit on OK would have ended the dialog with 2, so 5 shows that the first press passed without
  // one.
  EXPECT_EQ(hit, 5);
  EXPECT_EQ(PortImage(GetDialogWindow(dialog_)), before) << "tracking leaves the buttons as drawn";
}

const char* const kThreeButtons[3] = {"Save", "Cancel", "Don't save"};

bool ClickThirdButton(DialogRef d, EventRecord& event, int16_t*) {
  if (event.what != kNullEvent) return false;
  // The alert works out its own layout, so the click point comes from the window and item 3 as
  // they stand, not from constants.
  const Rect content = WindowContentRect(GetDialogWindow(d));
  const Rect r = GetDialogItemRect(d, 3);
  const QPoint p(content.left + (r.left + r.right) / 2, content.top + (r.top + r.bottom) / 2);
  QTest::mouseClick(gDesktop.window->windowHandle(), Qt::LeftButton, {}, p);
  return false;
}

class AlertTest : public DesktopTest {};

TEST_F(AlertTest, StandardAlertsAnswerTheirButtons) {
  AlertDefinition alert;
  alert.kind = AlertKind::kStop;
  alert.title = "Save changes?";
  alert.text = "The Setup has changed.";
  // Button index 0 is item 1, so "Don't save" answers 3 and "Cancel" is item 2, the one named as
  // cancelItem.
  for (int i = 0; i < 3; ++i) alert.buttons[i] = kThreeButtons[i];
  alert.cancelItem = 2;
  alert.filter = ClickThirdButton;
  EXPECT_EQ(RunStandardAlert(alert), 3);

  // Without the filter no click arrives, and the posted Esc alone must end the alert with its
  // cancel item.
  alert.filter = nullptr;
  EventRecord esc;
  esc.what = kKeyDown;
  esc.message = 27;
  PostEvent(esc);
  EXPECT_EQ(RunStandardAlert(alert), 2);

  AlertDefinition note;
  note.title = "Library Full!";
  EventRecord enter;
  enter.what = kKeyDown;
  enter.message = 3;
  // Esc is queued ahead of Enter, so an alert that took it as a cancel would have ended before
  // Enter was read.
  PostEvent(esc);
  PostEvent(enter);
  EXPECT_EQ(RunStandardAlert(note), 1) << "one OK button; Esc does nothing without a cancel item";
}

}  // namespace
