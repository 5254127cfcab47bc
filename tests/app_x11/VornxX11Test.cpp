// The real vornx under Xvfb, driven with real X input: the first-run windows in their order,
// a click, a title drag, a close and a grow keeping the ranks, an alert shown on the desktop
// and dismissed by a key, and clean quits from the desktop's close request and from signals.
// What the program did is read back from the preferences it writes at quit.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <algorithm>
#include <array>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "platform/ui/windows/Desktop.h"
#include "platform/ui/windows/Windows.h"
#include "tests/app_x11/XScreen.h"
#include "tests/support/StoredPreferences.h"
#include "tests/support/TempFolder.h"
#include "tests/support/VornxProcess.h"

namespace {

constexpr int kStartDeadlineMs = 30000;
constexpr int kQuitDeadlineMs = 30000;
constexpr int kDrawDeadlineMs = 15000;
constexpr uint32_t kDesktopColour = 0x606878;  // the desktop area's background
constexpr int kWindows = 22;
constexpr int kClosed = 22;
constexpr int kSampleEditor = 13;

// Where the frame's parts lie relative to a window's content, measured on the same window
// layer offscreen: a point on the title bar and the close box's centre.
struct FrameParts {
  int titleDy = 0;       // above the content's top
  int closeDx = 0;       // left of the content's right edge
  int closeDy = 0;       // above the content's top
};

Point At(int h, int v) { return Point{static_cast<int16_t>(v), static_cast<int16_t>(h)}; }

FrameParts MeasureFrameParts() {
  FrameParts parts;
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  if (!OpenDesktop(800, 600)) return parts;
  WindowDefinition definition;
  definition.title = "Measure";
  definition.content = MakeRect(100, 120, 500, 420);
  const WindowRef w = NewWindow(definition);
  ShowWindow(w);
  QCoreApplication::processEvents();
  const Rect content = WindowContentRect(w);
  WindowRef hit = kNoWindow;
  for (int dy = 1; dy < 40 && parts.titleDy == 0; ++dy)
    if (FindWindow(At(content.left + 40, content.top - dy), &hit) == kInDrag)
      parts.titleDy = dy + 4;
  std::vector<Point> box;
  for (int dy = 1; dy < 40; ++dy)
    for (int dx = -10; dx < 80; ++dx) {
      const Point p = At(content.right - dx, content.top - dy);
      if (FindWindow(p, &hit) == kInGoAway) box.push_back(p);
    }
  if (!box.empty()) {
    const Point mid = box[box.size() / 2];
    parts.closeDx = content.right - mid.h;
    parts.closeDy = content.top - mid.v;
  }
  CloseDesktop();
  return parts;
}

struct Box {
  int left, top, right, bottom;
  bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

// A window's content on the desktop, from its saved placement.
Box ContentOf(const WindowPlacement& p) { return {p.left, p.top, p.left + p.width, p.top + p.height}; }
// Its whole frame, with room to spare: nothing behind it is clicked there.
Box FrameOf(const WindowPlacement& p) { return {p.left - 8, p.top - 32, p.left + p.width + 8, p.top + p.height + 8}; }

// The program's windows as the test expects them: placements and the front-to-back order.
struct Model {
  std::array<WindowPlacement, kWindows> places{};
  std::vector<int> order;  // open windows, front first

  bool Covered(int n, int x, int y) const {
    for (int w : order) {
      if (w == n) return false;
      if (FrameOf(places[w]).Contains(x, y)) return true;
    }
    return false;
  }
  void ToFront(int n) {
    order.erase(std::remove(order.begin(), order.end(), n), order.end());
    order.insert(order.begin(), n);
  }
  void Close(int n) { order.erase(std::remove(order.begin(), order.end(), n), order.end()); }
};

class VornxX11Test : public testing::Test {
 protected:
  static void SetUpTestSuite() { parts_ = MeasureFrameParts(); }

  void SetUp() override {
    ASSERT_TRUE(screen_.Open()) << "no X display";
    ASSERT_GT(parts_.titleDy, 0);
    ASSERT_GT(parts_.closeDy, 0);
  }

  std::string ConfigHome() const { return folder_.path + "/config"; }
  bool ReadPreferences(PreferencesRecord& out) const { return ReadStoredPreferences(ConfigHome(), out); }
  void WritePreferences(const PreferencesRecord& prefs) const { WriteStoredPreferences(ConfigHome(), prefs); }

  // Starts vornx and waits for its desktop window.
  void Launch() {
    ASSERT_TRUE(vornx_.Start(VORNX_PROGRAM, folder_.path, "xcb", "vorn-no-such-server"));
    ASSERT_TRUE(screen_.WaitForWindow("Vorn X", kStartDeadlineMs)) << vornx_.Stderr();
    origin_ = screen_.Origin();
  }

  // A first run that quits on SIGTERM at once; leaves the preferences it wrote.
  void FirstRun(PreferencesRecord& written) {
    Launch();
    vornx_.Signal(SIGTERM);
    ASSERT_EQ(vornx_.Wait(kQuitDeadlineMs), 0) << vornx_.Stderr();
    ASSERT_TRUE(ReadPreferences(written));
  }

  ScreenPoint OnScreen(int x, int y) const { return {origin_.x + x, origin_.y + y}; }
  static std::string Text(ScreenPoint p) { return std::to_string(p.x) + " " + std::to_string(p.y); }

  // A point of window n's content that no window in front of it hides.
  static bool VisibleContentPoint(const Model& model, int n, int& x, int& y) {
    const Box c = ContentOf(model.places[n]);
    for (y = c.top + 10; y < c.bottom - 10; y += 10)
      for (x = c.left + 10; x < c.right - 20; x += 10)
        if (!model.Covered(n, x, y)) return true;
    return false;
  }

  bool Press(int x, int y) const { return Xdotool("mousemove " + Text(OnScreen(x, y)) + " mousedown 1"); }
  bool MoveTo(int x, int y) const { return Xdotool("mousemove " + Text(OnScreen(x, y))); }
  static bool Release() { return Xdotool("mouseup 1"); }
  bool Click(int x, int y) const { return Xdotool("mousemove " + Text(OnScreen(x, y)) + " click 1"); }

  // Runs an input step, then waits until the desktop point shows another colour than before.
  bool ActAndWait(const std::function<bool()>& step, int x, int y) const {
    const uint32_t before = screen_.Pixel(OnScreen(x, y));
    if (!step()) return false;
    return WaitUntil([&] { return screen_.Pixel(OnScreen(x, y)) != before; }, kDrawDeadlineMs);
  }

  // Waits until the desktop shows something other than its background at a desktop point.
  bool WaitForDrawing(int x, int y) const {
    return WaitUntil([&] { return screen_.Pixel(OnScreen(x, y)) != kDesktopColour; }, kDrawDeadlineMs);
  }

  // True while the desktop area shows only its background, on a grid of points.
  bool DesktopEmpty() const {
    for (int y = 40; y < 880; y += 20)
      for (int x = 10; x < 1270; x += 20)
        if (screen_.Pixel(OnScreen(x, y)) != kDesktopColour) return false;
    return true;
  }

  static void ExpectRanks(const PreferencesRecord& prefs, const std::vector<int>& order) {
    for (int n = 0; n < kWindows; ++n) {
      const auto at = std::find(order.begin(), order.end(), n);
      const bool open = at != order.end();
      EXPECT_EQ(prefs.windows[n].open, open ? 1 : 0) << "window " << n;
      EXPECT_EQ(prefs.windows[n].zRank, open ? at - order.begin() : kClosed) << "window " << n;
    }
  }

  static FrameParts parts_;
  TempFolder folder_;
  XScreen screen_;
  VornxProcess vornx_;
  ScreenPoint origin_;
};

FrameParts VornxX11Test::parts_;

TEST_F(VornxX11Test, FirstRunOpensItsWindowsInOrderAndQuitsOnSignals) {
  PreferencesRecord prefs{};
  FirstRun(prefs);
  if (HasFatalFailure()) return;
  // Setup, Presets, Status, Zone Library, then the Zone Editor in front.
  ExpectRanks(prefs, {1, 2, 3, 8, 0});
  const std::string err = vornx_.Stderr();
  EXPECT_EQ(err.find("Alert "), std::string::npos) << err;

  // SIGINT quits as cleanly once the program runs.
  Launch();
  const Box front = ContentOf(prefs.windows[1]);
  ASSERT_TRUE(WaitForDrawing((front.left + front.right) / 2, (front.top + front.bottom) / 2));
  vornx_.Signal(SIGINT);
  EXPECT_EQ(vornx_.Wait(kQuitDeadlineMs), 0) << vornx_.Stderr();
  PreferencesRecord again{};
  ASSERT_TRUE(ReadPreferences(again));
  ExpectRanks(again, {1, 2, 3, 8, 0});
}

TEST_F(VornxX11Test, ClickDragCloseAndGrowKeepTheRanksAndTheDesktopCloseQuits) {
  PreferencesRecord prefs{};
  FirstRun(prefs);
  if (HasFatalFailure()) return;
  // The Sample Editor opens behind the first-run windows next time.
  prefs.windows[kSampleEditor].open = 1;
  prefs.windows[kSampleEditor].zRank = 5;
  WritePreferences(prefs);

  Model model;
  std::copy(std::begin(prefs.windows), std::end(prefs.windows), model.places.begin());
  model.order = {1, 2, 3, 8, 0, kSampleEditor};
  Launch();
  const Box front = ContentOf(model.places[1]);
  ASSERT_TRUE(WaitForDrawing((front.left + front.right) / 2, (front.top + front.bottom) / 2));
  // Every window has drawn itself before the first click, which waits on what it shows.
  ASSERT_TRUE(screen_.WaitUntilStill(kDrawDeadlineMs));

  // Each step waits until the screen shows the program took it, so that the next one does
  // not overtake it.
  const int titleDy = parts_.titleDy;

  // A click in a background window's content brings it to the front: its title bar shows
  // where the window in front was.
  int x = 0, y = 0;
  ASSERT_TRUE(VisibleContentPoint(model, 3, x, y));
  const WindowPlacement status = model.places[3];
  const int titleX = status.left + 30;
  const int titleY = status.top - titleDy;
  ASSERT_TRUE(ActAndWait([&] { return Click(x, y); }, titleX, titleY));
  model.ToFront(3);

  // The close box of a background window closes it; the others keep their order.
  const WindowPlacement zoneEditor = model.places[1];
  const int boxX = zoneEditor.left + zoneEditor.width - parts_.closeDx;
  const int boxY = zoneEditor.top - parts_.closeDy;
  ASSERT_FALSE(model.Covered(1, boxX, boxY));
  ASSERT_TRUE(ActAndWait([&] { return Click(boxX, boxY); }, zoneEditor.left + 5, zoneEditor.top - titleDy));
  model.Close(1);

  // The Sample Editor, brought to the front by a click, shrinks by its grow corner.
  const WindowPlacement editor = model.places[kSampleEditor];
  ASSERT_TRUE(VisibleContentPoint(model, kSampleEditor, x, y));
  ASSERT_TRUE(ActAndWait([&] { return Click(x, y); }, editor.left + 30, editor.top - titleDy));
  model.ToFront(kSampleEditor);
  const int cornerX = editor.left + editor.width - 3;
  const int cornerY = editor.top + editor.height - 3;
  ASSERT_TRUE(Press(cornerX, cornerY));
  ASSERT_TRUE(MoveTo(cornerX - 50, cornerY - 40));
  ASSERT_TRUE(ActAndWait([&] { return Release(); }, cornerX - 20, cornerY - 15));
  model.places[kSampleEditor].width = static_cast<int16_t>(editor.width - 50);
  model.places[kSampleEditor].height = static_cast<int16_t>(editor.height - 40);

  // A title drag moves the Status window by the pointer's way and brings it to the front. It
  // comes last: its release shows nothing, and the close request below cannot overtake it.
  ASSERT_FALSE(model.Covered(3, titleX, titleY));
  ASSERT_TRUE(Press(titleX, titleY));
  ASSERT_TRUE(ActAndWait([&] { return MoveTo(titleX + 37, titleY + 23); }, titleX, titleY));
  ASSERT_TRUE(Release());
  model.ToFront(3);
  model.places[3].left = static_cast<int16_t>(status.left + 37);
  model.places[3].top = static_cast<int16_t>(status.top + 23);

  screen_.RequestClose();
  ASSERT_EQ(vornx_.Wait(kQuitDeadlineMs), 0) << vornx_.Stderr();
  PreferencesRecord after{};
  ASSERT_TRUE(ReadPreferences(after));
  ExpectRanks(after, {3, kSampleEditor, 2, 8, 0});
  for (int n = 0; n < kWindows; ++n) {
    const WindowPlacement& want = model.places[n];
    const WindowPlacement& got = after.windows[n];
    EXPECT_EQ(got.left, want.left) << "window " << n;
    EXPECT_EQ(got.top, want.top) << "window " << n;
    EXPECT_EQ(got.width, want.width) << "window " << n;
    EXPECT_EQ(got.height, want.height) << "window " << n;
  }
}

TEST_F(VornxX11Test, AnAlertAppearsOnTheDesktopAndAKeyEndsIt) {
  PreferencesRecord prefs{};
  FirstRun(prefs);
  if (HasFatalFailure()) return;
  // No window open, and a Sample Buffer no machine holds: start-up falls back to the least
  // lengths and says so with alert 8, in front of the empty desktop.
  for (WindowPlacement& w : prefs.windows) {
    w.open = 0;
    w.zRank = kClosed;
  }
  prefs.sampleBufferMs = std::numeric_limits<int32_t>::max();
  WritePreferences(prefs);

  Launch();
  ASSERT_TRUE(WaitUntil([&] { return !DesktopEmpty(); }, kDrawDeadlineMs)) << vornx_.Stderr();
  EXPECT_TRUE(vornx_.Running());
  ASSERT_TRUE(Xdotool("key Return"));
  ASSERT_TRUE(WaitUntil([&] { return DesktopEmpty(); }, kDrawDeadlineMs));
  vornx_.Signal(SIGTERM);
  ASSERT_EQ(vornx_.Wait(kQuitDeadlineMs), 0) << vornx_.Stderr() << " status " << vornx_.lastStatus;
  const std::string err = vornx_.Stderr();
  EXPECT_EQ(err.find("Alert "), std::string::npos) << err;
  EXPECT_EQ(err.find("There is less memory"), std::string::npos) << err;
  PreferencesRecord after{};
  ASSERT_TRUE(ReadPreferences(after));
  EXPECT_NEAR(after.sampleBufferMs, 5000, 1);
}

}  // namespace

TEST_F(VornxX11Test, TheToolbarAndTheCommandKeysOpenWindowsInTheProgram) {
  PreferencesRecord prefs{};
  FirstRun(prefs);
  if (HasFatalFailure()) return;
  prefs.toolbarShown = 1;
  prefs.toolbarLeft = 800;
  prefs.toolbarTop = 800;
  WritePreferences(prefs);

  Launch();
  // The Toolbar is painted where it was stored.
  ASSERT_TRUE(WaitForDrawing(802, 850)) << vornx_.Stderr();
  const Box front = ContentOf(prefs.windows[1]);
  ASSERT_TRUE(WaitForDrawing((front.left + front.right) / 2, (front.top + front.bottom) / 2));
  // Every window has drawn itself before the click, which waits on what it shows.
  ASSERT_TRUE(screen_.WaitUntilStill(kDrawDeadlineMs));

  // The Sample Editor's button (the seventh) brings the closed Sample Editor up in front.
  const WindowPlacement editor = prefs.windows[kSampleEditor];
  const int buttonX = 800 + 4 + 30 * 6 + 14;
  const int buttonY = 800 + 4 + 11;
  ASSERT_TRUE(ActAndWait([&] { return Click(buttonX, buttonY); }, editor.left + editor.width - 20,
                         editor.top + editor.height - 20))
      << vornx_.Stderr();

  // Option-Command-2 (Alt and Control here) opens the Pattern Editor from the Windows menu.
  const WindowPlacement pattern = prefs.windows[5];
  ASSERT_TRUE(ActAndWait([&] { return Xdotool("key ctrl+alt+2"); }, pattern.left + 30, pattern.top - parts_.titleDy))
      << vornx_.Stderr();

  screen_.RequestClose();
  ASSERT_EQ(vornx_.Wait(kQuitDeadlineMs), 0) << vornx_.Stderr();
  PreferencesRecord after{};
  ASSERT_TRUE(ReadPreferences(after));
  ExpectRanks(after, {5, kSampleEditor, 1, 2, 3, 8, 0});
  EXPECT_EQ(after.toolbarShown, 1);
  EXPECT_EQ(after.toolbarLeft, 800);
  EXPECT_EQ(after.toolbarTop, 800);
}
