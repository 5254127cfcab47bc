// The real program in this process under Xvfb, driven with real X input: the Status window
// opened from the Windows menu, a drag on its strip choosing the Status range, a sustain
// button moving the pedal on the silent device's engine, and a note and status messages shown
// in their panes, checked on the screen's pixels and in the program's own state.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <atomic>
#include <filesystem>
#include <functional>
#include <string>

#include "app/StartUp.h"
#include "app/windows/WindowActions.h"
#include "app/windows/WindowRegistry.h"
#include "data/hooks/StatusLine.h"
#include "data/samples/SampleBufferSize.h"
#include "data/setup/PresetStore.h"
#include "data/setup/SetupChanged.h"
#include "data/setup/SetupSession.h"
#include "engine/voices/NoteOn.h"
#include "midi/queues/MidiDoors.h"
#include "platform/ui/drawing/Ports.h"
#include "platform/ui/windows/QtDesktop.h"
#include "platform/ui/windows/Windows.h"
#include "tests/app_x11/InProcessDriver.h"
#include "tests/app_x11/InProcessProgram.h"
#include "tests/app_x11/XScreen.h"
#include "tests/support/TempFolder.h"
#include "ui/sample/StatusRange.h"

namespace {

constexpr int kDeadlineMs = 20000;
constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kGreen = 0x00FF00;
constexpr uint32_t kBlue = 0x0000FF;
constexpr uint32_t kBlack = 0x000000;

class StatusWindowX11 : public testing::Test {
 protected:
  // A point of the Status window's content on the screen.
  ScreenPoint Content(int h, int v) const { return {content_.x + h, content_.y + v}; }
  // Whether a rectangle of the content holds a pixel of the colour, or for the text colours a
  // pixel mostly of it (text is drawn smoothed).
  bool AnyPixel(int left, int top, int right, int bottom, uint32_t colour) const {
    for (uint32_t p : screen_.Area(Content(left, top), right - left, bottom - top)) {
      if (p == colour) return true;
      const int r = static_cast<int>(p >> 16), g = static_cast<int>((p >> 8) & 0xFF), b = static_cast<int>(p & 0xFF);
      if (colour == kBlue && b > 0xC0 && r < 0x60 && g < 0x60) return true;
      if (colour == kRed && r > 0xC0 && g < 0x60 && b < 0x60) return true;
    }
    return false;
  }
  bool WaitForPixel(int left, int top, int right, int bottom, uint32_t colour) const {
    return WaitUntil([&] { return AnyPixel(left, top, right, bottom, colour); }, kDeadlineMs);
  }
  void Drive();

  XScreen screen_;
  ScreenPoint content_;
  std::atomic<bool> done_{false};
};

void StatusWindowX11::Drive() {
  ASSERT_TRUE(screen_.Open());
  ASSERT_TRUE(screen_.WaitForWindow("Vorn X", kDeadlineMs));
  ASSERT_TRUE(WaitUntil([] { return ReadOnMain<bool>([] { return gAppReady != 0; }); }, kDeadlineMs));
  // The first run shows the Status window; it is closed so that the menu opens it.
  OnMain([] {
    ShowWindowInFront(kStatusWindow);
    CloseFrontWindow();
  });
  ASSERT_FALSE(ReadOnMain<bool>([] { return gWindows[kStatusWindow].open != 0; }));

  const ScreenPoint windows = ReadOnMain<ScreenPoint>([] { return ItemCentre(gDesktop.menuBar, "Windows", true); });
  ASSERT_GE(windows.x, 0);
  ASSERT_TRUE(Xdotool("mousemove " + At(windows) + " click 1"));
  ScreenPoint status{-1, -1};
  ASSERT_TRUE(WaitUntil([&] {
    status = ReadOnMain<ScreenPoint>([] {
      QWidget* popup = QApplication::activePopupWidget();
      return popup != nullptr ? ItemCentre(popup, "Status", false) : ScreenPoint{-1, -1};
    });
    return status.x >= 0;
  }, kDeadlineMs));
  ASSERT_TRUE(Xdotool("mousemove " + At(status) + " click 1"));
  ASSERT_TRUE(WaitUntil([] { return ReadOnMain<bool>([] { return gWindows[kStatusWindow].open != 0; }); }, kDeadlineMs));
  const Rect content = ReadOnMain<Rect>([] { return WindowContentRect(gWindows[kStatusWindow].window); });
  const ScreenPoint origin = screen_.Origin();
  content_ = {origin.x + content.left, origin.y + content.top};
  // The layout on the screen: the view's and the strip's frames.
  ASSERT_TRUE(WaitUntil([&] { return screen_.Pixel(Content(14, 59)) == kBlack; }, kDeadlineMs));
  EXPECT_EQ(screen_.Pixel(Content(14, 41)), kBlack);
  EXPECT_EQ(screen_.Pixel(Content(598, 100)), kBlack);

  // A drag on the strip from column 100 to column 300 chooses the range.
  OnMain([] { gPresetModified = 0; });
  ASSERT_TRUE(Xdotool("mousemove " + At(Content(115, 47)) + " mousedown 1"));
  for (int h = 135; h <= 315; h += 30) ASSERT_TRUE(Xdotool("mousemove " + At(Content(h, 48))));
  ASSERT_TRUE(Xdotool("mousemove " + At(Content(315, 47)) + " mouseup 1"));
  ASSERT_TRUE(WaitUntil([] { return ReadOnMain<bool>([] { return gPresetModified.load() != 0; }); }, kDeadlineMs));
  const double perPixel = ReadOnMain<double>([] { return static_cast<double>(gSampleFrames) / 583; });
  EXPECT_EQ(ReadOnMain<int>([] { return gStatusRangeMarker[0]; }), 115);
  EXPECT_EQ(ReadOnMain<int>([] { return gStatusRangeMarker[1]; }), 315);
  EXPECT_EQ(ReadOnMain<int32_t>([] { return gStatusRangeStart; }), static_cast<int32_t>(perPixel * 100));
  EXPECT_EQ(ReadOnMain<int32_t>([] { return gStatusRangeLength; }), static_cast<int32_t>(perPixel * 200));
  EXPECT_TRUE(WaitForPixel(200, 42, 230, 52, kRed)) << "the range in red on the strip";
  EXPECT_FALSE(AnyPixel(330, 42, 340, 52, kRed));

  // The sustain button of Voice Layer 1 moves the pedal; the lamp follows.
  ASSERT_TRUE(Xdotool("mousemove " + At(Content(162, 25)) + " click 1"));
  EXPECT_TRUE(WaitUntil([] { return ReadOnMain<bool>([] { return gSustainFlags[0].load() != 0; }); }, kDeadlineMs));
  EXPECT_TRUE(WaitForPixel(160, 18, 165, 33, kGreen)) << "a green lamp";

  // A note, a large and a small message.
  OnMain([] {
    PostNote(0x90, 60, 100);
    PostStatusMessage(kStatusFileLoaded, 0, "kick.aif");
  });
  EXPECT_TRUE(WaitForPixel(15, 174, 415, 198, kBlue)) << "blue text in the large line";
  OnMain([] { PostStatusMessage(kStatusBufferCleared, 0, {}); });
  EXPECT_TRUE(WaitUntil([] {
    return ReadOnMain<bool>([] { return gStatusLevel == 0 && std::string(gStatusText) == "Sample buffer cleared..."; });
  }, kDeadlineMs)) << "the small message drawn";
  EXPECT_TRUE(WaitForPixel(432, 120, 598, 158, kBlue)) << "blue text in the small line";
  EXPECT_TRUE(WaitForPixel(15, 125, 243, 155, kRed)) << "the note in the monitor line";

  const std::string captures = VORN_CAPTURES;
  std::filesystem::create_directories(captures);
  EXPECT_TRUE(ReadOnMain<bool>([&] {
    return SaveWindowImage(gWindows[kStatusWindow].window, (captures + "/status-x11.png").c_str());
  }));
}

TEST_F(StatusWindowX11, OpensFromTheMenuAndFollowsRealInput) {
  TempFolder folder;
  UseProgramHome(folder.path);
  EXPECT_EQ(RunProgramDrivenBy([this] { Drive(); }), 0);
}

}  // namespace
