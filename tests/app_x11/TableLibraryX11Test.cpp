// The Table Library in the real program, in-process under Xvfb, driven with real X input from a
// second thread: opened from the Windows menu, New clicked, a Table row dragged onto the Zone
// editor's pan Table pane and onto the Controller editor's wave Table pane, then Cut from the
// Edit menu with its question answered by a click on "Remove". Checked in the records, the rows,
// the menus and a picture of the window.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <string>
#include <vector>

#include "app/StartUp.h"
#include "app/alerts/Alerts.h"
#include "app/menus/PopupMenus.h"
#include "app/windows/Panes.h"
#include "app/windows/WindowActions.h"
#include "app/windows/WindowRegistry.h"
#include "data/codecs/MacRoman.h"
#include "data/libraries/EditorSelection.h"
#include "data/libraries/Libraries.h"
#include "data/records/BuiltinTables.h"
#include "data/records/ControllerRecord.h"
#include "data/records/TableRecord.h"
#include "data/records/ZoneRecord.h"
#include "data/setup/SetupSession.h"
#include "platform/realtime/EngineLock.h"
#include "platform/ui/controls/Menus.h"
#include "platform/ui/drawing/Ports.h"
#include "platform/ui/events/MouseTracking.h"
#include "platform/ui/windows/QtDesktop.h"
#include "platform/ui/windows/Windows.h"
#include "tests/app_x11/InProcessDriver.h"
#include "tests/app_x11/InProcessProgram.h"
#include "tests/app_x11/XScreen.h"
#include "tests/support/TempFolder.h"
#include "ui/libraries/ControllerLibrary.h"
#include "ui/libraries/TableLibrary.h"
#include "ui/setup/ControllerEditorPanes.h"
#include "ui/setup/SetupText.h"

namespace {

constexpr int kDeadlineMs = 20000;
constexpr int16_t kPanTablePane = 42;

std::vector<std::string> Rows() {
  return ReadOnMain<std::vector<std::string>>([] { return ListWindowRows(kTableLibrary); });
}
int32_t TableCount() { return ReadOnMain<int32_t>([] { return gTableCount; }); }

class TableLibraryX11 : public testing::Test {
 protected:
  static bool Until(const std::function<bool()>& done) { return WaitUntil(done, kDeadlineMs); }
  std::string Point(WindowNumber window, int h, int v) const {
    const ScreenPoint p = ReadOnMain<ScreenPoint>([window, h, v] {
      const Rect content = WindowContentRect(gWindows[window].window);
      return ScreenPoint{content.left + h, content.top + v};
    });
    const ScreenPoint origin = screen_.Origin();
    return At({origin.x + p.x, origin.y + p.y});
  }
  std::string Pane(WindowNumber window, int16_t pane) const {
    const Rect r = ReadOnMain<Rect>([window, pane] { return PaneBounds(window, pane); });
    return Point(window, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }
  std::string Row(int16_t row) const {
    const Rect r = ReadOnMain<Rect>([row] { return ListCellRect(kTableLibrary.state->list, row); });
    return Point(kTableLibraryWindow, r.left + 30, (r.top + r.bottom) / 2);
  }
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
  void Choose(const char* menu, const char* text) {
    const ScreenPoint title = ReadOnMain<ScreenPoint>([menu] { return ItemCentre(gDesktop.menuBar, menu, true); });
    ASSERT_GE(title.x, 0) << menu;
    ASSERT_TRUE(Xdotool("mousemove " + At(title) + " click 1"));
    const ScreenPoint at = PopUpItem(text, kDeadlineMs);
    ASSERT_GE(at.x, 0) << text;
    ASSERT_TRUE(Xdotool("mousemove " + At(at) + " click 1"));
  }
  void Open(const char* item, WindowNumber window, int16_t h, int16_t v) {
    Choose("Windows", item);
    ASSERT_TRUE(Until([window] { return ReadOnMain<bool>([window] { return gWindows[window].open != 0; }); }));
    OnMain([window, h, v] { MoveWindow(gWindows[window].window, h, v); });
    ASSERT_TRUE(screen_.WaitUntilStill(kDeadlineMs));
  }
  // A row pressed, moved inside and out of its cell, carried to `to` and released there.
  void Drag(const std::string& from, const std::string& to) {
    ASSERT_TRUE(Xdotool("mousemove " + from + " mousedown 1 sleep 0.3 mousemove_relative -- 0 2 sleep 0.3 "
                        "mousemove_relative -- 0 30 sleep 0.3 mousemove " + to + " sleep 0.4 "
                        "mousemove_relative -- 1 1 sleep 0.4 mouseup 1"));
    ASSERT_TRUE(Until([] { return ReadOnMain<bool>([] { return !Button(); }); }));
    ASSERT_TRUE(screen_.WaitUntilStill(kDeadlineMs));
  }
  // The window's picture: the selected row is drawn inverted, black under its text's margin.
  void Save(const std::string& name) const {
    const std::string captures = VORN_CAPTURES;
    std::filesystem::create_directories(captures);
    const std::string path = captures + "/" + name;
    ASSERT_TRUE(ReadOnMain<bool>([&] { return SaveWindowImage(gWindows[kTableLibraryWindow].window, path.c_str()); }));
    const QImage image(QString::fromStdString(path));
    ASSERT_FALSE(image.isNull());
    const Rect cell = ReadOnMain<Rect>([] {
      int16_t row = 0;
      GetNextSelectedRow(kTableLibrary.state->list, &row);
      return ListCellRect(kTableLibrary.state->list, row);
    });
    EXPECT_EQ(image.pixel(cell.left + 2, (cell.top + cell.bottom) / 2) & 0xFFFFFF, 0u) << name;
    const Rect below = ReadOnMain<Rect>([] { return ListCellRect(kTableLibrary.state->list, 4); });
    EXPECT_EQ(image.pixel(below.left + 2, (below.top + below.bottom) / 2) & 0xFFFFFF, 0xFFFFFFu) << "no row there";
  }
  void Drive();
  XScreen screen_;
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
  EXPECT_EQ(Rows()[0].substr(1), " Randoms");

  // New: "Table 2", selected, shown in the Table editor in front.
  ASSERT_TRUE(Xdotool("mousemove " + Pane(kTableLibraryWindow, kListNewPane) + " click 1"));
  ASSERT_TRUE(Until([] { return TableCount() == 2; }));
  EXPECT_TRUE(Until([] { return ReadOnMain<bool>([] { return gWindows[kTableEditorWindow].zRank == 0; }); }));
  EXPECT_EQ(ReadOnMain<int32_t>([] { return gEditedTable.load(); }), 1);
  OnMain([right] { MoveWindow(gWindows[kTableEditorWindow].window, static_cast<int16_t>(right - 560), 680); });
  ASSERT_TRUE(screen_.WaitUntilStill(kDeadlineMs));
  EXPECT_EQ(Rows()[1], "  Table 2");
  EXPECT_EQ(ReadOnMain<std::string>([] { return GetMenuItemText(kChooseTableMenuId, 6); }), "Table 2");

  // Table 2 dragged onto the shown zone's pan Table pane.
  OnMain([] {
    ShowWindowInFront(kZoneEditorWindow);
    ShowWindowInFront(kTableLibraryWindow);
  });
  ASSERT_TRUE(screen_.WaitUntilStill(kDeadlineMs));
  Drag(Row(1), Pane(kZoneEditorWindow, kPanTablePane));
  ASSERT_TRUE(Until([] { return ReadOnMain<int32_t>([] { return gZones[gShownZone]->panTable; }) == 2; }));
  EXPECT_TRUE(ReadOnMain<bool>([] { return gZones[gShownZone]->play.panCurve == gTables[1]->values; }));
  EXPECT_EQ(ReadOnMain<int32_t>([] { return PaneOf(kZoneEditorWindow, kPanTablePane)->value; }), 2);
  EXPECT_EQ(Rows()[1], "\xa5 Table 2");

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
  Drag(Row(1), Pane(kControllerEditorWindow, kWaveTablePane));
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
  ASSERT_TRUE(Xdotool("mousemove " + Row(0) + " click 1"));
  ASSERT_TRUE(Until([] { return ReadOnMain<int32_t>([] { return gSelectedTable; }) == 0; }));
  ASSERT_TRUE(Xdotool("mousemove " + Row(1) + " click 1"));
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
  EXPECT_EQ(Rows(), std::vector<std::string>{"\xa5 Randoms"});
  EXPECT_EQ(ReadOnMain<int16_t>([] { return CountMenuItems(kChooseTableMenuId); }), 5) << "Randoms alone";
  EXPECT_EQ(ReadOnMain<int32_t>([] { return gSelectedTable; }), 0);
  Save("table-library-x11.png");
}

TEST_F(TableLibraryX11, NewDropsAndCutWithRealInput) {
  TempFolder folder;
  UseProgramHome(folder.path);
  const int result = RunProgramDrivenBy([this] { Drive(); });
  EXPECT_EQ(result, 0);
}

}  // namespace
