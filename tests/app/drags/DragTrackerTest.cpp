// The drop trackers over registry windows with panes of known places: each target window with a
// pane it takes and one it refuses, a window that is no target, the Pattern's dependence on the
// edited zone, and the outline drag handing back the port and the arrow.
#include <QTest>
#include <functional>
#include <string>

#include "app/InitWindows.h"
#include "app/drags/DragTrackers.h"
#include "app/drags/DragCursors.h"
#include "app/windows/WindowActions.h"
#include "data/libraries/ClearLibraries.h"
#include "data/libraries/EditorSelection.h"
#include "data/libraries/Libraries.h"
#include "data/records/ZoneDefaults.h"
#include "platform/ui/drawing/Cursors.h"
#include "platform/ui/drawing/Ports.h"
#include "platform/ui/windows/QtDesktop.h"
#include "tests/app/AppFixture.h"

namespace {

// A tracker answers in three places: gDropWindow, gDropPane and the cursor, which is one of these
// two during a drag. The tests place the pointer, run a tracker and read all three.
constexpr int16_t kAccepting = kCanDropCursor;
constexpr int16_t kRefusing = kCannotDropCursor;

class DragTrackerTest : public AppTest {
 protected:
  // The drop target is global, so it goes back to -1, the value for no target, before the next
  // test.
  void TearDown() override {
    ClearAllLibraries();
    gDropWindow = gDropPane = -1;
    AppTest::TearDown();
  }

  // Puts the window in front, gives the pane a small square of its own, moves the pointer into
  // it and runs the tracker.
  static void OverPane(WindowNumber n, int16_t pane, void (*tracker)()) {
    ShowWindowInFront(n);
    // Panes are laid out 20 to a row, 6 pixels apart and 5 wide, so no two of these squares
    // overlap. Pane 119 is in column 19 of row 5: left is 4 + 19 * 6 = 118 and top is 4 + 5 * 6 =
    // 34.
    const int16_t left = static_cast<int16_t>(4 + (pane % 20) * 6);
    const int16_t top = static_cast<int16_t>(4 + (pane / 20) * 6);
    SetPaneRect(n, pane, MakeRect(left, top, left + 5, top + 5));
    // Pane rectangles are relative to the window's content, the pointer is global, so the
    // content's origin is added. The extra 2 lands in the middle of the 5-pixel square.
    const Rect content = WindowContentRect(gWindows[n].window);
    PointerAt(P(content.left + left + 2, content.top + top + 2));
    tracker();
  }
  static void PointerAt(Point global) {
    QTest::mouseMove(DesktopHandle(), Q(global));
    // The move has to be handled before the tracker runs, or it could still see the old pointer
    // position.
    QCoreApplication::processEvents();
  }
};

TEST_F(DragTrackerTest, EachTrackerTakesItsPanesAndRefusesTheirNeighbours) {
  struct Case {
    const char* name;
    void (*tracker)();
    WindowNumber window;
    int16_t pane;
    bool accepted;
  };
  // Many rows sit on either side of a limit: a selection is taken on Setup pane 63 and refused on
  // 64, and on Table editor pane 19 but not 18.
  const Case cases[] = {
      {"selection on the list", TrackSelectionDrag, kSampleLibraryWindow, 9, true},
      {"selection beside the list", TrackSelectionDrag, kSampleLibraryWindow, 8, false},
      {"selection on a Preset", TrackSelectionDrag, kPresetsWindow, 1, true},
      {"selection on a Setup key", TrackSelectionDrag, kSetupWindow, 63, true},
      {"selection beyond the keys", TrackSelectionDrag, kSetupWindow, 64, false},
      {"selection before the keys", TrackSelectionDrag, kSetupWindow, 2, false},
      {"selection on the Table editor", TrackSelectionDrag, kTableEditorWindow, 19, true},
      {"selection above its panes", TrackSelectionDrag, kTableEditorWindow, 18, false},
      {"selection on the Zone editor", TrackSelectionDrag, kZoneEditorWindow, 8, true},
      {"selection on its pane 7", TrackSelectionDrag, kZoneEditorWindow, 7, false},
      {"Controller", TrackControllerDrag, kSetupWindow, 119, true},
      {"Controller past its panes", TrackControllerDrag, kSetupWindow, 135, false},
      {"Parameter", TrackParameterDrag, kSetupWindow, 118, true},
      {"Parameter before its panes", TrackParameterDrag, kSetupWindow, 102, false},
      {"Envelope", TrackEnvelopeDrag, kZoneEditorWindow, 81, true},
      {"Envelope beside one", TrackEnvelopeDrag, kZoneEditorWindow, 21, false},
      {"Table on the Zone editor", TrackTableDrag, kZoneEditorWindow, 54, true},
      {"Table beside one", TrackTableDrag, kZoneEditorWindow, 55, false},
      {"Table on the Controller editor", TrackTableDrag, kControllerEditorWindow, 12, true},
      {"Table on its pane 11", TrackTableDrag, kControllerEditorWindow, 11, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Guards SetPaneRect in OverPane against a pane number the window does not have.
    ASSERT_LT(c.pane, gWindows[c.window].paneCount);
    OverPane(c.window, c.pane, c.tracker);
    EXPECT_EQ(gDropWindow, c.window);
    // Window and pane are reported for a refused pane too. Only the cursor tells the two apart, so
    // code that reads just these two values cannot tell that a drop is refused.
    EXPECT_EQ(gDropPane, c.pane);
    EXPECT_EQ(CurrentCursorId(), c.accepted ? kAccepting : kRefusing);
  }
}

TEST_F(DragTrackerTest, AWindowThatIsNoTargetLeavesBothAtMinusOne) {
  OverPane(kStatusWindow, 1, TrackSelectionDrag);
  EXPECT_EQ(gDropWindow, -1);
  EXPECT_EQ(gDropPane, -1);
  EXPECT_EQ(CurrentCursorId(), kRefusing);
  // A target window with no pane under the pointer: the window, and pane -1.
  ShowWindowInFront(kSetupWindow);
  const Rect content = WindowContentRect(gWindows[kSetupWindow].window);
  // Two pixels in from the bottom right corner: inside the content, but on no pane.
  PointerAt(P(content.right - 2, content.bottom - 2));
  TrackControllerDrag();
  EXPECT_EQ(gDropWindow, kSetupWindow);
  EXPECT_EQ(gDropPane, -1);
}

TEST_F(DragTrackerTest, APatternGoesOnlyToAZoneThatPlaysAPattern) {
  ASSERT_TRUE(CreateDefaultZone());
  gZoneToEdit.store(0);
  struct Case {
    int32_t type, mode;
    bool target;
  };
  // Type and mode must both fit: mode 3 fails with kZonePlay, and mode 4 fails with kZoneRec.
  const Case cases[] = {{kZonePlay, 4, true}, {kZonePlay, 5, true}, {kZonePlay, 3, false}, {kZoneRec, 4, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type * 10 + c.mode);
    gZones[0]->play.type = c.type;
    gZones[0]->play.playMode = c.mode;
    OverPane(kZoneEditorWindow, 43, TrackPatternDrag);
    // Unlike a refused pane in the table test above, a zone that does not fit leaves window and
    // pane at -1.
    EXPECT_EQ(gDropWindow, c.target ? kZoneEditorWindow : -1);
    EXPECT_EQ(gDropPane, c.target ? 43 : -1);
  }
}

// Moved across the Setup window onto a Controller key and released there: the
// tracker saw the key, and the drag hands back the port and the arrow with the outline gone.
QPoint gDragTarget;
// DragItemOutline takes a plain function, so MoveThenTrack keeps its step count and results in
// globals.
int gDragSteps = 0;
int16_t gCursorDuringDrag = 0;

// Called repeatedly while the drag runs. The first call only moves the mouse and returns, so that
// the move is handled before a later call tracks it. The second call runs the tracker, notes the
// cursor and releases the button, which ends the drag.
void MoveThenTrack() {
  ++gDragSteps;
  if (gDragSteps == 1) {
    QTest::mouseMove(gDesktop.window->windowHandle(), gDragTarget);
    return;
  }
  TrackControllerDrag();
  // Read here because the arrow is back by the time DragItemOutline returns.
  gCursorDuringDrag = CurrentCursorId();
  QTest::mouseRelease(gDesktop.window->windowHandle(), Qt::LeftButton, {}, gDragTarget);
}

TEST_F(DragTrackerTest, TheOutlineDragFindsTheTargetAndRestoresThePortAndTheArrow) {
  ShowWindowInFront(kSetupWindow);
  SetPaneRect(kSetupWindow, 119, MakeRect(10, 10, 30, 30));
  const Rect target = WindowContentRect(gWindows[kSetupWindow].window);
  // 20 pixels in from both edges is inside the pane, which covers 10 to 30, while the press at 80,
  // 60 is outside it. The target can only be found by moving.
  gDragTarget = QPoint(target.left + 20, target.top + 20);
  const Point start = P(target.left + 80, target.top + 60);
  QTest::mousePress(DesktopHandle(), Qt::LeftButton, {}, Q(start));
  EventRecord down;
  // Takes the press off the queue; its position is where the outline drag begins.
  ASSERT_TRUE(TakeInputEvent(down));
  gDragSteps = 0;
  // The port belongs to another window than the one dropped on, so the check after the drag would
  // notice a port left on the Setup window.
  const WindowRef port = gWindows[kZoneEditorWindow].window;
  SetPort(port);
  DragItemOutline(port, MakeRect(0, 0, 40, 12), down.where, MoveThenTrack);
  EXPECT_EQ(gDropWindow, kSetupWindow);
  EXPECT_EQ(gDropPane, 119);
  EXPECT_EQ(gCursorDuringDrag, kAccepting);
  EXPECT_EQ(GetPort(), port);
  // -1 stands for the arrow, as opposed to the id of a drag cursor.
  EXPECT_EQ(CurrentCursorId(), -1);
  EXPECT_FALSE(DragOutlineShown());
}

}  // namespace
