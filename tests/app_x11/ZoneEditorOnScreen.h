// The in-process Zone editor tests' steps under Xvfb: the editor opened from the Windows menu,
// a pane's place on the screen, a pop-up item chosen by press, drag and release, a pane's state
// and a capture of the window.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "app/StartUp.h"
#include "app/windows/WindowRegistry.h"
#include "data/setup/SetupSession.h"
#include "platform/ui/drawing/Ports.h"
#include "platform/ui/windows/QtDesktop.h"
#include "platform/ui/windows/Windows.h"
#include "tests/app_x11/InProcessDriver.h"
#include "tests/app_x11/InProcessProgram.h"
#include "tests/app_x11/XScreen.h"
#include "ui/editors/ZoneEditorPanes.h"

class ZoneEditorOnScreen : public testing::Test {
 protected:
  static constexpr int kDeadlineMs = 20000;

  static bool Until(const std::function<bool()>& done) { return WaitUntil(done, kDeadlineMs); }
  static bool Active(int16_t pane) {
    return ReadOnMain<bool>([pane] { return PaneOf(kZoneEditorWindow, pane)->state != kPaneInactive; });
  }
  // The screen, the program ready, and the Zone editor opened from the Windows menu.
  void OpenZoneEditor() {
    ASSERT_TRUE(screen_.Open());
    ASSERT_TRUE(screen_.WaitForWindow("Vorn X", kDeadlineMs));
    ASSERT_TRUE(Until([] { return ReadOnMain<bool>([] { return gAppReady != 0; }); }));
    ASSERT_TRUE(screen_.WaitUntilStill(kDeadlineMs));
    const ScreenPoint windows = ReadOnMain<ScreenPoint>([] { return ItemCentre(gDesktop.menuBar, "Windows", true); });
    ASSERT_GE(windows.x, 0);
    ASSERT_TRUE(Xdotool("mousemove " + At(windows) + " click 1"));
    const ScreenPoint editor = PopUpItem("Zone Editor", kDeadlineMs);
    ASSERT_GE(editor.x, 0);
    ASSERT_TRUE(Xdotool("mousemove " + At(editor) + " click 1"));
    ASSERT_TRUE(Until([] { return ReadOnMain<bool>([] { return gWindows[kZoneEditorWindow].open != 0; }); }));
    ASSERT_TRUE(screen_.WaitUntilStill(kDeadlineMs));
  }
  // The centre of a pane on the screen, as xdotool takes it.
  std::string Pane(int16_t pane) const {
    const ScreenPoint p = ReadOnMain<ScreenPoint>([pane] {
      const Rect content = WindowContentRect(gWindows[kZoneEditorWindow].window);
      const Rect r = ZonePaneRect(pane);
      return ScreenPoint{content.left + (r.left + r.right) / 2, content.top + (r.top + r.bottom) / 2};
    });
    const ScreenPoint origin = screen_.Origin();
    return At({origin.x + p.x, origin.y + p.y});
  }
  // The pointer pressed on the pane, dragged onto the pop-up's item and released there.
  void DragChoose(int16_t pane, const char* text) {
    ASSERT_TRUE(Xdotool("mousemove " + Pane(pane) + " mousedown 1"));
    const ScreenPoint item = PopUpItem(text, kDeadlineMs);
    ASSERT_GE(item.x, 0);
    ASSERT_TRUE(Xdotool("mousemove " + At({item.x, item.y - 6}) + " sleep 0.2 mousemove " + At(item) + " sleep 0.2 mouseup 1"));
  }
  // A click on the pane, the text typed into the field it opens and Return.
  void TypeInto(int16_t pane, const std::string& text) {
    ASSERT_TRUE(Xdotool("mousemove " + Pane(pane) + " click 1"));
    ASSERT_TRUE(Xdotool("sleep 0.5 type " + text));
    ASSERT_TRUE(Xdotool("key Return"));
  }
  void Capture(const std::string& name) {
    ASSERT_TRUE(screen_.WaitUntilStill(kDeadlineMs));
    const std::string captures = VORN_CAPTURES;
    std::filesystem::create_directories(captures);
    EXPECT_TRUE(ReadOnMain<bool>([&] {
      return SaveWindowImage(gWindows[kZoneEditorWindow].window, (captures + "/" + name + ".png").c_str());
    }));
  }
  XScreen screen_;
};
