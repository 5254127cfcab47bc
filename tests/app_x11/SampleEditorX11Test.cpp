// The real program in this process under Xvfb, driven with real X input: the Sample Editor
// opened from the Windows menu, grown by its grow box, played and stopped with its transport
// buttons, zoomed with its zoom control held and dragged upwards, scrolled by a drag of the
// overview marker and given a new view by a Control-drag on the overview; checked in the view
// fields, a few pixels of the window (the red marker, the play line) and a picture.
#include <gtest/gtest.h>

#include <QApplication>
#include <atomic>
#include <filesystem>
#include <functional>
#include <string>

#include "app/StartUp.h"
#include "app/windows/WindowActions.h"
#include "app/windows/WindowRegistry.h"
#include "data/samples/SampleBufferSize.h"
#include "data/samples/SampleEditorState.h"
#include "data/setup/SetupSession.h"
#include "engine/memory/AudioMemory.h"
#include "engine/voices/AuditionState.h"
#include "engine/voices/VoicePool.h"
#include "platform/realtime/EngineLock.h"
#include "platform/ui/drawing/Ports.h"
#include "platform/ui/windows/QtDesktop.h"
#include "platform/ui/windows/Windows.h"
#include "tests/app_x11/InProcessDriver.h"
#include "tests/app_x11/InProcessProgram.h"
#include "tests/app_x11/SampleEditorOnScreen.h"
#include "tests/app_x11/XScreen.h"
#include "tests/support/TempFolder.h"
#include "ui/sample/SampleEditorPanes.h"

namespace {

constexpr int kDeadlineMs = 20000;
constexpr uint32_t kRed = 0xFF0000;

class SampleEditorX11 : public testing::Test {
 protected:
  ScreenPoint Content(int h, int v) const { return {content_.x + h, content_.y + v}; }
  static Rect Pane(int16_t pane) { return ReadOnMain<Rect>([pane] { return SampleEditorPaneRect(pane); }); }
  static SampleEditorState View() {
    return ReadOnMain<SampleEditorState>([] { return gSampleEditorState; });
  }
  // A pixel of the window's port, 0xRRGGBB.
  static uint32_t PortPixel(int h, int v) {
    return ReadOnMain<uint32_t>([h, v] { return WindowRecordOf(gWindows[kSampleEditorWindow].window)->port.image.pixel(h, v) & 0xFFFFFFu; });
  }
  void FindContent() {
    const Rect content = ReadOnMain<Rect>([] { return WindowContentRect(gWindows[kSampleEditorWindow].window); });
    const ScreenPoint origin = screen_.Origin();
    content_ = {origin.x + content.left, origin.y + content.top};
  }
  void Drive();

  XScreen screen_;
  ScreenPoint content_;
};

void SampleEditorX11::Drive() {
  std::filesystem::create_directories(VORN_CAPTURES);
  ASSERT_TRUE(screen_.Open());
  ASSERT_TRUE(screen_.WaitForWindow("Vorn X", kDeadlineMs));
  ASSERT_TRUE(WaitUntil([] { return ReadOnMain<bool>([] { return gAppReady != 0; }); }, kDeadlineMs));
  // A ramp in the buffer, the window opened from the Windows menu.
  OpenSampleEditorOnARamp(kDeadlineMs);
  if (HasFatalFailure()) return;
  FindContent();
  ASSERT_TRUE(screen_.WaitUntilStill(kDeadlineMs));
  const Rect wave = Pane(kWaveformPane);
  EXPECT_TRUE(WaitUntil([&] { return screen_.Pixel(Content(wave.left, wave.top + 5)) == 0x000000u; }, kDeadlineMs))
      << "the waveform's frame";
  EXPECT_EQ(View().viewLength, ReadOnMain<int32_t>([] { return gSampleFrames; }));

  // Grown by its grow box: the waveform, meters and overview follow.
  const Rect content = ReadOnMain<Rect>([] { return WindowContentRect(gWindows[kSampleEditorWindow].window); });
  const int width = content.right - content.left;
  const int height = content.bottom - content.top;
  const ScreenPoint corner = Content(width - 3, height - 3);
  ASSERT_TRUE(Xdotool("mousemove " + At(corner) + " mousedown 1 mousemove " +
                      At({corner.x + 100, corner.y + 60}) + " mouseup 1"));
  ASSERT_TRUE(WaitUntil([&] { return Pane(kWaveformPane).right == wave.right + 100; }, kDeadlineMs));
  EXPECT_EQ(Pane(kWaveformPane).bottom, wave.bottom + 60);
  EXPECT_EQ(Pane(kLeftMeterPane).left, wave.right + 102);
  EXPECT_EQ(Pane(kOverviewPane).top, Pane(kWaveformPane).bottom + 1);
  ASSERT_TRUE(screen_.WaitUntilStill(kDeadlineMs));

  // Played with the play button: a voice plays the view and the play line follows it.
  ASSERT_TRUE(Xdotool("mousemove " + At(Content(60, 12)) + " click 1"));
  ASSERT_TRUE(WaitUntil([] { return ReadOnMain<bool>([] { return gSampleEditorAudition.load() == 1; }); }, kDeadlineMs));
  ASSERT_TRUE(WaitUntil([] {
    return ReadOnMain<bool>([] { return gSampleEditorState.playLineShown != 0 && gSampleEditorState.playColumn > 2; });
  }, kDeadlineMs)) << "the play line moves";
  // The line is the waveform inverted: read with the column in one step on the main thread.
  EXPECT_TRUE(ReadOnMain<bool>([] {
    const SampleEditorState& s = gSampleEditorState;
    const QImage image = WindowRecordOf(gWindows[kSampleEditorWindow].window)->port.image;
    const int x = s.waveformRect.left + s.cursorColumn;
    const uint32_t background = ((55000u >> 8) << 16) | ((55000u >> 8) << 8) | 0xFF;
    // Inverted, the background turns dark yellow and a black peak line white.
    const uint32_t shown = image.pixel(x, s.waveformRect.top + 2) & 0xFFFFFFu;
    return s.playLineShown != 0 && (shown == (~background & 0xFFFFFFu) || shown == 0xFFFFFFu);
  })) << "the play line on the waveform";
  // Stopped with the stop button.
  ASSERT_TRUE(Xdotool("mousemove " + At(Content(43, 12)) + " click 1"));
  ASSERT_TRUE(WaitUntil([] { return ReadOnMain<bool>([] { return gSampleEditorAudition.load() == 0; }); }, kDeadlineMs));

  // The zoom control held in its zoom-in part and dragged upwards: the view shrinks.
  const int32_t frames = ReadOnMain<int32_t>([] { return gSampleFrames; });
  const Rect zoom = Pane(kZoomControlPane);
  const ScreenPoint press = Content(zoom.left + 8, zoom.top + 3);
  ASSERT_TRUE(Xdotool("mousemove " + At(press) + " mousedown 1 mousemove " + At({press.x, press.y - 20})));
  ASSERT_TRUE(WaitUntil([&] { return View().viewLength < frames / 2; }, kDeadlineMs));
  ASSERT_TRUE(Xdotool("mouseup 1"));
  ASSERT_TRUE(WaitUntil([] { return ReadOnMain<bool>([] { return QApplication::mouseButtons() == Qt::NoButton; }); }, kDeadlineMs));
  SampleEditorState zoomed = View();
  EXPECT_LT(zoomed.viewLength, frames / 2);
  EXPECT_LT(zoomed.overviewMarker.right - zoomed.overviewMarker.left, (Pane(kOverviewPane).right - Pane(kOverviewPane).left) / 2);

  // The overview marker dragged 40 pixels to the right: the view moves on by as many frames.
  const Rect strip = Pane(kOverviewPane);
  const int stripMiddle = (strip.top + strip.bottom) / 2;
  const int grab = zoomed.overviewMarker.left + 2;
  ASSERT_TRUE(Xdotool("mousemove " + At(Content(grab, stripMiddle)) + " mousedown 1"));
  for (int h = grab + 10; h <= grab + 40; h += 10) ASSERT_TRUE(Xdotool("mousemove " + At(Content(h, stripMiddle))));
  ASSERT_TRUE(Xdotool("mouseup 1"));
  ASSERT_TRUE(WaitUntil([&] { return View().overviewMarker.left >= zoomed.overviewMarker.left + 39; }, kDeadlineMs))
      << View().overviewMarker.left << " from " << zoomed.overviewMarker.left << " start " << View().viewStart << " from "
      << zoomed.viewStart << " length " << zoomed.viewLength;
  const SampleEditorState scrolled = View();
  EXPECT_EQ(scrolled.viewLength, zoomed.viewLength);
  EXPECT_EQ(scrolled.overviewMarker.right - scrolled.overviewMarker.left,
            zoomed.overviewMarker.right - zoomed.overviewMarker.left);
  EXPECT_GT(scrolled.viewStart, zoomed.viewStart);
  ASSERT_TRUE(screen_.WaitUntilStill(kDeadlineMs));
  OnMain([] { SaveWindowImage(gWindows[kSampleEditorWindow].window, VORN_CAPTURES "/sample-editor-x11-scrolled.png"); });
  EXPECT_EQ(PortPixel(scrolled.overviewMarker.left + 3, stripMiddle), kRed) << "the view red on the overview";
  EXPECT_EQ(screen_.Pixel(Content(scrolled.overviewMarker.left + 3, stripMiddle)), kRed);

  // A Control-drag (the Super key) from column 100 to column 200 of the strip marks a new view.
  ASSERT_TRUE(Xdotool("mousemove " + At(Content(strip.left + 100, stripMiddle)) + " keydown super mousedown 1"));
  for (int h = 125; h <= 200; h += 25) ASSERT_TRUE(Xdotool("mousemove " + At(Content(strip.left + h, stripMiddle))));
  ASSERT_TRUE(Xdotool("mouseup 1 keyup super"));
  const int32_t columns = strip.right - strip.left - 1;
  ASSERT_TRUE(WaitUntil([&] { return View().markerOffset == 100; }, kDeadlineMs))
      << View().markerOffset << " " << View().overviewMarker.right << " " << ReadOnMain<int>([] { return gMouseDownModifiers; });
  const SampleEditorState marked = View();
  EXPECT_EQ(marked.viewStart, static_cast<int32_t>(int64_t{100} * frames / columns));
  EXPECT_EQ(marked.viewLength, static_cast<int32_t>(int64_t{100} * frames / columns));
  EXPECT_EQ(marked.overviewMarker.right, strip.left + 200);

  const std::string captures = VORN_CAPTURES;
  EXPECT_TRUE(ReadOnMain<bool>([&] {
    return SaveWindowImage(gWindows[kSampleEditorWindow].window, (captures + "/sample-editor-x11.png").c_str());
  }));
}

TEST_F(SampleEditorX11, OpensGrowsPlaysZoomsAndScrollsWithRealInput) {
  TempFolder folder;
  UseProgramHome(folder.path);
  EXPECT_EQ(RunProgramDrivenBy([this] { Drive(); }), 0);
}

}  // namespace
