// Meta Control in the real program, in-process under Xvfb, driven with real X input from a
// second thread: the window opened from the Windows menu, a corner button recalling its
// snapshot, a drag across the pad blending the corners with the marker following, and a
// snapshot chosen from a corner's menu. Checked in the sent and received MIDI state, the MIDI
// monitor, a few pixels and kept as a picture.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstring>
#include <filesystem>
#include <string>

#include "app/StartUp.h"
#include "app/windows/WindowRegistry.h"
#include "data/libraries/Libraries.h"
#include "data/libraries/MetaControlState.h"
#include "data/records/MidiSnapshotRecord.h"
#include "data/setup/SetupSession.h"
#include "midi/queues/MidiMonitor.h"
#include "midi/queues/MidiState.h"
#include "platform/ui/drawing/Ports.h"
#include "platform/ui/windows/QtDesktop.h"
#include "platform/ui/windows/Windows.h"
#include "tests/app_x11/InProcessDriver.h"
#include "tests/app_x11/InProcessProgram.h"
#include "tests/app_x11/XScreen.h"
#include "tests/support/TempFolder.h"
#include "ui/libraries/MidiSnapshotLibrary.h"
#include "ui/midi/MetaControlPad.h"
#include "ui/midi/MetaControlPanes.h"
#include "ui/midi/SnapSetCorners.h"
#include "ui/setup/SetupText.h"

namespace {

constexpr int kDeadlineMs = 20000;
constexpr int kVolumeRow = 48;  // controllers of channel 1
constexpr int kVolume = 7;

uint8_t SentVolume() { return ReadOnMain<uint8_t>([] { return gMetaControlSentState[kVolumeRow][kVolume]; }); }
uint8_t LiveVolume() { return ReadOnMain<uint8_t>([] { return MidiStateValue(0xB0, kVolume); }); }
int16_t FrontWindow() { return ReadOnMain<int16_t>([] { return WindowNumberOf(FrontNonFloatingWindow()); }); }

class MetaControlX11 : public testing::Test {
 protected:
  static bool Until(const std::function<bool()>& done) { return WaitUntil(done, kDeadlineMs); }
  // A point of Meta Control's content on the screen.
  ScreenPoint InWindow(int h, int v) const {
    const ScreenPoint p = ReadOnMain<ScreenPoint>([=] {
      const Rect content = WindowContentRect(gWindows[kMetaControlWindow].window);
      return ScreenPoint{content.left + h, content.top + v};
    });
    const ScreenPoint origin = screen_.Origin();
    return {origin.x + p.x, origin.y + p.y};
  }
  static Rect Bounds(int16_t pane) { return ReadOnMain<Rect>([pane] { return PaneBounds(kMetaControlWindow, pane); }); }
  ScreenPoint PaneCentre(int16_t pane) const {
    const Rect r = Bounds(pane);
    return InWindow((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }
  static ScreenPoint Item(const char* text) { return PopUpItem(text, kDeadlineMs); }
  void OpenMetaControl() {
    const ScreenPoint windows = ReadOnMain<ScreenPoint>([] { return ItemCentre(gDesktop.menuBar, "Windows", true); });
    ASSERT_GE(windows.x, 0);
    ASSERT_TRUE(Xdotool("mousemove " + At(windows) + " click 1"));
    const ScreenPoint at = Item("Meta Control");
    ASSERT_GE(at.x, 0);
    ASSERT_TRUE(Xdotool("mousemove " + At(at) + " click 1"));
    ASSERT_TRUE(Until([] { return FrontWindow() == kMetaControlWindow; }));
    ASSERT_TRUE(screen_.WaitUntilStill(kDeadlineMs));
  }
  void Drive();
  XScreen screen_;
};

void MetaControlX11::Drive() {
  ASSERT_TRUE(screen_.Open());
  ASSERT_TRUE(screen_.WaitForWindow("Vorn X", kDeadlineMs));
  ASSERT_TRUE(Until([] { return ReadOnMain<bool>([] { return gAppReady != 0; }); }));
  ASSERT_TRUE(screen_.WaitUntilStill(kDeadlineMs));

  // Snapshots 1 and 2 on corners A and B: volume 100 and 20.
  OnMain([] {
    for (uint8_t volume : {100, 20}) {
      const int32_t index = MidiSnapshotLibraryNew();
      std::memset(gMidiSnapshots[index]->cells, 0, sizeof gMidiSnapshots[index]->cells);
      gMidiSnapshots[index]->cells[kVolumeRow][kVolume] = volume;
      AssignSnapshotToCorner(index - 1, index);
    }
  });
  OpenMetaControl();

  // Corner A's button: its volume goes out, and the button is lit.
  ASSERT_TRUE(Xdotool("mousemove " + At(PaneCentre(kFirstRecallPane)) + " click 1"));
  ASSERT_TRUE(Until([] { return SentVolume() == 100; }));
  EXPECT_EQ(LiveVolume(), 100);
  const MidiEvent recalled = ReadOnMain<MidiEvent>([] { return NewestMidiMonitorEntry(); });
  EXPECT_EQ(recalled.status, 0xB0);
  EXPECT_EQ(recalled.data1, kVolume);
  EXPECT_EQ(recalled.data2, 100);
  ASSERT_TRUE(screen_.WaitUntilStill(kDeadlineMs));
  const Rect a = Bounds(kFirstRecallPane);
  EXPECT_EQ(screen_.Pixel(InWindow(a.left + 3, a.top + 3)) & 0xFFFFFF, 0x000000u) << "corner A lit";

  // A drag from the pad's middle towards corner B: the volume follows, the marker too.
  const Rect pad = Bounds(kMetaPadPane);
  const int midH = (pad.left + pad.right) / 2;
  const int midV = (pad.top + pad.bottom) / 2;
  const int endH = pad.right - 40;
  const int endV = pad.top + 40;
  ASSERT_TRUE(Xdotool("mousemove " + At(InWindow(midH, midV)) + " mousedown 1 sleep 0.1 mousemove " +
                      At(InWindow((midH + endH) / 2, (midV + endV) / 2)) + " sleep 0.1 mousemove " +
                      At(InWindow(endH, endV)) + " sleep 0.1 mouseup 1"));
  ASSERT_TRUE(Until([=] {
    return ReadOnMain<bool>([=] { return gPadMarker.centre.h == endH && gPadMarker.centre.v == endV; });
  }));
  const uint8_t blended = SentVolume();
  EXPECT_LT(blended, 100);
  EXPECT_GT(blended, 20) << "corner A still weighs in";
  EXPECT_EQ(LiveVolume(), blended) << "the blend went out through the doors";
  ASSERT_TRUE(screen_.WaitUntilStill(kDeadlineMs));
  EXPECT_EQ(screen_.Pixel(InWindow(endH, endV)) & 0xFFFFFF, 0x000000u) << "the marker where the drag ended";
  EXPECT_EQ(screen_.Pixel(InWindow(midH, midV)) & 0xFFFFFF, 0xFFFFFFu) << "and no longer where it began";

  // Corner D's menu: snapshot 2 chosen there.
  ASSERT_TRUE(Xdotool("mousemove " + At(PaneCentre(kFirstCornerNamePane + 3)) + " mousedown 1"));
  const ScreenPoint item = Item("Control Snap 3");
  ASSERT_GE(item.x, 0) << "the corner's menu opened";
  ASSERT_TRUE(Xdotool("mousemove " + At(item) + " sleep 0.2 mouseup 1"));
  ASSERT_TRUE(Until([] { return ReadOnMain<int32_t>([] { return gSnapSets[0].corners[3].snapshotIndex; }) == 2; }));
  EXPECT_TRUE(ReadOnMain<bool>([] { return gSnapSets[0].corners[3].snapshot == gMidiSnapshots[2]; }));
  ASSERT_TRUE(screen_.WaitUntilStill(kDeadlineMs));

  const std::string captures = VORN_CAPTURES;
  std::filesystem::create_directories(captures);
  EXPECT_TRUE(ReadOnMain<bool>(
      [&] { return SaveWindowImage(gWindows[kMetaControlWindow].window, (captures + "/meta-control-x11.png").c_str()); }));
}

TEST_F(MetaControlX11, RecallDragAndCornerMenuWithRealInput) {
  TempFolder folder;
  UseProgramHome(folder.path);
  EXPECT_EQ(RunProgramDrivenBy([this] { Drive(); }), 0);
}

}  // namespace
