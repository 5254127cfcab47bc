// The Status window's tests' fixture: the program's windows on the offscreen desktop with the
// windows' own code installed, audio memory of one second on the offline device, the Status
// window in front, and helpers for its panes' pixels, reference drawings and the refresh.
#pragma once

#include <QImage>
#include <QTest>
#include <gtest/gtest.h>
#include <filesystem>
#include <string>

#include "app/MainEventLoop.h"
#include "app/PeriodicTask.h"
#include "app/placeholders/PlaceholderCalls.h"
#include "app/windows/MidiWindowHooks.h"
#include "app/windows/Panes.h"
#include "app/windows/SetupWindowHooks.h"
#include "app/windows/StatusWindowHooks.h"
#include "app/windows/WindowActions.h"
#include "app/windows/WindowRegistry.h"
#include "data/hooks/StatusLine.h"
#include "engine/EngineControl.h"
#include "engine/memory/AudioMemory.h"
#include "platform/audio/OfflineDevice.h"
#include "platform/ui/drawing/Drawing.h"
#include "platform/ui/drawing/Ports.h"
#include "platform/ui/drawing/Text.h"
#include "tests/app/AppFixture.h"
#include "ui/WindowCode.h"
#include "ui/sample/StatusPanes.h"

class StatusWindowTest : public AppTest {
 protected:
  void SetUp() override {
    InstallWindowCode();
    AppTest::SetUp();
    SetStatusGeometryHook(gStatusWindowHooks.computeStatusGeometry);
    const OfflineDeviceLayout stereo{1, {2}};
    const OfflineDeviceLayout none{0, {}};
    ASSERT_TRUE(ConfigureOfflineDevice(stereo, none, 128));
    gMemoryBudget = 0xFFFFFFFFu;
    ASSERT_EQ(AllocateAudioMemory({1000, 1000, 100}), 1);
    gStatusWindowHooks.computeStatusGeometry();  // as start-up does after the allocation
    ShowWindowInFront(kStatusWindow);
    Pump();
    // The first refresh draws every display and posts "Ready..." for the recording count.
    RunRefresh();
    RunRefresh();
    gStatusLevel = 0;
    ClearPlaceholderCalls();
    SetPort(Window());
  }
  void TearDown() override {
    StopAudio();
    ReleaseAudioMemory();
    SetStatusGeometryHook(nullptr);
    gStatusWindowHooks = StatusWindowHooks{};
    gSetupWindowHooks = SetupWindowHooks{};
    gStatusLevel = gStatusLevelShown = 0;
    AppTest::TearDown();
  }

  static WindowRef Window() { return gWindows[kStatusWindow].window; }
  // A point of the window's content in desktop coordinates.
  static Point Global(int h, int v) {
    const Rect r = WindowContentRect(Window());
    return P(r.left + h, r.top + v);
  }
  static void Click(int h, int v) {
    QTest::mouseClick(DesktopHandle(), Qt::LeftButton, {}, Q(Global(h, v)));
    Pump();
  }
  static void PostKey(uint8_t c) { PostEvent(EventRecord{kKeyDown, c, 0, {}, 0}); }

  static QImage Image() { return PortImage(Window()); }
  static QImage Area(const Rect& r) { return Image().copy(r.left, r.top, r.right - r.left, r.bottom - r.top); }
  static QImage PaneImage(int16_t pane) { return Area(StatusPaneRect(pane)); }
  // Whether two pictures hold the same colours (alpha left out); else how many pixels differ.
  static testing::AssertionResult SameImage(const QImage& shown, const QImage& expected) {
    if (shown.size() != expected.size()) return testing::AssertionFailure() << "other size";
    int differing = 0;
    for (int y = 0; y < shown.height(); ++y)
      for (int x = 0; x < shown.width(); ++x)
        differing += ((shown.pixel(x, y) ^ expected.pixel(x, y)) & 0xFFFFFFu) != 0 ? 1 : 0;
    if (differing == 0) return testing::AssertionSuccess();
    return testing::AssertionFailure() << differing << " pixels differ";
  }
  static testing::AssertionResult PaneShows(int16_t pane, const QImage& expected) {
    return SameImage(PaneImage(pane), expected);
  }
  // Pixels of exactly one colour inside a rectangle of the window.
  static int CountColour(const Rect& r, QRgb colour) {
    const QImage image = Area(r);
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) n += ((image.pixel(x, y) ^ colour) & 0xFFFFFFu) == 0 ? 1 : 0;
    return n;
  }
  // How a pane looks with `text` drawn by the toolbox alone, centred in blue at `size`; the
  // pane is erased again afterwards.
  static QImage Reference(int16_t pane, int16_t size, const char* text, RGBColor colour = RGBColor{0, 0, 65535}) {
    const WindowRef previous = GetPort();
    SetPort(Window());
    const Rect r = StatusPaneRect(pane);
    RGBForeColor(colour);
    TextFont(kHelveticaFont);
    TextSize(size);
    TextFace(0);
    TextBox(text, r, kTextCentre);
    const QImage image = PaneImage(pane);
    EraseRect(r);
    RGBForeColor(RGBColor{0, 0, 0});
    SetPort(previous);
    return image;
  }
  static void ErasePane(int16_t pane) {
    const WindowRef previous = GetPort();
    SetPort(Window());
    EraseRect(StatusPaneRect(pane));
    SetPort(previous);
  }
  static QImage Blank(int16_t pane) { return Reference(pane, 9, ""); }
  // Saves the window as captures/<name>.png in the build tree.
  static void Capture(const std::string& name) {
    std::filesystem::create_directories(VORN_CAPTURES);
    EXPECT_TRUE(SaveWindowImage(Window(), (std::string(VORN_CAPTURES) + "/" + name + ".png").c_str()));
  }
};
