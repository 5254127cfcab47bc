// The real program in this process under Xvfb, driven with real X input: in the Sample Editor
// a drag selects, the Normalise button and Fade In from the Edit menu change the selection,
// Shift-click stores view 2, Zoom to Selection changes the view and a click on view 2 brings
// it back; checked in the buffer, the view, the mark's pixels and a picture.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/windows/WindowRegistry.h"
#include "data/samples/SampleBufferSize.h"
#include "data/samples/SampleEditorState.h"
#include "data/samples/SampleEditorViewMemory.h"
#include "engine/memory/AudioMemory.h"
#include "platform/ui/drawing/Ports.h"
#include "tests/app_x11/InProcessDriver.h"
#include "tests/app_x11/InProcessProgram.h"
#include "tests/app_x11/SampleEditorOnScreen.h"
#include "tests/app_x11/XScreen.h"
#include "tests/support/TempFolder.h"
#include "ui/sample/SampleEditorPanes.h"

namespace {

constexpr int kDeadlineMs = 20000;
constexpr int16_t kNormalisePane = 4;

class SampleProcessingX11 : public testing::Test {
 protected:
  ScreenPoint Content(int h, int v) const { return {content_.x + h, content_.y + v}; }
  ScreenPoint PaneCentre(int16_t pane) const {
    const Rect r = ReadOnMain<Rect>([pane] { return SampleEditorPaneRect(pane); });
    return Content((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }
  static SampleEditorState State() {
    return ReadOnMain<SampleEditorState>([] { return gSampleEditorState; });
  }
  static std::vector<int16_t> Buffer() {
    return ReadOnMain<std::vector<int16_t>>([] {
      return std::vector<int16_t>(gSampleBuffer, gSampleBuffer + 2 * int64_t{gSampleFrames});
    });
  }
  void Drive();

  XScreen screen_;
  ScreenPoint content_;
};

void SampleProcessingX11::Drive() {
  ShowSampleEditorOnARamp(screen_, kDeadlineMs, content_);
  if (HasFatalFailure()) return;
  const Rect wave = ReadOnMain<Rect>([] { return SampleEditorPaneRect(kWaveformPane); });
  const int middle = (wave.top + wave.bottom) / 2;
  const int32_t s = State().framesPerColumn;
  const int32_t frames = ReadOnMain<int32_t>([] { return gSampleFrames; });
  const int32_t wholeView = State().viewLength;

  // Columns 100 to 200 selected by a drag.
  ASSERT_TRUE(Xdotool("mousemove " + At(Content(wave.left + 100, middle)) + " mousedown 1"));
  for (int h = 120; h < 200; h += 20) ASSERT_TRUE(Xdotool("mousemove " + At(Content(wave.left + h, middle))));
  ASSERT_TRUE(Xdotool("mousemove " + At(Content(wave.left + 200, middle)) + " mouseup 1"));
  ASSERT_TRUE(WaitUntil([&] { return State().selection.exists == 1 && State().selection.lengthFrames == 100 * s; }, kDeadlineMs));
  const int64_t start = 100 * s;
  const int64_t n = 100 * s;
  const std::vector<int16_t> ramp = Buffer();

  // Normalise: the selection's peak to 32,760; then Fade In from the Edit menu.
  double peak = 0;
  for (int64_t f = start; f < start + n; ++f) peak = std::max({peak, std::fabs(ramp[2 * f]), std::fabs(ramp[2 * f + 1])});
  ASSERT_GT(peak, 0);
  ASSERT_TRUE(Xdotool("mousemove " + At(PaneCentre(kNormalisePane)) + " click 1"));
  const int64_t last = start + n - 1;
  ASSERT_TRUE(WaitUntil([&] { return Buffer()[2 * last] != ramp[2 * last]; }, kDeadlineMs));
  const std::vector<int16_t> normalised = Buffer();
  for (int64_t f : {start, start + n / 2, last})
    EXPECT_NEAR(normalised[2 * f], std::trunc(32760.0 / peak * ramp[2 * f]), 1) << f;
  EXPECT_EQ(normalised[2 * (last + 1)], ramp[2 * (last + 1)]) << "after the selection";
  EditMenuItem(kDeadlineMs, "Fade In Selection");
  ASSERT_TRUE(WaitUntil([&] { return Buffer()[2 * start] == 0; }, kDeadlineMs)) << "frame 0 of a fade in is silent";
  const std::vector<int16_t> faded = Buffer();
  for (int64_t i : {int64_t{0}, n / 4, n / 2, n - 1}) {
    const double t = double(i) / double(n);
    const double gain = std::pow(10.0, t) / 10.0 - (0.1 - t / 10.0);
    EXPECT_NEAR(faded[2 * (start + i)], std::trunc(normalised[2 * (start + i)] * gain), 1) << i;
    EXPECT_NEAR(faded[2 * (start + i) + 1], std::trunc(normalised[2 * (start + i) + 1] * gain), 1) << i;
  }

  // Shift-click stores the whole view with the selection in memory 2; its button is marked.
  ASSERT_TRUE(Xdotool("mousemove " + At(PaneCentre(kFirstViewMemoryPane + 1)) + " keydown shift click 1 keyup shift"));
  ASSERT_TRUE(WaitUntil([] { return ReadOnMain<bool>([] { return ViewMemoryUsed(1); }); }, kDeadlineMs));
  ASSERT_TRUE(screen_.WaitUntilStill(kDeadlineMs));
  const ScreenPoint mark = PaneCentre(kFirstViewMemoryPane + 1);
  const uint32_t yellow = ((kSampleYellow.red >> 8) << 16) | ((kSampleYellow.green >> 8) << 8) | (kSampleYellow.blue >> 8);
  int marked = 0;
  for (int dh = -5; dh <= 5; ++dh) marked += screen_.Pixel({mark.x + dh, mark.y - 5}) == yellow ? 1 : 0;
  EXPECT_GT(marked, 5) << "the mark of a stored view";

  // Zoom to the selection, then view 2 back with a plain click.
  ASSERT_TRUE(Xdotool("mousemove " + At(PaneCentre(kZoomToSelectionPane)) + " click 1"));
  ASSERT_TRUE(WaitUntil([&] { return State().viewLength == n && State().viewStart == start; }, kDeadlineMs));
  ASSERT_TRUE(Xdotool("mousemove " + At(mark) + " click 1"));
  ASSERT_TRUE(WaitUntil([&] { return State().viewLength == wholeView && State().viewStart == 0; }, kDeadlineMs));
  const SampleEditorState back = State();
  EXPECT_EQ(back.selection.exists, 1);
  EXPECT_EQ(back.selection.startFrame, start);
  EXPECT_EQ(back.selection.lengthFrames, n);
  EXPECT_EQ(back.framesPerColumn, s);
  EXPECT_LE(back.viewLength, frames);
  EXPECT_EQ(Buffer(), faded) << "a recall leaves the buffer alone";
  ASSERT_TRUE(screen_.WaitUntilStill(kDeadlineMs));
  OnMain([] { SaveWindowImage(gWindows[kSampleEditorWindow].window, VORN_CAPTURES "/sample-processing-x11.png"); });
}

TEST_F(SampleProcessingX11, NormalisesFadesStoresAndRecallsAViewWithRealInput) {
  TempFolder folder;
  UseProgramHome(folder.path);
  EXPECT_EQ(RunProgramDrivenBy([this] { Drive(); }), 0);
}

}  // namespace
