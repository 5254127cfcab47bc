// The Midi Processor Library and editor in the real program, in-process under Xvfb, driven with
// real X input from a second thread: New in the Library, a press dragged over the rows, a
// double click opening the editor, the on box clicked, a controller chosen in the source
// submenu (opened by the pointer, walked with the keys) after a hold, a channel typed, the mode chosen and the hold time dragged, and Undo
// from the Edit menu. Checked in the record, a few pixels and kept as pictures.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>

#include <filesystem>
#include <string>

#include "app/StartUp.h"
#include "app/windows/WindowRegistry.h"
#include "data/libraries/Libraries.h"
#include "data/records/MidiProcessorRecord.h"
#include "data/setup/SetupSession.h"
#include "platform/ui/drawing/Ports.h"
#include "platform/ui/events/MouseTracking.h"
#include "platform/ui/windows/QtDesktop.h"
#include "platform/ui/windows/Windows.h"
#include "tests/app_x11/InProcessDriver.h"
#include "tests/app_x11/InProcessProgram.h"
#include "tests/app_x11/XScreen.h"
#include "tests/support/TempFolder.h"
#include "ui/libraries/ListWindow.h"
#include "ui/libraries/MidiProcessorLibrary.h"
#include "ui/midi/MidiProcessorEditorPanes.h"
#include "ui/setup/SetupText.h"

namespace {

constexpr int kDeadlineMs = 20000;

int32_t Count() { return ReadOnMain<int32_t>([] { return gMidiProcessorCount; }); }
int32_t Edited() { return ReadOnMain<int32_t>([] { return gEditedMidiProcessor; }); }
int32_t Selected() { return ReadOnMain<int32_t>([] { return gSelectedMidiProcessor; }); }
MidiProcessorRecord Record(int32_t index) {
  return ReadOnMain<MidiProcessorRecord>([index] { return *gMidiProcessors[index]; });
}
int16_t FrontWindow() { return ReadOnMain<int16_t>([] { return WindowNumberOf(FrontNonFloatingWindow()); }); }

class MidiProcessorsX11 : public testing::Test {
 protected:
  static bool Until(const std::function<bool()>& done) { return WaitUntil(done, kDeadlineMs); }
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
  ScreenPoint LibraryRow(int row) const { return InWindow(kMidiProcessorLibraryWindow, 60, 39 + 14 * row + 7); }
  static ScreenPoint Item(const char* text) { return PopUpItem(text, kDeadlineMs); }
  // The item of this text in any menu on the screen (a submenu opened beside its menu).
  static ScreenPoint ShownItem(const char* text) {
    ScreenPoint item{-1, -1};
    WaitUntil([&] {
      item = ReadOnMain<ScreenPoint>([text] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
          auto* menu = qobject_cast<QMenu*>(w);
          if (menu == nullptr || !menu->isVisible()) continue;
          const ScreenPoint at = ItemCentre(menu, text, false);
          if (at.x >= 0) return at;
        }
        return ScreenPoint{-1, -1};
      });
      return item.x >= 0;
    }, kDeadlineMs);
    return item;
  }
  void Choose(const char* menu, const char* text) {
    const ScreenPoint title = ReadOnMain<ScreenPoint>([menu] { return ItemCentre(gDesktop.menuBar, menu, true); });
    ASSERT_GE(title.x, 0) << menu;
    ASSERT_TRUE(Xdotool("mousemove " + At(title) + " click 1"));
    const ScreenPoint at = Item(text);
    ASSERT_GE(at.x, 0) << text;
    ASSERT_TRUE(Xdotool("mousemove " + At(at) + " click 1"));
  }
  void Open(const char* item, WindowNumber window) {
    Choose("Windows", item);
    ASSERT_TRUE(Until([window] { return FrontWindow() == window; }));
    ASSERT_TRUE(screen_.WaitUntilStill(kDeadlineMs));
  }
  static void WaitForRelease() {
    ASSERT_TRUE(Until([] { return ReadOnMain<bool>([] { return !Button(); }); }));
  }
  uint32_t EditorPixel(int h, int v) const { return screen_.Pixel(InWindow(kProcessorEditor, h, v)) & 0xFFFFFF; }
  void Save(WindowNumber window, const std::string& name) {
    const std::string captures = VORN_CAPTURES;
    std::filesystem::create_directories(captures);
    EXPECT_TRUE(ReadOnMain<bool>([&] { return SaveWindowImage(gWindows[window].window, (captures + "/" + name).c_str()); }));
  }
  void Drive();
  XScreen screen_;
};

void MidiProcessorsX11::Drive() {
  ASSERT_TRUE(screen_.Open());
  ASSERT_TRUE(screen_.WaitForWindow("Vorn X", kDeadlineMs));
  ASSERT_TRUE(Until([] { return ReadOnMain<bool>([] { return gAppReady != 0; }); }));
  ASSERT_TRUE(screen_.WaitUntilStill(kDeadlineMs));
  ASSERT_EQ(Count(), 2) << "the Preset Changer and the Program Changer";

  // New: a third processor, switched on, shown in the editor.
  Open("Midi Processor Library", kMidiProcessorLibraryWindow);
  ASSERT_TRUE(Xdotool("mousemove " + At(PaneCentre(kMidiProcessorLibraryWindow, kListNewPane)) + " click 1"));
  ASSERT_TRUE(Until([] { return Count() == 3 && FrontWindow() == kProcessorEditor; }));
  EXPECT_EQ(Edited(), 2);
  EXPECT_EQ(Record(2).enabled, 1);

  // A press on the first row dragged down over the others selects only the first.
  Open("Midi Processor Library", kMidiProcessorLibraryWindow);
  ASSERT_TRUE(Xdotool("mousemove " + At(LibraryRow(0)) + " mousedown 1 sleep 0.2 mousemove " + At(LibraryRow(1)) +
                      " sleep 0.2 mousemove " + At(LibraryRow(2)) + " sleep 0.2 mouseup 1"));
  WaitForRelease();
  ASSERT_TRUE(Until([] { return Selected() == 0; }));

  // A double click on the third row: the editor on it.
  ASSERT_TRUE(Xdotool("mousemove " + At(LibraryRow(2)) + " click --repeat 2 --delay 80 1"));
  ASSERT_TRUE(Until([] { return Edited() == 2 && FrontWindow() == kProcessorEditor; }));
  ASSERT_TRUE(screen_.WaitUntilStill(kDeadlineMs));
  EXPECT_EQ(EditorPixel(27, 55), 0x203870u) << "the on box is drawn pressed";

  // The on box: off, and the Library row loses its bullet.
  ASSERT_TRUE(Xdotool("mousemove " + At(PaneCentre(kProcessorEditor, kProcessorOnPane)) + " click 1"));
  ASSERT_TRUE(Until([] { return Record(2).enabled == 0; }));
  EXPECT_EQ(ReadOnMain<std::string>([] { return ListWindowRows(kMidiProcessorLibrary)[2]; }), "  MProcess 3");

  // Pane 10 held: "Controller" leads to the controller numbers, and 7 is chosen there.
  ASSERT_TRUE(Xdotool("mousemove " + At(PaneCentre(kProcessorEditor, kNoteOutputPane)) + " mousedown 1"));
  const ScreenPoint controller = Item("Controller");
  ASSERT_GE(controller.x, 0) << "the source menu opened after the hold";
  ASSERT_TRUE(Xdotool("mousemove " + At(controller) + " sleep 0.2 mousemove_relative 2 0"));
  ASSERT_GE(ShownItem("7").x, 0) << "the controller submenu opened";
  // Into the submenu with the keys: its first item is controller 0, seven steps down is 7.
  ASSERT_TRUE(Xdotool("key Right sleep 0.1 key Down Down Down Down Down Down Down sleep 0.1 key Return sleep 0.1 mouseup 1"));
  WaitForRelease();
  ASSERT_TRUE(Until([] { return Record(2).noteOutChoice == 8; }));
  EXPECT_EQ(Record(2).noteOutKind, kControlChangeKind);
  EXPECT_EQ(Record(2).noteOutData1, 7);

  // A quick click on the input channel types it in.
  ASSERT_TRUE(Xdotool("mousemove " + At(PaneCentre(kProcessorEditor, kNoteInChannelPane)) + " click 1 sleep 0.3 type 5"));
  ASSERT_TRUE(Xdotool("key Return"));
  ASSERT_TRUE(Until([] { return Record(2).noteInChannel == 4; }));

  // Activity from the mode menu, then the hold time dragged up.
  ASSERT_TRUE(Xdotool("mousemove " + At(PaneCentre(kProcessorEditor, kModePane)) + " mousedown 1"));
  const ScreenPoint activity = Item("Activity");
  ASSERT_GE(activity.x, 0);
  ASSERT_TRUE(Xdotool("mousemove " + At(activity) + " sleep 0.2 mouseup 1"));
  WaitForRelease();
  ASSERT_TRUE(Until([] { return Record(2).mode == kMidiProcessorModeActivity; }));
  ASSERT_TRUE(Xdotool("mousemove " + At(PaneCentre(kProcessorEditor, kHoldTimePane)) +
                      " mousedown 1 sleep 0.6 mousemove_relative -- 0 -30 sleep 0.3 mousemove_relative -- 0 -30 sleep 0.3"));
  ASSERT_TRUE(Xdotool("mouseup 1"));
  WaitForRelease();
  ASSERT_TRUE(Until([] { return Record(2).holdTime > 0.1f; }));

  // Undo from the Edit menu takes the drag back.
  ASSERT_TRUE(screen_.WaitUntilStill(kDeadlineMs));
  Choose("Edit", "Undo\tCtrl+Z");
  ASSERT_TRUE(Until([] { return Record(2).holdTime == 0.1f; }));
  EXPECT_EQ(Record(2).mode, kMidiProcessorModeActivity);
  EXPECT_EQ(Record(2).noteInChannel, 4);

  ASSERT_TRUE(screen_.WaitUntilStill(kDeadlineMs));
  EXPECT_NE(EditorPixel(27, 55), 0x203870u) << "the on box is drawn unchecked";
  EXPECT_EQ(EditorPixel(27, 91), 0x203870u) << "the note side is checked";
  Save(kProcessorEditor, "midi-processor-editor-x11.png");
  Save(kMidiProcessorLibraryWindow, "midi-processor-library-x11.png");
}

TEST_F(MidiProcessorsX11, LibraryAndEditorWorkWithRealInput) {
  TempFolder folder;
  UseProgramHome(folder.path);
  EXPECT_EQ(RunProgramDrivenBy([this] { Drive(); }), 0);
}

}  // namespace
