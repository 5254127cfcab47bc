// The real program in this process under Xvfb, driven with real X input: in the Sample Editor
// a drag across the waveform selects, a Shift-click moves the selection's end, a click places
// the cursor and the Return key takes it to the view's start; checked in the selection, the
// audition zone, a few pixels in the selection colour and a picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/StartUp.h"
#include "app/windows/WindowActions.h"
#include "app/windows/WindowRegistry.h"
#include "data/samples/SampleBufferSize.h"
#include "data/samples/SampleEditorState.h"
#include "data/setup/SetupSession.h"
#include "engine/memory/AudioMemory.h"
#include "platform/realtime/EngineLock.h"
#include "platform/ui/drawing/Ports.h"
#include "platform/ui/windows/Desktop.h"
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

class SampleSelectionX11 : public testing::Test {
 protected:
  ScreenPoint Content(int h, int v) const { return {content_.x + h, content_.y + v}; }
  static SampleEditorState State() {
    return ReadOnMain<SampleEditorState>([] { return gSampleEditorState; });
  }
  void Drive();

  XScreen screen_;
  ScreenPoint content_;
};

void SampleSelectionX11::Drive() {
  // A ramp in the buffer, the window opened from the Windows menu.
  ShowSampleEditorOnARamp(screen_, kDeadlineMs, content_);
  if (HasFatalFailure()) return;
  const Rect wave = ReadOnMain<Rect>([] { return SampleEditorPaneRect(kWaveformPane); });
  const int middle = (wave.top + wave.bottom) / 2;
  const int32_t s = State().framesPerColumn;

  // Dragged from column 100 to column 200.
  ASSERT_TRUE(Xdotool("mousemove " + At(Content(wave.left + 100, middle)) + " mousedown 1"));
  for (int h = 125; h <= 200; h += 25) ASSERT_TRUE(Xdotool("mousemove " + At(Content(wave.left + h, middle))));
  ASSERT_TRUE(Xdotool("mouseup 1"));
  ASSERT_TRUE(WaitUntil([&] { return State().selection.exists == 1 && State().selection.lengthFrames == 100 * s; }, kDeadlineMs))
      << State().selection.lengthFrames;
  SampleEditorState selected = State();
  EXPECT_EQ(selected.selection.startFrame, 100 * s);
  EXPECT_EQ(selected.zone.play.start, 100 * s) << "the audition follows";
  EXPECT_EQ(selected.zone.play.length, 100 * s);
  EXPECT_GT(SelectedPixelsInColumn(screen_, content_, wave, 150, kDeadlineMs), 0) << "the selected columns in the selection colour";
  OnMain([] { SaveWindowImage(gWindows[kSampleEditorWindow].window, VORN_CAPTURES "/sample-selection-x11.png"); });

  // Shift-clicked right of the middle: the end moves there.
  ASSERT_TRUE(Xdotool("mousemove " + At(Content(wave.left + 300, middle)) + " keydown shift click 1 keyup shift"));
  ASSERT_TRUE(WaitUntil([&] { return State().selection.lengthFrames == 200 * s; }, kDeadlineMs)) << State().selection.lengthFrames;
  EXPECT_EQ(State().selection.startFrame, 100 * s);

  // A click places the cursor and clears the selection; Return takes the cursor to the view's start.
  ASSERT_TRUE(Xdotool("mousemove " + At(Content(wave.left + 250, middle)) + " click 1"));
  ASSERT_TRUE(WaitUntil([&] { return State().selection.exists == 0 && State().cursor == 250 * s; }, kDeadlineMs)) << State().cursor;
  ASSERT_TRUE(Xdotool("key Return"));
  ASSERT_TRUE(WaitUntil([&] { return State().cursor == State().drawnViewStart && State().cursorColumn == 0; }, kDeadlineMs));
}

TEST_F(SampleSelectionX11, SelectsShiftClicksAndPlacesTheCursorWithRealInput) {
  TempFolder folder;
  UseProgramHome(folder.path);
  EXPECT_EQ(RunProgramDrivenBy([this] { Drive(); }), 0);
}

}  // namespace
