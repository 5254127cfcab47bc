// The Controller and Envelope editors in the real program, in-process under Xvfb, driven with
// real X input from a second thread. The Controller editor: opened from the Windows menu, a
// source chosen by press and release, a short click on the source followed by a controller at
// the MIDI door, the Controllers stepped with the arrow keys, the kind switched, a waveform
// chosen, the rate dragged, Command-Z, and Command-C and Command-V onto another Controller. The
// Envelope editor: its four fields dragged, Command-Z, Command-C and Command-V. Checked in the
// records and kept as pictures.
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
#include "data/records/EnvelopeDefaults.h"
#include "data/records/Memory.h"
#include "data/setup/SetupChanged.h"
#include "data/setup/SetupSession.h"
#include "midi/queues/MidiDoors.h"
#include "platform/realtime/EngineLock.h"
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
#include "ui/setup/EnvelopeEditorPanes.h"
#include "ui/setup/SetupText.h"

namespace {

constexpr int kDeadlineMs = 20000;

ControllerRecord Controller(int32_t index) {
  return ReadOnMain<ControllerRecord>([index] { return *gControllers[index]; });
}
int32_t Edited() { return ReadOnMain<int32_t>([] { return gEditedController; }); }
EnvelopeRecord Envelope(int32_t index) {
  return ReadOnMain<EnvelopeRecord>([index] { return *gEnvelopes[index]; });
}

class ModulationEditorsX11 : public testing::Test {
 protected:
  static bool Until(const std::function<bool()>& done) { return WaitUntil(done, kDeadlineMs); }
  std::string Pane(int16_t pane, WindowNumber window = kControllerEditorWindow) const {
    const ScreenPoint p = ReadOnMain<ScreenPoint>([pane, window] {
      const Rect content = WindowContentRect(gWindows[window].window);
      const Rect r = PaneBounds(window, pane);
      return ScreenPoint{content.left + (r.left + r.right) / 2, content.top + (r.top + r.bottom) / 2};
    });
    const ScreenPoint origin = screen_.Origin();
    return At({origin.x + p.x, origin.y + p.y});
  }
  // The centre of the item of this text in the open pop-up or menu.
  static ScreenPoint Item(const char* text) { return PopUpItem(text, kDeadlineMs); }
  // A press on the pane, then the release over the item of this text in the menu it opens.
  void PressAndRelease(int16_t pane, const char* text) {
    ASSERT_TRUE(Xdotool("mousemove " + Pane(pane) + " mousedown 1"));
    const ScreenPoint item = Item(text);
    ASSERT_GE(item.x, 0) << text;
    ASSERT_TRUE(Xdotool("mousemove " + At(item) + " sleep 0.2 mouseup 1"));
    ASSERT_TRUE(Until([] { return ReadOnMain<bool>([] { return !Button(); }); }));
  }
  // Opens the window through the Windows menu's item of this text.
  void Open(const char* item, WindowNumber window) {
    const ScreenPoint windows = ReadOnMain<ScreenPoint>([] { return ItemCentre(gDesktop.menuBar, "Windows", true); });
    ASSERT_GE(windows.x, 0);
    ASSERT_TRUE(Xdotool("mousemove " + At(windows) + " click 1"));
    const ScreenPoint at = Item(item);
    ASSERT_GE(at.x, 0);
    ASSERT_TRUE(Xdotool("mousemove " + At(at) + " click 1"));
    ASSERT_TRUE(Until([window] { return ReadOnMain<bool>([window] { return gWindows[window].open != 0; }); }));
    ASSERT_TRUE(screen_.WaitUntilStill(kDeadlineMs));
  }
  // A press on the pane dragged 60 pixels up, then released.
  void DragUp(int16_t pane, WindowNumber window) {
    ASSERT_TRUE(Xdotool("mousemove " + Pane(pane, window) + " mousedown 1"));
    ASSERT_TRUE(Xdotool("sleep 0.6 mousemove_relative -- 0 -30 sleep 0.3 mousemove_relative -- 0 -30 sleep 0.3"));
    ASSERT_TRUE(Xdotool("mouseup 1"));
    ASSERT_TRUE(Until([] { return ReadOnMain<bool>([] { return !Button(); }); }));
  }
  void Save(WindowNumber window, const std::string& name) {
    const std::string captures = VORN_CAPTURES;
    std::filesystem::create_directories(captures);
    EXPECT_TRUE(ReadOnMain<bool>([&] { return SaveWindowImage(gWindows[window].window, (captures + "/" + name).c_str()); }));
  }
  void Drive();
  void DriveEnvelopeEditor();
  XScreen screen_;
};

void ModulationEditorsX11::Drive() {
  ASSERT_TRUE(screen_.Open());
  ASSERT_TRUE(screen_.WaitForWindow("Vorn X", kDeadlineMs));
  ASSERT_TRUE(Until([] { return ReadOnMain<bool>([] { return gAppReady != 0; }); }));
  ASSERT_TRUE(screen_.WaitUntilStill(kDeadlineMs));
  ASSERT_GE(ReadOnMain<int32_t>([] { return gControllerCount; }), 5) << "the five defaults";
  OnMain([] { gEditedController = 0; });

  Open("Controller Editor", kControllerEditorWindow);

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
  DragUp(kRatePane, kControllerEditorWindow);
  ASSERT_TRUE(Until([] { return Controller(0).rate > 0.5f; }));
  ASSERT_TRUE(Xdotool("key ctrl+z"));
  ASSERT_TRUE(Until([] { return Controller(0).rate == 0.5f; }));
  EXPECT_TRUE(Until([] { return ReadOnMain<std::string>([] { return GetMenuItemText(kEditMenuId, 1); }) == "Redo"; }));

  Save(kControllerEditorWindow, "controller-editor-x11.png");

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

void ModulationEditorsX11::DriveEnvelopeEditor() {
  // A second Envelope beside "On Off", shown first.
  OnMain([] {
    auto* envelope = static_cast<EnvelopeRecord*>(AllocClear(sizeof(EnvelopeRecord)));
    InitNewEnvelope(*envelope, 2);
    envelope->attack = 10;
    envelope->decay = 10;
    envelope->sustain = 10;
    envelope->release = 10;
    ComputeEnvelopeRates(*envelope);
    const EngineLockHold hold;
    gEnvelopes[gEnvelopeCount++] = envelope;
    gEditedEnvelope = 1;
  });
  Open("Envelope Editor", kEnvelopeEditorWindow);
  for (int16_t pane : {kAttackPane, kDecayPane, kSustainPane, kReleasePane}) DragUp(pane, kEnvelopeEditorWindow);
  ASSERT_TRUE(Until([] {
    const EnvelopeRecord e = Envelope(1);
    return e.attack > 10 && e.decay > 10 && e.sustain > 10 && e.release > 10;
  }));
  const int32_t attack = Envelope(1).attack;
  ASSERT_TRUE(Xdotool("key ctrl+z"));
  ASSERT_TRUE(Until([] { return Envelope(1).release == 10; })) << "the release's drag undone";
  EXPECT_EQ(Envelope(1).attack, attack);
  Save(kEnvelopeEditorWindow, "envelope-editor-x11.png");
  // "On Off" copied onto it: its settings and steps, the name kept.
  ASSERT_TRUE(Xdotool("key Left"));
  ASSERT_TRUE(Until([] { return ReadOnMain<int32_t>([] { return gEditedEnvelope; }) == 0; }));
  ASSERT_TRUE(Xdotool("key ctrl+c"));
  ASSERT_TRUE(Xdotool("key Right"));
  ASSERT_TRUE(Until([] { return ReadOnMain<int32_t>([] { return gEditedEnvelope; }) == 1; }));
  ASSERT_TRUE(Xdotool("key ctrl+v"));
  ASSERT_TRUE(Until([] { return Envelope(1).sustain == 100; }));
  const EnvelopeRecord pasted = Envelope(1);
  EXPECT_STREQ(pasted.name, "Envelope 2");
  EXPECT_EQ(pasted.attack, 0);
  EXPECT_EQ(pasted.durations[0], 1);
}

TEST_F(ModulationEditorsX11, BothEditorsEditWithRealInput) {
  TempFolder folder;
  UseProgramHome(folder.path);
  std::thread driver([this] {
    Drive();
    if (!HasFatalFailure()) DriveEnvelopeEditor();
    OnMain([] { gSetupChanged = 0; });
    ::kill(::getpid(), SIGTERM);
  });
  const int result = RunProgramHere();
  driver.join();
  EXPECT_EQ(result, 0);
}

}  // namespace
