// The Controller editor in the real program, in-process under Xvfb, driven with real X input
// from a second thread: opened from the Windows menu, a source chosen by press and release, a
// short click on the source followed by a controller at the MIDI door, the Controllers stepped
// with the arrow keys, the kind switched, a waveform chosen, the rate dragged, Command-Z, and
// Command-C and Command-V onto another Controller; checked in the records and kept as a picture.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <thread>

#include "app/StartUp.h"
#include "app/menus/MenuBar.h"
#include "app/windows/WindowRegistry.h"
#include "data/libraries/EditorSelection.h"
#include "data/libraries/Libraries.h"
#include "data/records/ControllerRecord.h"
#include "data/setup/SetupChanged.h"
#include "data/setup/SetupSession.h"
#include "midi/queues/MidiDoors.h"
#include "platform/ui/controls/Menus.h"
#include "platform/ui/drawing/Ports.h"
#include "platform/ui/events/MouseTracking.h"
#include "platform/ui/windows/QtDesktop.h"
#include "platform/ui/windows/Windows.h"
#include "tests/app_x11/InProcessDriver.h"
#include "tests/app_x11/InProcessProgram.h"
#include "tests/app_x11/XScreen.h"
#include "tests/support/TempFolder.h"
#include "ui/setup/ControllerEditorPanes.h"
#include "ui/setup/SetupText.h"

namespace {

constexpr int kDeadlineMs = 20000;

ControllerRecord Controller(int32_t index) {
  return ReadOnMain<ControllerRecord>([index] { return *gControllers[index]; });
}
int32_t Edited() { return ReadOnMain<int32_t>([] { return gEditedController; }); }

class ControllerEditorX11 : public testing::Test {
 protected:
  static bool Until(const std::function<bool()>& done) { return WaitUntil(done, kDeadlineMs); }
  std::string Pane(int16_t pane) const {
    const ScreenPoint p = ReadOnMain<ScreenPoint>([pane] {
      const Rect content = WindowContentRect(gWindows[kControllerEditorWindow].window);
      const Rect r = PaneBounds(kControllerEditorWindow, pane);
      return ScreenPoint{content.left + (r.left + r.right) / 2, content.top + (r.top + r.bottom) / 2};
    });
    const ScreenPoint origin = screen_.Origin();
    return At({origin.x + p.x, origin.y + p.y});
  }
  // The centre of the item of this text in the open pop-up or menu.
  static ScreenPoint Item(const char* text) {
    ScreenPoint item{-1, -1};
    WaitUntil([&] {
      item = ReadOnMain<ScreenPoint>([text] {
        QWidget* popup = QApplication::activePopupWidget();
        return popup != nullptr ? ItemCentre(popup, text, false) : ScreenPoint{-1, -1};
      });
      return item.x >= 0;
    }, kDeadlineMs);
    return item;
  }
  // A press on the pane, then the release over the item of this text in the menu it opens.
  void PressAndRelease(int16_t pane, const char* text) {
    ASSERT_TRUE(Xdotool("mousemove " + Pane(pane) + " mousedown 1"));
    const ScreenPoint item = Item(text);
    ASSERT_GE(item.x, 0) << text;
    ASSERT_TRUE(Xdotool("mousemove " + At(item) + " sleep 0.2 mouseup 1"));
    ASSERT_TRUE(Until([] { return ReadOnMain<bool>([] { return !Button(); }); }));
  }
  void Drive();
  XScreen screen_;
};

void ControllerEditorX11::Drive() {
  ASSERT_TRUE(screen_.Open());
  ASSERT_TRUE(screen_.WaitForWindow("Vorn X", kDeadlineMs));
  ASSERT_TRUE(Until([] { return ReadOnMain<bool>([] { return gAppReady != 0; }); }));
  ASSERT_TRUE(screen_.WaitUntilStill(kDeadlineMs));
  ASSERT_GE(ReadOnMain<int32_t>([] { return gControllerCount; }), 5) << "the five defaults";
  OnMain([] { gEditedController = 0; });

  // Opened from the Windows menu.
  const ScreenPoint windows = ReadOnMain<ScreenPoint>([] { return ItemCentre(gDesktop.menuBar, "Windows", true); });
  ASSERT_GE(windows.x, 0);
  ASSERT_TRUE(Xdotool("mousemove " + At(windows) + " click 1"));
  const ScreenPoint item = Item("Controller Editor");
  ASSERT_GE(item.x, 0);
  ASSERT_TRUE(Xdotool("mousemove " + At(item) + " click 1"));
  ASSERT_TRUE(Until([] { return ReadOnMain<bool>([] { return gWindows[kControllerEditorWindow].open != 0; }); }));
  ASSERT_TRUE(screen_.WaitUntilStill(kDeadlineMs));

  // Mod. Wheel's source: Pitch Bend from the held menu, then a short click and controller 7 learned.
  PressAndRelease(kControllerSourcePane, "Pitch Bend");
  ASSERT_TRUE(Until([] { return Controller(0).source == 131; }));
  ASSERT_TRUE(Xdotool("mousemove " + Pane(kControllerSourcePane) + " click 1"));
  ASSERT_TRUE(Xdotool("sleep 0.5"));
  OnMain([] { PostChannelMessage(0xB0, 7, 64); });
  ASSERT_TRUE(Until([] { return Controller(0).source == 8; }));

  // The arrow keys step to A.Touch and back.
  ASSERT_TRUE(Xdotool("key Right"));
  ASSERT_TRUE(Until([] { return Edited() == 1; }));
  ASSERT_TRUE(Xdotool("key Left"));
  ASSERT_TRUE(Until([] { return Edited() == 0; }));

  // A modulator now, stepping through Saw.
  ASSERT_TRUE(Xdotool("mousemove " + Pane(kModulatorKindPane) + " click 1"));
  ASSERT_TRUE(Until([] { return Controller(0).kind == kControllerModulator; }));
  ASSERT_TRUE(screen_.WaitUntilStill(kDeadlineMs));
  PressAndRelease(kWaveformPane, "Saw");
  ASSERT_TRUE(Until([] { return Controller(0).waveform == kWaveformSaw; }));

  // The rate dragged upwards, then Command-Z takes it back.
  ASSERT_TRUE(screen_.WaitUntilStill(kDeadlineMs));
  ASSERT_TRUE(Xdotool("mousemove " + Pane(kRatePane) + " mousedown 1"));
  ASSERT_TRUE(Xdotool("sleep 0.6 mousemove_relative -- 0 -30 sleep 0.3 mousemove_relative -- 0 -30 sleep 0.3"));
  ASSERT_TRUE(Xdotool("mouseup 1"));
  ASSERT_TRUE(Until([] { return Controller(0).rate > 0.5f; }));
  ASSERT_TRUE(Until([] { return ReadOnMain<bool>([] { return !Button(); }); }));
  ASSERT_TRUE(Xdotool("key ctrl+z"));
  ASSERT_TRUE(Until([] { return Controller(0).rate == 0.5f; }));
  EXPECT_TRUE(Until([] { return ReadOnMain<std::string>([] { return GetMenuItemText(kEditMenuId, 1); }) == "Redo"; }));

  const std::string captures = VORN_CAPTURES;
  std::filesystem::create_directories(captures);
  EXPECT_TRUE(ReadOnMain<bool>([&] {
    return SaveWindowImage(gWindows[kControllerEditorWindow].window, (captures + "/controller-editor-x11.png").c_str());
  }));

  // Copied onto A.Touch: Saw and the rate come along; its name, kind and source stay.
  ASSERT_TRUE(Xdotool("key ctrl+c"));
  ASSERT_TRUE(Xdotool("key Right"));
  ASSERT_TRUE(Until([] { return Edited() == 1; }));
  ASSERT_TRUE(Xdotool("key ctrl+v"));
  ASSERT_TRUE(Until([] { return Controller(1).waveform == kWaveformSaw; }));
  const ControllerRecord pasted = Controller(1);
  EXPECT_STREQ(pasted.name, "A.Touch");
  EXPECT_EQ(pasted.kind, kControllerMidiSource);
  EXPECT_EQ(pasted.source, 130);
  EXPECT_EQ(pasted.rate, 0.5f);
}

TEST_F(ControllerEditorX11, EditsWithRealInput) {
  TempFolder folder;
  UseProgramHome(folder.path);
  std::thread driver([this] {
    Drive();
    OnMain([] { gSetupChanged = 0; });
    ::kill(::getpid(), SIGTERM);
  });
  const int result = RunProgramHere();
  driver.join();
  EXPECT_EQ(result, 0);
}

}  // namespace
