// The Setup window's tests' fixture: the program's windows on the offscreen desktop with the
// Setup window's own code installed and the window in front, events dispatched as the main
// loop does, and helpers for points, the periodic refresh and the window's pixels.
#pragma once

#include <QImage>
#include <QTest>
#include <filesystem>
#include <functional>
#include <vector>
#include <string>

#include "app/MainEventLoop.h"
#include "app/PeriodicTask.h"
#include "app/placeholders/PlaceholderCalls.h"
#include "app/windows/Panes.h"
#include "app/windows/SetupWindowHooks.h"
#include "app/windows/WindowActions.h"
#include "app/windows/WindowRegistry.h"
#include "data/libraries/Libraries.h"
#include "data/setup/SetupChanged.h"
#include "platform/ui/drawing/Ports.h"
#include "tests/app/AppFixture.h"
#include "tests/app/fields/FieldFixture.h"
#include "ui/WindowCode.h"
#include "ui/setup/SetupWindowState.h"

class SetupWindowTest : public AppTest {
 protected:
  void SetUp() override {
    InstallWindowCode();
    AppTest::SetUp();
    ShowWindowInFront(kSetupWindow);
    Pump();
    gPresetModified = 0;
    gSetupChanged = 0;
    ClearPlaceholderCalls();
  }
  void TearDown() override {
    gSetupWindowHooks = SetupWindowHooks{};
    gTuningViewRequested = 0;
    gShownPresetNumber = 0;
    for (int n = 1; n < kMaxPresets; ++n) {
      FreePresetRecord(gPresets[n]);
      gPresets[n] = nullptr;
    }
    AppTest::TearDown();
  }

  // A point of the Setup window's content in desktop coordinates.
  static Point Global(int h, int v) {
    const Rect r = WindowContentRect(gWindows[kSetupWindow].window);
    return P(r.left + h, r.top + v);
  }
  static void Click(int h, int v) {
    QTest::mouseClick(DesktopHandle(), Qt::LeftButton, {}, Q(Global(h, v)));
    Pump();
  }
  // A press whose release the test sends later; the handler runs while it is held.
  static void Press(int h, int v) {
    QTest::mousePress(DesktopHandle(), Qt::LeftButton, {}, Q(Global(h, v)));
  }
  static void Release(int h, int v) {
    QTest::mouseRelease(DesktopHandle(), Qt::LeftButton, {}, Q(Global(h, v)));
  }
  static void PostKey(uint8_t c) { PostEvent(EventRecord{kKeyDown, c, 0, {}, 0}); }
  static void Type(const std::string& text) {
    for (char c : text) PostKey(static_cast<uint8_t>(c));
  }
  static QImage Image() { return PortImage(gWindows[kSetupWindow].window); }
  static QRgb PixelAt(int h, int v) { return Image().pixel(h, v); }
  static int16_t PaneAt(int h, int v) { return FindPaneAt(Global(h, v), kSetupWindow); }
  static Pane* SetupPane(int16_t pane) { return PaneOf(kSetupWindow, pane); }
  // A picture of one pane's bounds, for comparing two drawings of it.
  static QImage PaneImage(int16_t pane) {
    const Rect r = GetRegionBounds(SetupPane(pane)->area);
    return Image().copy(r.left, r.top, r.right - r.left, r.bottom - r.top);
  }
  // Saves the Setup window as captures/<name>.png in the build tree.
  static void Capture(const std::string& name) {
    std::filesystem::create_directories(VORN_CAPTURES);
    EXPECT_TRUE(SaveWindowImage(gWindows[kSetupWindow].window, (std::string(VORN_CAPTURES) + "/" + name + ".png").c_str()));
  }
  // A press on `from` with `modifiers`, moves over `path` one tick apart, and the release on
  // the last point; `during` runs on the tick before the release (the button still down).
  static void ScriptedDrag(Point from, const std::vector<Point>& path, Qt::KeyboardModifiers modifiers = {},
                           std::function<void()> during = nullptr) {
    QTest::mousePress(DesktopHandle(), Qt::LeftButton, modifiers, Q(from));
    uint32_t tick = 1;
    for (const Point& to : path) ScriptAt(tick++, [to] { QTest::mouseMove(DesktopHandle(), Q(to)); });
    if (during) ScriptAt(tick++, during);
    const Point release = path.empty() ? from : path.back();
    ScriptAt(tick, [release, modifiers] { QTest::mouseRelease(DesktopHandle(), Qt::LeftButton, modifiers, Q(release)); });
    StartScript();
    Pump();
  }

  // Answers the next question with its first or its second button.
  static void AnswerFirst() { PostKey(13); }
  static void AnswerSecond() { PostKey(27); }
};
