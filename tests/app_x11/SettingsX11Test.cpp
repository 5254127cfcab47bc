// The Settings menu's windows in the real vornx under Xvfb, driven with real X input: the Audio
// Setup window with a buffer size chosen on its pop-up and applied by OK, and the memory dialog
// ended by Return; what they did is found in the preferences the program writes at quit.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QMenuBar>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/menus/MenuBar.h"
#include "app/settings/AudioSetupWindow.h"
#include "platform/ui/controls/ControlWindows.h"
#include "platform/ui/windows/Desktop.h"
#include "platform/ui/windows/QtDesktop.h"
#include "platform/ui/windows/Windows.h"
#include "tests/app_x11/XScreen.h"
#include "tests/support/StoredPreferences.h"
#include "tests/support/TempFolder.h"
#include "tests/support/VornxProcess.h"

namespace {

constexpr int kDeadlineMs = 30000;
constexpr uint32_t kDesktopColour = 0x606878;  // the desktop area's background

// Where the program puts what the test clicks, measured on the same layers offscreen: the
// Settings title, the output size pop-up and the OK button, in desktop coordinates.
struct Places {
  QPoint settings;
  QPoint outputSize;
  QPoint ok;
  QPoint application;  // the application menu's title
  QPoint xDirect;      // the preferences dialog's X direct flag
};

QPoint CentreOf(const Rect& content, const Rect& r) {
  return QPoint(content.left + (r.left + r.right) / 2, content.top + (r.top + r.bottom) / 2);
}

Places Measure() {
  Places places;
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  if (!OpenDesktop(1280, 900)) return places;
  if (SetUpMenuBar()) {
    for (QAction* action : gDesktop.menuBar->actions())
      if (action->text() == "Settings" || action->text() == "Vorn X")
        (action->text() == "Settings" ? places.settings : places.application) =
            gDesktop.menuBar->mapTo(gDesktop.window, gDesktop.menuBar->actionGeometry(action).center());
  }
  CreateAudioSetupWindow();
  const Rect content = WindowContentRect(gAudioSetupWindow);
  places.outputSize = CentreOf(content, ControlRect(gAudioSetupWindow, kOutputSizePopUp));
  places.ok = CentreOf(content, ControlRect(gAudioSetupWindow, 1480));
  DisposeAudioSetupWindow();
  places.xDirect = QPoint(140 + 257, 60 + 293);  // the preferences dialog's content is at (140, 60)
  CloseDesktop();
  return places;
}

class SettingsX11Test : public testing::Test {
 protected:
  static void SetUpTestSuite() { places_ = Measure(); }
  void SetUp() override {
    ASSERT_TRUE(screen_.Open()) << "no X display";
    ASSERT_GT(places_.settings.x(), 0);
  }
  std::string At(QPoint p) const {
    const ScreenPoint origin = screen_.Origin();
    return std::to_string(origin.x + p.x()) + " " + std::to_string(origin.y + p.y());
  }
  uint32_t PixelAt(QPoint p) const {
    const ScreenPoint origin = screen_.Origin();
    return screen_.Pixel({origin.x + p.x(), origin.y + p.y()});
  }
  // Runs an input step and waits until the point shows another colour than before.
  bool ActAndWait(const std::string& xdotool, QPoint watch) const {
    const uint32_t before = PixelAt(watch);
    if (!Xdotool(xdotool)) return false;
    return WaitUntil([&] { return PixelAt(watch) != before; }, kDeadlineMs);
  }
  // Runs an input step and waits until the desktop's grid of points changes.
  bool ActAndWaitForAnyChange(const std::string& xdotool) const {
    const std::vector<uint32_t> before = Grid();
    if (!Xdotool(xdotool)) return false;
    return WaitUntil([&] { return Grid() != before; }, kDeadlineMs);
  }
  // The colours of a line of pixels through a point, across a control's width.
  std::vector<uint32_t> Line(QPoint p) const {
    std::vector<uint32_t> line;
    for (int dx = -50; dx <= 50; ++dx) line.push_back(PixelAt(p + QPoint(dx, 0)));
    return line;
  }
  // The desktop's colours on a coarse grid.
  std::vector<uint32_t> Grid() const {
    std::vector<uint32_t> grid;
    for (int y = 60; y < 880; y += 20)
      for (int x = 20; x < 1260; x += 20) grid.push_back(PixelAt(QPoint(x, y)));
    return grid;
  }
  // True once the desktop shows more than its background, on a grid of points.
  bool Drawn() const {
    for (int y = 60; y < 880; y += 40)
      for (int x = 20; x < 1260; x += 40)
        if (PixelAt(QPoint(x, y)) != kDesktopColour) return true;
    return false;
  }
  void Launch() {
    ASSERT_TRUE(vornx_.Start(VORNX_PROGRAM, folder_.path, "xcb", "vorn-no-such-server"));
    ASSERT_TRUE(screen_.WaitForWindow("Vorn X", kDeadlineMs)) << vornx_.Stderr();
    // The loop runs once the first-run windows are drawn on the desktop; the menus are used
    // once every window has drawn itself, since each step waits on what the screen shows.
    ASSERT_TRUE(WaitUntil([&] { return Drawn(); }, kDeadlineMs)) << vornx_.Stderr();
    ASSERT_TRUE(screen_.WaitUntilStill(kDeadlineMs)) << vornx_.Stderr();
  }
  void Quit(PreferencesRecord& prefs) {
    screen_.RequestClose();
    ASSERT_EQ(vornx_.Wait(kDeadlineMs), 0) << vornx_.Stderr();
    ASSERT_TRUE(ReadStoredPreferences(folder_.path + "/config", prefs));
  }
  static Places places_;
  TempFolder folder_;
  XScreen screen_;
  VornxProcess vornx_;
};

Places SettingsX11Test::places_;

TEST_F(SettingsX11Test, TheSettingsMenuOpensItAndAChosenSizeIsKept) {
  Launch();
  if (HasFatalFailure()) return;
  // Settings, then its fourth item (the third step down skips the divider).
  ASSERT_TRUE(ActAndWait("mousemove " + At(places_.settings) + " click 1", places_.settings + QPoint(0, 40))) << vornx_.Stderr();
  ASSERT_TRUE(ActAndWait("key Down Down Down Return", places_.ok)) << vornx_.Stderr();
  ASSERT_TRUE(screen_.WaitUntilStill(kDeadlineMs)) << vornx_.Stderr();

  // The output size pop-up opens on the current size (512 frames); one item up is 256.
  const std::vector<uint32_t> shown = Line(places_.outputSize);
  ASSERT_TRUE(Xdotool("mousemove " + At(places_.outputSize) + " mousedown 1"));
  ASSERT_TRUE(WaitUntil([&] { return Line(places_.outputSize) != shown; }, kDeadlineMs)) << vornx_.Stderr();
  const std::vector<uint32_t> open = Line(places_.outputSize);
  ASSERT_TRUE(Xdotool("key Up Return mouseup 1"));
  ASSERT_TRUE(WaitUntil([&] {
    const std::vector<uint32_t> now = Line(places_.outputSize);
    return now != shown && now != open;
  }, kDeadlineMs)) << vornx_.Stderr();
  ASSERT_TRUE(ActAndWait("mousemove " + At(places_.ok) + " click 1", places_.ok)) << vornx_.Stderr();

  PreferencesRecord prefs{};
  Quit(prefs);
  if (HasFatalFailure()) return;
  EXPECT_EQ(prefs.outputBufferSize, 256);
  EXPECT_EQ(prefs.inputBufferSize, 256) << "the silent device has both sides";
}

TEST_F(SettingsX11Test, TheMemoryDialogOpensFromTheSettingsMenuAndReturnApplies) {
  Launch();
  if (HasFatalFailure()) return;
  PreferencesRecord prefs{};
  Quit(prefs);
  if (HasFatalFailure()) return;
  // 5,001 ms of Sample Buffer hold 220,544 frames, which the dialog shows as 5,000 ms.
  prefs.sampleBufferMs = 5001;
  WriteStoredPreferences(folder_.path + "/config", prefs);
  Launch();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(ActAndWait("mousemove " + At(places_.settings) + " click 1", places_.settings + QPoint(0, 40)))
      << vornx_.Stderr();
  // The dialog coming and going is seen anywhere on the desktop: the windows under it may have
  // its colour at any one point.
  ASSERT_TRUE(ActAndWaitForAnyChange("key Down Return")) << vornx_.Stderr();
  ASSERT_TRUE(screen_.WaitUntilStill(kDeadlineMs)) << vornx_.Stderr();
  ASSERT_TRUE(ActAndWaitForAnyChange("key Return")) << vornx_.Stderr();
  PreferencesRecord after{};
  Quit(after);
  if (HasFatalFailure()) return;
  EXPECT_EQ(after.sampleBufferMs, 5000);
}

TEST_F(SettingsX11Test, ThePreferencesItemOpensItsDialogAndAClickedFlagIsKept) {
  ASSERT_GT(places_.application.x(), 0);
  Launch();
  if (HasFatalFailure()) return;
  // The application menu's third item (the second step down skips the divider).
  ASSERT_TRUE(ActAndWait("mousemove " + At(places_.application) + " click 1", places_.application + QPoint(0, 40)))
      << vornx_.Stderr();
  ASSERT_TRUE(ActAndWait("key Down Down Return", places_.xDirect)) << vornx_.Stderr();
  // The dialog is clicked once it has drawn all its items.
  ASSERT_TRUE(screen_.WaitUntilStill(kDeadlineMs)) << vornx_.Stderr();
  ASSERT_TRUE(ActAndWait("mousemove " + At(places_.xDirect) + " click 1", places_.xDirect)) << vornx_.Stderr();
  ASSERT_TRUE(ActAndWait("key Return", places_.xDirect)) << vornx_.Stderr();
  // OK changed the Setup: the quit asks to save it first, and Command-D answers Don't Save.
  const std::vector<uint32_t> before = Grid();
  screen_.RequestClose();
  ASSERT_TRUE(WaitUntil([&] { return Grid() != before; }, kDeadlineMs)) << vornx_.Stderr();
  ASSERT_TRUE(Xdotool("key ctrl+d"));
  ASSERT_EQ(vornx_.Wait(kDeadlineMs), 0) << vornx_.Stderr();
  PreferencesRecord prefs{};
  ASSERT_TRUE(ReadStoredPreferences(folder_.path + "/config", prefs));
  EXPECT_EQ(prefs.remoteControl[7], 1) << "X direct, off by default, was set";
}

}  // namespace
