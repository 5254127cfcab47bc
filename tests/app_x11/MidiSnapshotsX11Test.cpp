// The Midi Snapshot Library and editor in the real program, in-process under Xvfb, driven with
// real X input from a second thread: the Library opened from the Windows menu, New after a
// posted note, the editor opened by double clicks on Library rows, and a line's value picked
// from the Numbers pop-up after a hold, with the pointer back where the menu opened. Checked in
// the records, a few pixels and kept as pictures.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/StartUp.h"
#include "app/windows/WindowRegistry.h"
#include "data/libraries/Libraries.h"
#include "data/records/MidiSnapshotDefaults.h"
#include "data/records/MidiSnapshotRecord.h"
#include "data/setup/SetupSession.h"
#include "midi/queues/MidiDoors.h"
#include "platform/ui/controls/Lists.h"
#include "platform/ui/drawing/Ports.h"
#include "platform/ui/events/MouseTracking.h"
#include "platform/ui/windows/QtDesktop.h"
#include "platform/ui/windows/Windows.h"
#include "tests/app_x11/InProcessDriver.h"
#include "tests/app_x11/InProcessProgram.h"
#include "tests/app_x11/XScreen.h"
#include "tests/support/TempFolder.h"
#include "ui/libraries/ListWindow.h"
#include "ui/libraries/MidiSnapshotLibrary.h"
#include "ui/midi/MidiSnapshotEventList.h"
#include "ui/setup/SetupText.h"

namespace {

constexpr int kDeadlineMs = 20000;
constexpr int kValueColumnX = 135;

int32_t Count() { return ReadOnMain<int32_t>([] { return gMidiSnapshotCount; }); }
int32_t Shown() { return ReadOnMain<int32_t>([] { return gCurrentMidiSnapshot; }); }
uint8_t Cell(int32_t snapshot, int row, int column) {
  return ReadOnMain<uint8_t>([=] { return gMidiSnapshots[snapshot]->cells[row][column]; });
}
std::string Line(int16_t line) {
  return ReadOnMain<std::string>([line] { return ListCellText(gMidiSnapshotEventList, line); });
}
int16_t FrontWindow() { return ReadOnMain<int16_t>([] { return WindowNumberOf(FrontNonFloatingWindow()); }); }

ScreenPoint RealPointer() {
  ScreenPoint p{-1, -1};
  FILE* out = popen("xdotool getmouselocation", "r");
  if (out == nullptr) return p;
  if (std::fscanf(out, "x:%d y:%d", &p.x, &p.y) != 2) p = ScreenPoint{-1, -1};
  pclose(out);
  return p;
}

class MidiSnapshotsX11 : public testing::Test {
 protected:
  static bool Until(const std::function<bool()>& done) { return WaitUntil(done, kDeadlineMs); }
  // A point of a window's content on the screen.
  ScreenPoint InWindow(WindowNumber window, int h, int v) const {
    const ScreenPoint p = ReadOnMain<ScreenPoint>([=] {
      const Rect content = WindowContentRect(gWindows[window].window);
      return ScreenPoint{content.left + h, content.top + v};
    });
    const ScreenPoint origin = screen_.Origin();
    return {origin.x + p.x, origin.y + p.y};
  }
  ScreenPoint PaneCentre(WindowNumber window, int16_t pane) const {
    const Rect r = ReadOnMain<Rect>([=] { return PaneBounds(window, pane); });
    return InWindow(window, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }
  // The middle of a Library row (the list at its top).
  ScreenPoint LibraryRow(int row) const { return InWindow(kMidiSnapshotLibraryWindow, 60, 39 + 14 * row + 7); }
  static ScreenPoint Item(const char* text) { return PopUpItem(text, kDeadlineMs); }
  void Open(const char* item, WindowNumber window) {
    const ScreenPoint windows = ReadOnMain<ScreenPoint>([] { return ItemCentre(gDesktop.menuBar, "Windows", true); });
    ASSERT_GE(windows.x, 0);
    ASSERT_TRUE(Xdotool("mousemove " + At(windows) + " click 1"));
    const ScreenPoint at = Item(item);
    ASSERT_GE(at.x, 0);
    ASSERT_TRUE(Xdotool("mousemove " + At(at) + " click 1"));
    ASSERT_TRUE(Until([window] { return FrontWindow() == window; }));
    ASSERT_TRUE(screen_.WaitUntilStill(kDeadlineMs));
  }
  // The Library in front, then a double click on its row: the editor shows that snapshot.
  void DoubleClickRow(int row) {
    Open("Midi Snapshot Library", kMidiSnapshotLibraryWindow);
    ASSERT_TRUE(Xdotool("mousemove " + At(LibraryRow(row)) + " click --repeat 2 --delay 80 1"));
    ASSERT_TRUE(Until([row] { return Shown() == row && FrontWindow() == kMidiSnapshotEditorWindow; }));
    ASSERT_TRUE(screen_.WaitUntilStill(kDeadlineMs));
  }
  void Save(WindowNumber window, const std::string& name) {
    const std::string captures = VORN_CAPTURES;
    std::filesystem::create_directories(captures);
    EXPECT_TRUE(ReadOnMain<bool>([&] { return SaveWindowImage(gWindows[window].window, (captures + "/" + name).c_str()); }));
  }
  void Drive();
  XScreen screen_;
};

void MidiSnapshotsX11::Drive() {
  ASSERT_TRUE(screen_.Open());
  ASSERT_TRUE(screen_.WaitForWindow("Vorn X", kDeadlineMs));
  ASSERT_TRUE(Until([] { return ReadOnMain<bool>([] { return gAppReady != 0; }); }));
  ASSERT_TRUE(screen_.WaitUntilStill(kDeadlineMs));
  ASSERT_EQ(Count(), 1) << "the Empty Snapshot of start-up";

  // New after a note arrived: the snapshot holds it, and the editor comes up showing it.
  Open("Midi Snapshot Library", kMidiSnapshotLibraryWindow);
  OnMain([] { PostNote(0x90, 60, 100); });
  ASSERT_TRUE(Xdotool("mousemove " + At(PaneCentre(kMidiSnapshotLibraryWindow, kListNewPane)) + " click 1"));
  ASSERT_TRUE(Until([] { return Count() == 2 && FrontWindow() == kMidiSnapshotEditorWindow; }));
  EXPECT_EQ(Cell(1, 16, 60), 100);
  EXPECT_EQ(Shown(), 1);

  // Double clicks in the Library switch the editor between the two.
  DoubleClickRow(0);
  EXPECT_EQ(ReadOnMain<int32_t>([] { return gMidiSnapshotEventCount; }), 0);
  DoubleClickRow(1);
  ASSERT_EQ(Line(0), " 1  NON   60  100");

  // Held on the line's value: the Numbers pop-up, and 101 picked in it.
  const ScreenPoint press = InWindow(kMidiSnapshotEditorWindow, kValueColumnX, kSnapshotListTop + 7);
  ASSERT_TRUE(Xdotool("mousemove " + At(press) + " mousedown 1"));
  const ScreenPoint item = Item("101");
  ASSERT_GE(item.x, 0) << "the pop-up opened after the hold";
  ASSERT_TRUE(Xdotool("mousemove " + At(item) + " sleep 0.2 mouseup 1"));
  ASSERT_TRUE(Until([] { return Cell(1, 16, 60) == 101; }));
  EXPECT_EQ(Line(0), " 1  NON   60  101");
  const ScreenPoint back = RealPointer();
  EXPECT_EQ(back.x, press.x) << "the pointer is back where the menu opened";
  EXPECT_EQ(back.y, press.y);

  // The edited line is drawn selected (inverted); the line under it is not.
  ASSERT_TRUE(screen_.WaitUntilStill(kDeadlineMs));
  const uint32_t selected = screen_.Pixel(InWindow(kMidiSnapshotEditorWindow, 22, kSnapshotListTop + 2));
  const uint32_t below = screen_.Pixel(InWindow(kMidiSnapshotEditorWindow, 22, kSnapshotListTop + 14 + 7));
  EXPECT_EQ(selected & 0xFFFFFF, 0x000000u);
  EXPECT_EQ(below & 0xFFFFFF, 0xFFFFFFu);
  Save(kMidiSnapshotEditorWindow, "midi-snapshot-editor-x11.png");
  Save(kMidiSnapshotLibraryWindow, "midi-snapshot-library-x11.png");
}

TEST_F(MidiSnapshotsX11, LibraryAndEditorWorkWithRealInput) {
  TempFolder folder;
  UseProgramHome(folder.path);
  EXPECT_EQ(RunProgramDrivenBy([this] { Drive(); }), 0);
}

}  // namespace
