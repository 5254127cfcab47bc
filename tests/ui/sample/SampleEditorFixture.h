// The Sample Editor's tests' fixture: the program's windows on the offscreen desktop with the
// windows' own code installed, one second of audio memory on the offline device holding a
// ramp (each frame's left sample is its index modulo 32768, the right one its negation), the
// whole buffer in view and the Sample Editor in front at its least size; and helpers for its
// pixels, the refresh and captures.
#pragma once

#include <QImage>
#include <QTest>
#include <gtest/gtest.h>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/PeriodicTask.h"
#include "app/windows/SampleEditorHooks.h"
#include "app/windows/StatusWindowHooks.h"
#include "app/windows/SetupWindowHooks.h"
#include "app/windows/WindowActions.h"
#include "app/windows/WindowRegistry.h"
#include "data/samples/SampleBufferSize.h"
#include "data/samples/SampleEditorState.h"
#include "data/setup/Preferences.h"
#include "engine/EngineControl.h"
#include "engine/memory/AudioMemory.h"
#include "engine/voices/AuditionState.h"
#include "platform/audio/OfflineDevice.h"
#include "platform/ui/drawing/Ports.h"
#include "platform/ui/windows/Windows.h"
#include "tests/app/AppFixture.h"
#include "tests/app/fields/FieldFixture.h"
#include "ui/WindowCode.h"
#include "ui/sample/SampleEditorPanes.h"

class SampleEditorTest : public AppTest {
 protected:
  void SetUp() override {
    InstallWindowCode();
    AppTest::SetUp();
    const OfflineDeviceLayout stereo{1, {2}};
    const OfflineDeviceLayout none{0, {}};
    ASSERT_TRUE(ConfigureOfflineDevice(stereo, none, 128));
    gMemoryBudget = 0xFFFFFFFFu;
    ASSERT_EQ(AllocateAudioMemory({1000, 1000, 100}), 1);
    FillRamp();
    gSampleEditorState = SampleEditorState{};
    gSampleEditorHooks.initSampleEditor();
    gSampleViewLength = gSampleFrames;
    ShowWindowInFront(kSampleEditorWindow);
    SizeWindow(Window(), kSampleEditorMinWidth, kSampleEditorMinHeight);
    gSampleEditorHooks.resizeSampleEditor();
    Pump();
    SetPort(Window());
  }
  void TearDown() override {
    StopAudio();
    ReleaseAudioMemory();
    gSampleEditorAudition.store(0);
    gSampleEditorState.selection = SampleSelection{};
    gSampleSelectionColour = kSampleYellow;
    gPreferences.showLengthInKSamples = 0;
    gSampleEditorHooks = SampleEditorHooks{};
    gStatusWindowHooks = StatusWindowHooks{};
    gSetupWindowHooks = SetupWindowHooks{};
    AppTest::TearDown();
  }

  static void FillRamp() {
    for (int32_t f = 0; f < gSampleFrames; ++f) {
      gSampleBuffer[2 * f] = static_cast<int16_t>(f & 0x7FFF);
      gSampleBuffer[2 * f + 1] = static_cast<int16_t>(-(f & 0x7FFF));
    }
  }
  static WindowRef Window() { return gWindows[kSampleEditorWindow].window; }
  static Rect PaneRect(int16_t pane) { return SampleEditorPaneRect(pane); }
  // A point of the window's content in desktop coordinates.
  static Point Global(int h, int v) {
    const Rect r = WindowContentRect(Window());
    return P(r.left + h, r.top + v);
  }
  // A press at a point of the window, then moves at the given ticks and the release after them.
  static void Drag(int h, int v, const std::vector<std::pair<int, int>>& moves, Qt::KeyboardModifiers modifiers = {}) {
    QTest::mousePress(DesktopHandle(), Qt::LeftButton, modifiers, Q(Global(h, v)));
    uint32_t tick = 1;
    for (const auto& [mh, mv] : moves) {
      const Point to = Global(mh, mv);
      ScriptAt(tick++, [to] { QTest::mouseMove(DesktopHandle(), Q(to)); });
    }
    const Point release = moves.empty() ? Global(h, v) : Global(moves.back().first, moves.back().second);
    ScriptAt(tick, [release, modifiers] { QTest::mouseRelease(DesktopHandle(), Qt::LeftButton, modifiers, Q(release)); });
    StartScript();
    Pump();
  }
  static QImage Image() { return PortImage(Window()); }
  static QRgb Pixel(int h, int v) { return Image().pixel(h, v) & 0xFFFFFFu; }
  static QRgb Rgb8(const RGBColor& c) { return static_cast<QRgb>(((c.red >> 8) << 16) | ((c.green >> 8) << 8) | (c.blue >> 8)); }
  static int CountColour(const Rect& r, QRgb colour) {
    const QImage image = Image().copy(r.left, r.top, r.right - r.left, r.bottom - r.top);
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) n += ((image.pixel(x, y) ^ colour) & 0xFFFFFFu) == 0 ? 1 : 0;
    return n;
  }
  // Saves the window as captures/<name>.png in the build tree.
  static void Capture(const std::string& name) {
    std::filesystem::create_directories(VORN_CAPTURES);
    EXPECT_TRUE(SaveWindowImage(Window(), (std::string(VORN_CAPTURES) + "/" + name + ".png").c_str()));
  }
};
