// The in-process list window tests' steps under Xvfb: a window's point, pane and list row on the
// screen, a menu bar command, a window opened from the Windows menu and placed, a row dragged
// out of its list onto a target, and a picture of the window with its selected row checked.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/windows/WindowRegistry.h"
#include "platform/ui/drawing/Ports.h"
#include "platform/ui/events/MouseTracking.h"
#include "platform/ui/windows/QtDesktop.h"
#include "platform/ui/windows/Windows.h"
#include "tests/app_x11/InProcessDriver.h"
#include "tests/app_x11/XScreen.h"
#include "ui/libraries/ListWindow.h"
#include "ui/setup/SetupText.h"

class ListWindowsOnScreen : public testing::Test {
 protected:
  static constexpr int kDeadlineMs = 20000;

  static std::vector<std::string> Rows(const ListWindowKind& kind) {
    return ReadOnMain<std::vector<std::string>>([&kind] { return ListWindowRows(kind); });
  }
  static bool Until(const std::function<bool()>& done) { return WaitUntil(done, kDeadlineMs); }
  // A window point on the screen.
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
  std::string Row(const ListWindowKind& kind, int16_t row) const {
    const Rect r = ReadOnMain<Rect>([&kind, row] { return ListCellRect(kind.state->list, row); });
    return Point(kind.window, r.left + 30, (r.top + r.bottom) / 2);
  }
  static ScreenPoint Item(const char* text) { return PopUpItem(text, kDeadlineMs); }
  // The menu bar's menu `menu`, then its item `text`.
  void Choose(const char* menu, const char* text) {
    const ScreenPoint title = ReadOnMain<ScreenPoint>([menu] { return ItemCentre(gDesktop.menuBar, menu, true); });
    ASSERT_GE(title.x, 0) << menu;
    ASSERT_TRUE(Xdotool("mousemove " + At(title) + " click 1"));
    const ScreenPoint at = Item(text);
    ASSERT_GE(at.x, 0) << text;
    ASSERT_TRUE(Xdotool("mousemove " + At(at) + " click 1"));
  }
  // Opens the window through the Windows menu and moves it to (h, v) on the desktop.
  void Open(const char* item, WindowNumber window, int16_t h, int16_t v) {
    Choose("Windows", item);
    ASSERT_TRUE(Until([window] { return ReadOnMain<bool>([window] { return gWindows[window].open != 0; }); }));
    OnMain([window, h, v] { MoveWindow(gWindows[window].window, h, v); });
    ASSERT_TRUE(screen_.WaitUntilStill(kDeadlineMs));
  }
  // A press on `from`, a few small moves inside the row and out of it, the move to `to` and
  // the release there: a row dragged out of its list. `still`: then waits for the screen to
  // settle (not while a sounding note keeps the Setup window's activity moving).
  void Drag(const std::string& from, const std::string& to, bool still = true) {
    ASSERT_TRUE(Xdotool("mousemove " + from + " mousedown 1 sleep 0.3 mousemove_relative -- 0 2 sleep 0.3 "
                        "mousemove_relative -- 0 30 sleep 0.3 mousemove " + to + " sleep 0.4 "
                        "mousemove_relative -- 1 1 sleep 0.4 mouseup 1"));
    ASSERT_TRUE(Until([] { return ReadOnMain<bool>([] { return !Button(); }); }));
    if (still) {
      ASSERT_TRUE(screen_.WaitUntilStill(kDeadlineMs));
    }
  }
  // The window's picture, whose selected row is drawn inverted: black under its text's margin.
  void Save(WindowNumber window, const std::string& name, ListRef list) const {
    const std::string captures = VORN_CAPTURES;
    std::filesystem::create_directories(captures);
    const std::string path = captures + "/" + name;
    ASSERT_TRUE(ReadOnMain<bool>([&] { return SaveWindowImage(gWindows[window].window, path.c_str()); }));
    const QImage image(QString::fromStdString(path));
    ASSERT_FALSE(image.isNull());
    const Rect cell = ReadOnMain<Rect>([list] {
      int16_t row = 0;
      GetNextSelectedRow(list, &row);
      return ListCellRect(list, row);
    });
    EXPECT_EQ(image.pixel(cell.left + 2, (cell.top + cell.bottom) / 2) & 0xFFFFFF, 0u) << name;
  }
  XScreen screen_;
};
