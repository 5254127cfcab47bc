// The Table Library in the real program, in-process under Xvfb, driven with real X input from a
// second thread: opened from the Windows menu, New clicked, a Table row dragged onto the Zone
// editor's pan Table pane and onto the Controller editor's wave Table pane, then Cut from the
// Edit menu with its question answered by a click on "Remove". Checked in the records, the rows,
// the menus and a picture of the window.
#include <gtest/gtest.h>

#include <QImage>
#include <string>
#include <vector>

#include "app/StartUp.h"
#include "app/alerts/Alerts.h"
#include "app/menus/PopupMenus.h"
#include "app/windows/Panes.h"
#include "app/windows/WindowActions.h"
#include "app/windows/WindowRegistry.h"
#include "data/libraries/EditorSelection.h"
#include "data/libraries/Libraries.h"
#include "data/records/ControllerRecord.h"
#include "data/records/TableRecord.h"
#include "data/records/ZoneRecord.h"
#include "data/setup/SetupSession.h"
#include "platform/realtime/EngineLock.h"
#include "platform/ui/controls/Menus.h"
#include "platform/ui/drawing/Ports.h"
#include "platform/ui/windows/Windows.h"
#include "tests/app_x11/InProcessDriver.h"
#include "tests/app_x11/InProcessProgram.h"
#include "tests/app_x11/ListWindowsOnScreen.h"
#include "tests/support/TempFolder.h"
#include "ui/libraries/ControllerLibrary.h"
#include "ui/libraries/TableLibrary.h"
#include "ui/setup/ControllerEditorPanes.h"

namespace {

constexpr int16_t kPanTablePane = 42;

int32_t TableCount() { return ReadOnMain<int32_t>([] { return gTableCount; }); }

class TableLibraryX11 : public ListWindowsOnScreen {
 protected:
  // A point of the front window (the question) from its content's bottom-right corner.
  std::string InFront(int fromRight, int fromBottom) const {
    const ScreenPoint p = ReadOnMain<ScreenPoint>([=] {
      const Rect r = WindowContentRect(FrontWindow());
      return ScreenPoint{r.right - fromRight, r.bottom - fromBottom};
    });
    const ScreenPoint origin = screen_.Origin();
    return At({origin.x + p.x, origin.y + p.y});
  }
  static bool FrontIsNoRegistryWindow() {
    return ReadOnMain<bool>([] {
      const WindowRef front = FrontWindow();
      for (const WindowSlot& slot : gWindows)
        if (slot.window == front) return false;
      return front != kNoWindow;
    });
  }
  // The library's picture with its selected row checked, and no row drawn below the last.
  void SaveTableLibrary(const std::string& name) const {
    Save(kTableLibraryWindow, name, kTableLibrary.state->list);
    const QImage image(QString::fromStdString(std::string(VORN_CAPTURES) + "/" + name));
    const Rect below = ReadOnMain<Rect>([] { return ListCellRect(kTableLibrary.state->list, 4); });
    EXPECT_EQ(image.pixel(below.left + 2, (below.top + below.bottom) / 2) & 0xFFFFFF, 0xFFFFFFu) << name;
  }
  void Drive();
};

void TableLibraryX11::Drive() {
  ASSERT_TRUE(screen_.Open());
  ASSERT_TRUE(screen_.WaitForWindow("Vorn X", kDeadlineMs));
  ASSERT_TRUE(Until([] { return ReadOnMain<bool>([] { return gAppReady != 0; }); }));
  ASSERT_TRUE(screen_.WaitUntilStill(kDeadlineMs));
  const int16_t right = ReadOnMain<int16_t>([] { return gScreenLimits.right; });
  Open("Zone Editor", kZoneEditorWindow, 10, 40);
  ASSERT_TRUE(ReadOnMain<bool>([] { return PaneOf(kZoneEditorWindow, kPanTablePane)->state != kPaneInactive; }));
  Open("Table Library", kTableLibraryWindow, static_cast<int16_t>(right - 200), 60);
  ASSERT_EQ(TableCount(), 1);
  EXPECT_EQ(Rows(kTableLibrary)[0].substr(1), " Randoms");

  // New: "Table 2", selected, shown in the Table editor in front.
  ASSERT_TRUE(Xdotool("mousemove " + Pane(kTableLibraryWindow, kListNewPane) + " click 1"));
  ASSERT_TRUE(Until([] { return TableCount() == 2; }));
  EXPECT_TRUE(Until([] { return ReadOnMain<bool>([] { return gWindows[kTableEditorWindow].zRank == 0; }); }));
  EXPECT_EQ(ReadOnMain<int32_t>([] { return gEditedTable.load(); }), 1);
  OnMain([right] { MoveWindow(gWindows[kTableEditorWindow].window, static_cast<int16_t>(right - 560), 680); });
  ASSERT_TRUE(screen_.WaitUntilStill(kDeadlineMs));
  EXPECT_EQ(Rows(kTableLibrary)[1], "  Table 2");
  EXPECT_EQ(ReadOnMain<std::string>([] { return GetMenuItemText(kChooseTableMenuId, 6); }), "Table 2");

  // Table 2 dragged onto the shown zone's pan Table pane.
  OnMain([] {
    ShowWindowInFront(kZoneEditorWindow);
    ShowWindowInFront(kTableLibraryWindow);
  });
  ASSERT_TRUE(screen_.WaitUntilStill(kDeadlineMs));
  Drag(Row(kTableLibrary, 1), Pane(kZoneEditorWindow, kPanTablePane));
  ASSERT_TRUE(Until([] { return ReadOnMain<int32_t>([] { return gZones[gShownZone]->panTable; }) == 2; }));
  EXPECT_TRUE(ReadOnMain<bool>([] { return gZones[gShownZone]->play.panCurve == gTables[1]->values; }));
  EXPECT_EQ(ReadOnMain<int32_t>([] { return PaneOf(kZoneEditorWindow, kPanTablePane)->value; }), 2);
  EXPECT_EQ(Rows(kTableLibrary)[1], "\xa5 Table 2");

  // A modulator stepping through a Table, in the Controller editor: Table 2 dropped on pane 10.
  OnMain([right] {
    ControllerLibraryNew();
    ControllerRecord* c = gControllers[gControllerCount - 1];
    {
      const EngineLockHold hold;
      c->kind = kControllerModulator;
      c->waveform = kWaveformTable;
    }
    MoveWindow(gWindows[kControllerEditorWindow].window, static_cast<int16_t>(right - 560), 400);
    InvalWindow(gWindows[kControllerEditorWindow].window);
    ShowWindowInFront(kTableLibraryWindow);
  });
  ASSERT_TRUE(screen_.WaitUntilStill(kDeadlineMs));
  Drag(Row(kTableLibrary, 1), Pane(kControllerEditorWindow, kWaveTablePane));
  ASSERT_TRUE(Until([] {
    return ReadOnMain<int32_t>([] { return gControllers[gEditedController]->steppedTableNumber; }) == 2;
  }));
  EXPECT_TRUE(ReadOnMain<bool>([] {
    const ControllerRecord& c = *gControllers[gEditedController];
    return c.steppedTable == gTables[1] && c.waveTable == gTables[1] && c.waveTableNumber == 2;
  }));

  // Cut from the Edit menu on the used Table 2: question 34, answered by a click on "Remove".
  // Its users move to Table 1. Row 0 is clicked first, so that the click on row 1 does not
  // make a double click with the press that began the drag.
  ASSERT_TRUE(Xdotool("mousemove " + Row(kTableLibrary, 0) + " click 1"));
  ASSERT_TRUE(Until([] { return ReadOnMain<int32_t>([] { return gSelectedTable; }) == 0; }));
  ASSERT_TRUE(Xdotool("mousemove " + Row(kTableLibrary, 1) + " click 1"));
  ASSERT_TRUE(Until([] { return ReadOnMain<int32_t>([] { return gSelectedTable; }) == 1; }));
  Choose("Edit", "Cut\tCtrl+X");
  ASSERT_TRUE(Until(FrontIsNoRegistryWindow)) << "question 34";
  ASSERT_TRUE(screen_.WaitUntilStill(kDeadlineMs));
  EXPECT_EQ(ReadOnMain<int>([] { return LastQuestionCode(); }), 34);
  // "Remove", the second button, left of "Cancel": 16 + 88 + 12 + 44 from the right edge.
  ASSERT_TRUE(Xdotool("mousemove " + InFront(160, 26) + " click 1"));
  ASSERT_TRUE(Until([] { return TableCount() == 1; }));
  ASSERT_TRUE(screen_.WaitUntilStill(kDeadlineMs));
  EXPECT_EQ(ReadOnMain<int32_t>([] { return gZones[gShownZone]->panTable; }), 1);
  EXPECT_TRUE(ReadOnMain<bool>([] { return gZones[gShownZone]->play.panCurve == gTables[0]->values; }));
  EXPECT_TRUE(ReadOnMain<bool>([] {
    const ControllerRecord& c = *gControllers[gEditedController];
    return c.steppedTableNumber == 1 && c.steppedTable == gTables[0] && c.waveTable == gTables[0];
  }));
  EXPECT_EQ(Rows(kTableLibrary), std::vector<std::string>{"\xa5 Randoms"});
  EXPECT_EQ(ReadOnMain<int16_t>([] { return CountMenuItems(kChooseTableMenuId); }), 5) << "Randoms alone";
  EXPECT_EQ(ReadOnMain<int32_t>([] { return gSelectedTable; }), 0);
  SaveTableLibrary("table-library-x11.png");
}

TEST_F(TableLibraryX11, NewDropsAndCutWithRealInput) {
  TempFolder folder;
  UseProgramHome(folder.path);
  const int result = RunProgramDrivenBy([this] { Drive(); });
  EXPECT_EQ(result, 0);
}

}  // namespace
