// Lists: single and several selection, a click loop that ends tracking early, scrolling to a cell,
// double clicks and type-select.
#include <QTest>
#include <string>
#include <vector>

#include "platform/ui/controls/Lists.h"
#include "platform/ui/events/MouseTracking.h"
#include "platform/ui/drawing/Ports.h"
#include "platform/Clock.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace {

// Drives a list control with synthetic mouse clicks and typed characters, then reads back its
// selection, top row and pixels. MakeList has to come first in each test, because the helpers and
// TearDown work on the window and list it stores in the fixture. A click travels through the real
// input path: Qt event, event queue, global to local conversion, then ListClick, whose result is
// true for a double click.
int gLoopCalls = 0;
bool EndAtOnce() {
  ++gLoopCalls;
  return false;
}

class ListTest : public DesktopTest {
 protected:
  // Twenty rows of 16 pixels in a view of 100 pixels: six rows show, the top one whole.
  void MakeList(bool several) {
    window_ = OpenWindow(100, 100, 260, 160);
    SetPort(window_);
    ListDefinition definition;
    definition.window = window_;
    // The view is 106 - 10 = 96 pixels high, exactly six rows of 16, so no row is cut off at the
    // bottom.
    definition.view = MakeRect(10, 10, 200, 106);
    definition.cellHeight = 16;
    definition.several = several;
    list_ = NewList(definition);
    ASSERT_NE(list_, kNoList);
    ASSERT_EQ(AddListRows(list_, 20, 0), 0);
    const std::vector<std::string> names = {"Bass", "Bell", "Brass", "Choir", "Drums", "Flute"};
    for (int16_t row = 0; row < 20; ++row)
      SetListCellText(list_, row, row < 6 ? names[static_cast<size_t>(row)] : "Zone " + std::to_string(row));
  }
  void TearDown() override {
    DisposeList(list_);
    DesktopTest::TearDown();
  }

  // Clicks the row's cell (global point) and hands the mouse-down to the list.
  bool ClickRow(int16_t row, Qt::KeyboardModifiers qtModifiers = {}, ListClickLoop loop = nullptr) {
    const Rect r = ListCellRect(list_, row);
    // The cell rectangle is local to the window, whose content starts at global (100, 100). Adding
    // 8 aims at the middle of a 16 pixel row.
    const QPoint p(100 + r.left + 20, 100 + r.top + 8);
    QTest::mouseClick(DesktopHandle(), Qt::LeftButton, qtModifiers, p);
    EventRecord event;
    while (TakeInputEvent(event)) {
      // Skips events that are not a mouse-down, such as a mouse-up left in the queue by an earlier
      // click.
      if (event.what != kMouseDown) continue;
      Point local = event.where;
      GlobalToLocal(&local);
      return ListClick(list_, local, event.modifiers, loop);
    }
    return false;
  }

  std::vector<int16_t> Selected() const {
    std::vector<int16_t> rows;
    // The search starts at the row passed in and may return that same row, so the step past each
    // hit is what keeps the loop from finding it forever.
    for (int16_t row = 0; GetNextSelectedRow(list_, &row); ++row) rows.push_back(row);
    return rows;
  }

  WindowRef window_ = kNoWindow;
  ListRef list_ = kNoList;
};

TEST_F(ListTest, OneSelectionAtATimeAndADoubleClickOnTheSameCell) {
  MakeList(false);
  EXPECT_FALSE(ClickRow(2));
  // Shift doesn't extend anything in a single-selection list: row 4 replaces row 2.
  EXPECT_FALSE(ClickRow(4, Qt::ShiftModifier)) << "another cell";
  EXPECT_EQ(Selected(), (std::vector<int16_t>{4}));
  EXPECT_TRUE(ClickRow(4)) << "the same cell within the double-click time";
  AdvanceFakeClock(1000000);
  EXPECT_FALSE(ClickRow(4)) << "too late for a double click";
  EXPECT_EQ(ListLastClick(list_), 4);
  SetListSelect(list_, 1, true);
  EXPECT_EQ(Selected(), (std::vector<int16_t>{1}));
  const QImage image = PortImage(window_);
  const Rect r = ListCellRect(list_, 1);
  // The sample point sits near the right edge, clear of the short name, so black there comes from
  // the inverted background and not from a letter.
  EXPECT_EQ(image.pixel(r.right - 2, r.top + 1), qRgb(0, 0, 0)) << "a selected cell is inverted";
}

TEST_F(ListTest, SeveralSelectionsWithShiftAndCommand) {
  MakeList(true);
  ClickRow(1);
  ClickRow(3, Qt::ShiftModifier);
  EXPECT_EQ(Selected(), (std::vector<int16_t>{1, 2, 3}));
  ClickRow(5, Qt::ControlModifier);  // Control is Command on this keyboard
  // Row 2 is already selected, so this click takes it out, while the one on row 5 added it.
  ClickRow(2, Qt::ControlModifier);
  EXPECT_EQ(Selected(), (std::vector<int16_t>{1, 3, 5}));
  ClickRow(0);
  EXPECT_EQ(Selected(), (std::vector<int16_t>{0}));
}

TEST_F(ListTest, AClickLoopEndsTrackingWhileTheButtonIsStillDown) {
  MakeList(false);
  const Rect r = ListCellRect(list_, 3);
  QTest::mousePress(DesktopHandle(), Qt::LeftButton, {}, QPoint(100 + r.left + 20, 100 + r.top + 8));
  EventRecord down;
  ASSERT_TRUE(TakeInputEvent(down));
  Point local = down.where;
  GlobalToLocal(&local);
  gLoopCalls = 0;
  // The loop procedure answers false on its first call, which makes ListClick return although no
  // release has arrived.
  ListClick(list_, local, 0, EndAtOnce);
  EXPECT_EQ(gLoopCalls, 1);
  EXPECT_TRUE(Button()) << "the drag that follows starts with the button held";
  EXPECT_EQ(Selected(), (std::vector<int16_t>{3}));
  // Lets the button up again so that it isn't still held when the next test starts.
  QTest::mouseRelease(DesktopHandle(), Qt::LeftButton, {}, QPoint(100 + r.left + 20, 100 + r.top + 8));
}

TEST_F(ListTest, ScrollingToACellAndTypeSelect) {
  MakeList(false);
  EXPECT_EQ(ListVisibleRows(list_), 6);
  ListScrollTo(list_, 10);
  EXPECT_EQ(ListTopRow(list_), 10);
  ListScrollTo(list_, 19);
  // With 20 rows and 6 shown, the top row can be at most 20 - 6 = 14.
  EXPECT_EQ(ListTopRow(list_), 14) << "no further than the last row allows";
  struct Case {
    std::string typed;
    int16_t row;
  };
  for (const Case& c : std::vector<Case>{{"b", 0}, {"br", 2}, {"f", 5}, {"ZONE 1", 10}}) {
    AdvanceFakeClock(2000000);  // a pause starts a new prefix
    bool found = false;
    // Each character extends the prefix, so "b" finds Bass in row 0 and "br" moves on to Brass in
    // row 2. Case is ignored: "ZONE 1" first fits "Zone 10".
    for (const char ch : c.typed) found = ListTypeSelect(list_, static_cast<uint8_t>(ch));
    EXPECT_TRUE(found) << c.typed;
    EXPECT_EQ(Selected(), (std::vector<int16_t>{c.row})) << c.typed;
  }
  EXPECT_EQ(ListTopRow(list_), 5) << "row 10 was scrolled into view as the last row shown";
  AdvanceFakeClock(2000000);
  EXPECT_FALSE(ListTypeSelect(list_, 'q'));
  ListScrollTo(list_, 0);
  SetListSelect(list_, 12, true);
  ListAutoScroll(list_);
  // Row 12 lies below rows 0 to 5, so the list scrolls just far enough: 12 - 6 + 1 = 7.
  EXPECT_EQ(ListTopRow(list_), 7) << "the selected row becomes the last one shown";
}

}  // namespace
