// The real program in this process under Xvfb, driven with real X input from a second thread:
// the Table Editor opened from the Windows menu, freehand and lines strokes, generator buttons
// (one released outside), a typed cell in numbers mode, Command-Z, and a table pop-up's choices;
// checked in the Table's values, the Edit menu and the graph's pixels on the screen.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <string>

#include "app/StartUp.h"
#include "app/menus/MenuBar.h"
#include "app/windows/WindowActions.h"
#include "app/windows/WindowRegistry.h"
#include "data/libraries/EditorSelection.h"
#include "data/libraries/Libraries.h"
#include "data/setup/PreferenceSettings.h"
#include "data/setup/SetupChanged.h"
#include "data/setup/SetupSession.h"
#include "platform/ui/controls/Menus.h"
#include "platform/ui/events/MouseTracking.h"
#include "platform/ui/drawing/Ports.h"
#include "platform/ui/windows/QtDesktop.h"
#include "platform/ui/windows/Windows.h"
#include "tests/app_x11/InProcessDriver.h"
#include "tests/app_x11/InProcessProgram.h"
#include "tests/app_x11/XScreen.h"
#include "tests/support/TempFolder.h"
#include "ui/editors/TableDrawingMouse.h"
#include "ui/editors/TableEditorPanes.h"
#include "ui/editors/TableEditorState.h"
#include "ui/editors/TablePopups.h"
#include "ui/editors/TableUndo.h"

namespace {

constexpr int kDeadlineMs = 20000;
constexpr uint32_t kBlack = 0x000000;

// The reference the pop-up chooses for, shown in the editor's pane 16.
int32_t gReferenceNumber = 1;
float* gReferenceValues = nullptr;

float Value(int32_t i) {
  return ReadOnMain<float>([i] { return ShownTable() != nullptr ? TableValue(*ShownTable(), i) : -1.0f; });
}
int32_t Mode() { return ReadOnMain<int32_t>([] { return gTableEditorMode; }); }

class TableEditorX11 : public testing::Test {
 protected:
  ScreenPoint Content(int h, int v) const { return {content_.x + h, content_.y + v}; }
  std::string Where(int h, int v) const { return At(Content(h, v)); }
  static bool Until(const std::function<bool()>& done) { return WaitUntil(done, kDeadlineMs); }
  // A press at the first point, then a move to each of the others, each sent once the program
  // saw the one before (the stroke's loop takes the pointer where it last saw it), a release.
  void Stroke(std::initializer_list<std::pair<int, int>> points) const {
    OnMain([] { gTableUndo.state = -1; });
    auto it = points.begin();
    ASSERT_TRUE(Xdotool("mousemove " + Where(it->first, it->second) + " mousedown 1"));
    ASSERT_TRUE(Until([] { return ReadOnMain<int32_t>([] { return TableUndoState(); }) == 0; })) << "the stroke began";
    for (++it; it != points.end(); ++it) {
      ASSERT_TRUE(Xdotool("mousemove " + Where(it->first, it->second)));
      const Point want = P(local_.left + it->first, local_.top + it->second);
      ASSERT_TRUE(Until([want] {
        const Point seen = ReadOnMain<Point>([] { return GetGlobalMouse(); });
        return seen.h == want.h && seen.v == want.v;
      }));
    }
    ASSERT_TRUE(Xdotool("mouseup 1"));
    ASSERT_TRUE(Until([] { return ReadOnMain<bool>([] { return !Button(); }); }));
  }
  static Point P(int h, int v) { return Point{static_cast<int16_t>(v), static_cast<int16_t>(h)}; }
  // Chooses the item of this text in the open pop-up or menu.
  static void Choose(const char* text) {
    const ScreenPoint item = PopUpItem(text, kDeadlineMs);
    ASSERT_GE(item.x, 0);
    ASSERT_TRUE(Xdotool("mousemove " + At(item) + " click 1"));
  }
  void Drive();

  XScreen screen_;
  ScreenPoint content_;  // the content's origin on the screen
  Rect local_{};         // the content in the program's global coordinates
};

void TableEditorX11::Drive() {
  ASSERT_TRUE(screen_.Open());
  ASSERT_TRUE(screen_.WaitForWindow("Vorn X", kDeadlineMs));
  ASSERT_TRUE(Until([] { return ReadOnMain<bool>([] { return gAppReady != 0; }); }));
  ASSERT_EQ(ReadOnMain<int32_t>([] { return gTableCount; }), 1) << "the start-up's Randoms";

  // Opened from the Windows menu.
  const ScreenPoint windows = ReadOnMain<ScreenPoint>([] { return ItemCentre(gDesktop.menuBar, "Windows", true); });
  ASSERT_GE(windows.x, 0);
  ASSERT_TRUE(Xdotool("mousemove " + At(windows) + " click 1"));
  Choose("Table Editor");
  ASSERT_TRUE(Until([] { return ReadOnMain<bool>([] { return gWindows[kTableWindow].open != 0; }); }));
  const Rect content = ReadOnMain<Rect>([] { return WindowContentRect(gWindows[kTableWindow].window); });
  const ScreenPoint origin = screen_.Origin();
  content_ = {origin.x + content.left, origin.y + content.top};
  local_ = content;
  ASSERT_TRUE(Until([&] { return screen_.Pixel(Content(31, 42)) == kBlack; })) << "the graph's frame";
  ASSERT_EQ(Mode(), kTableFreehandMode);

  // A freehand stroke from low left to high right: a rising run of values without gaps.
  const TableGraph g{TableGraphRect(), 512};
  Stroke({{100, 270}, {200, 200}, {300, 130}, {400, 60}});
  ASSERT_TRUE(Until([&] { return std::abs(Value(static_cast<int>(g.X(399)) - 1) - g.Y(60)) < 3.0; }));
  for (int i = static_cast<int>(g.X(100)); i + 1 < static_cast<int>(g.X(400)); ++i)
    ASSERT_LE(Value(i), Value(i + 1) + 1e-3f) << i;
  EXPECT_NEAR(Value(static_cast<int>(g.X(100))), g.Y(270), 0.5);

  // Lines mode: right, left, right leaves three straight runs.
  ASSERT_TRUE(Xdotool("mousemove " + Where(602, 69) + " click 1"));
  ASSERT_TRUE(Until([] { return Mode() == kTableLinesMode; }));
  Stroke({{100, 200}, {300, 100}, {150, 250}, {250, 60}});
  ASSERT_TRUE(Until([&] { return std::abs(Value(static_cast<int>(g.X(249)) - 1) - g.Y(60)) < 3.0; }));
  EXPECT_EQ(ReadOnMain<int>([&] { return gTableMarks[static_cast<int>(g.X(100))]; }), 1);
  const double y150 = Value(static_cast<int>(g.X(150)) + 1);
  const double y250 = Value(static_cast<int>(g.X(250)) + 2);
  EXPECT_LT(y150, y250) << "the third segment rises";
  EXPECT_GT(Value(static_cast<int>(g.X(299))), Value(static_cast<int>(g.X(260)))) << "the second one's rest falls leftwards";

  // Ramp up, pressed and released on it; ramp down released outside does nothing.
  ASSERT_TRUE(Xdotool("mousemove " + Where(602, 152) + " click 1"));
  ASSERT_TRUE(Until([] { return Value(511) == 127.0f && Value(0) == 0.0f; }));
  ASSERT_TRUE(Xdotool("mousemove " + Where(602, 171) + " mousedown 1"));
  ASSERT_TRUE(Xdotool("mousemove " + Where(400, 171)));
  ASSERT_TRUE(Xdotool("mouseup 1"));
  ASSERT_TRUE(Xdotool("mousemove " + Where(602, 152) + " click 1"));  // ramp up again: a known end
  ASSERT_TRUE(Until([] { return ReadOnMain<bool>([] { return gTableUndo.values[0] == 0.0f; }); }));
  EXPECT_EQ(Value(0), 0.0f) << "no ramp down";
  // The ramp on the screen: the line at the graph's middle column, at its height.
  const Rect gr = TableGraphRect();
  const double u = (gr.bottom - gr.top - 3) / 127.0;
  const int x = (gr.right - gr.left) / 2;
  const int i = static_cast<int>(x * 512.0 / (gr.right - gr.left));
  const int y = gr.bottom - 3 - static_cast<int>(u * Value(i));
  EXPECT_TRUE(Until([&] { return screen_.Pixel(Content(gr.left + x, y)) == kBlack; })) << "the ramp's line";
  EXPECT_NE(screen_.Pixel(Content(gr.left + x, y - 20)), kBlack);

  // Numbers mode; 42 typed into the first cell; Command-Z takes it back.
  ASSERT_TRUE(Xdotool("mousemove " + Where(602, 88) + " click 1"));
  ASSERT_TRUE(Until([] { return Mode() == kTableNumbersMode; }));
  ASSERT_TRUE(Xdotool("mousemove " + Where(64, 55) + " click 1"));
  ASSERT_TRUE(Xdotool("type 42"));
  ASSERT_TRUE(Xdotool("key Return"));
  ASSERT_TRUE(Until([] { return Value(0) == 42.0f; }));
  EXPECT_EQ(ReadOnMain<std::string>([] { return GetMenuItemText(kEditMenuId, 1); }), "Undo");
  ASSERT_TRUE(Xdotool("key ctrl+z"));
  ASSERT_TRUE(Until([] { return Value(0) == 0.0f; }));
  EXPECT_TRUE(Until([] { return ReadOnMain<std::string>([] { return GetMenuItemText(kEditMenuId, 1); }) == "Redo"; }));

  // A table pop-up over the editor's pane 16: "Ignore", then "New Table...".
  OnMain([] { gReferenceValues = gTables[0]->values; });
  ASSERT_TRUE(Xdotool("mousemove " + Where(540, 30)));
  StartOnMain([] { ChooseTableOrIgnore(kTableWindow, kTableHotArea, &gReferenceValues, &gReferenceNumber); });
  Choose("Ignore");
  ASSERT_TRUE(Until([] { return ReadOnMain<int32_t>([] { return gReferenceNumber; }) == kIgnoreTable; }));
  EXPECT_EQ(ReadOnMain<float*>([] { return gReferenceValues; }), nullptr);
  StartOnMain([] { ChooseTableOrIgnore(kTableWindow, kTableHotArea, &gReferenceValues, &gReferenceNumber); });
  Choose("New Table...");
  ASSERT_TRUE(Until([] { return ReadOnMain<int32_t>([] { return gReferenceNumber; }) == 2; }));
  EXPECT_EQ(ReadOnMain<int32_t>([] { return gTableCount; }), 2);
  EXPECT_EQ(ReadOnMain<int32_t>([] { return gEditedTable.load(); }), 1);
  EXPECT_TRUE(Until([] { return ReadOnMain<int32_t>([] { return PaneOf(kTableWindow, kTableNumberPane)->value; }) == 2; }));

  const std::string captures = VORN_CAPTURES;
  std::filesystem::create_directories(captures);
  EXPECT_TRUE(ReadOnMain<bool>([&] {
    return SaveWindowImage(gWindows[kTableWindow].window, (captures + "/table-editor-x11.png").c_str());
  }));
}

TEST_F(TableEditorX11, OpensFromTheMenuAndEditsWithRealInput) {
  TempFolder folder;
  UseProgramHome(folder.path);
  EXPECT_EQ(RunProgramDrivenBy([this] { Drive(); }), 0);
}

}  // namespace
