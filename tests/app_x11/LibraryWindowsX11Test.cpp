// The Controller, Parameter and Envelope Libraries in the real program, in-process under Xvfb,
// driven with real X input from a second thread: opened from the Windows menu, New clicked, a
// Controller row dragged onto a Setup controller pane, a Parameter row onto a slot pane (a
// bulleted one stays in its list; one dropped while a note sounds is refused, and a plain click
// after the note assigns nothing), an Envelope row onto the Zone editor's amplitude
// envelope pane, Cut from the Edit menu and a double click that brings the editor to the front.
// Checked in the records, the rows and a picture of each window.
#include <gtest/gtest.h>

#include <QImage>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "app/StartUp.h"
#include "app/alerts/Alerts.h"
#include "app/windows/Panes.h"
#include "app/windows/WindowActions.h"
#include "app/windows/WindowRegistry.h"
#include "data/libraries/EditorSelection.h"
#include "data/libraries/Libraries.h"
#include "data/records/ControllerRecord.h"
#include "data/records/PresetRecord.h"
#include "data/records/ZoneRecord.h"
#include "data/setup/SetupChanged.h"
#include "data/setup/SetupSession.h"
#include "midi/queues/MidiDoors.h"
#include "platform/realtime/EngineLock.h"
#include "platform/ui/drawing/Ports.h"
#include "platform/ui/windows/QtDesktop.h"
#include "platform/ui/windows/Windows.h"
#include "tests/app_x11/InProcessDriver.h"
#include "tests/app_x11/InProcessProgram.h"
#include "tests/app_x11/ListWindowsOnScreen.h"
#include "tests/app_x11/XScreen.h"
#include "tests/support/TempFolder.h"
#include "ui/libraries/ControllerLibrary.h"
#include "ui/libraries/EnvelopeLibrary.h"
#include "ui/libraries/ParameterLibrary.h"
#include "platform/ui/events/MouseTracking.h"
#include "ui/setup/ControllerRouting.h"
#include "ui/setup/ParameterSlots.h"
#include "ui/setup/ParameterTable.h"
#include "ui/setup/SetupText.h"
#include "ui/setup/SetupWindowState.h"

namespace {

constexpr int16_t kAmplitudeEnvelopePane = 37;

int32_t ControllerCount() { return ReadOnMain<int32_t>([] { return gControllerCount; }); }

class LibraryWindowsX11 : public ListWindowsOnScreen {
 protected:
  std::string ParameterRow(int16_t row) const {
    const Rect r = ReadOnMain<Rect>([row] { return ListCellRect(ParameterLibraryList(), row); });
    return Point(kParameterLibraryWindow, r.left + 30, (r.top + r.bottom) / 2);
  }
  static std::vector<std::string> ParameterRows() {
    return ReadOnMain<std::vector<std::string>>([] { return ParameterLibraryRows(); });
  }
  void DriveControllers();
  void DriveParameters();
  void DriveEnvelopes();
};

void LibraryWindowsX11::DriveControllers() {
  ASSERT_TRUE(screen_.Open());
  ASSERT_TRUE(screen_.WaitForWindow("Vorn X", kDeadlineMs));
  ASSERT_TRUE(Until([] { return ReadOnMain<bool>([] { return gAppReady != 0; }); }));
  ASSERT_TRUE(screen_.WaitUntilStill(kDeadlineMs));
  ASSERT_EQ(Rows(kControllerLibrary).size(), 5u) << "the five defaults";
  EXPECT_EQ(Rows(kControllerLibrary)[0], "  Mod. Wheel");
  // Slot 1 of the shown layer holds Output level, so that its controller pane takes a drop.
  OnMain([] {
    {
      const EngineLockHold hold;
      gCurrentPreset.slotParameter[0][0] = 1 << 4;
    }
    RebuildParameterSlots();
    InvalWindow(gWindows[kSetupWindow].window);
  });
  const int16_t right = ReadOnMain<int16_t>([] { return gScreenLimits.right; });
  Open("Controller Library", kControllerLibraryWindow, static_cast<int16_t>(right - 220), 60);

  // New: "Control 6", selected, and the Controller editor in front.
  ASSERT_TRUE(Xdotool("mousemove " + Pane(kControllerLibraryWindow, kListNewPane) + " click 1"));
  ASSERT_TRUE(Until([] { return ControllerCount() == 6; }));
  EXPECT_TRUE(Until([] { return ReadOnMain<bool>([] { return gWindows[kControllerEditorWindow].zRank == 0; }); }));
  OnMain([right] { MoveWindow(gWindows[kControllerEditorWindow].window, static_cast<int16_t>(right - 420), 500); });
  ASSERT_TRUE(screen_.WaitUntilStill(kDeadlineMs));
  EXPECT_EQ(Rows(kControllerLibrary)[5], "  Control 6");

  // Control 6 dragged onto slot 1's controller pane: it drives Output level and gets its bullet.
  // The Setup window above the windows start-up left over it, the library above that.
  OnMain([] {
    ShowWindowInFront(kSetupWindow);
    ShowWindowInFront(kControllerLibraryWindow);
  });
  ASSERT_TRUE(screen_.WaitUntilStill(kDeadlineMs));
  Drag(Row(kControllerLibrary, 5), Pane(kSetupWindow, kFirstControllerPane));
  ASSERT_TRUE(Until([] { return ReadOnMain<int>([] { return gCurrentPreset.parameterController[0][4]; }) == 6; }));
  EXPECT_EQ(ReadOnMain<int32_t>([] { return PaneOf(kSetupWindow, kFirstControllerPane)->value; }), 6);
  EXPECT_EQ(Rows(kControllerLibrary)[5], "\xa5 Control 6");

  // Cut from the Edit menu on the unused Velocity: Control 6 moves up with its bullet.
  ASSERT_TRUE(Xdotool("mousemove " + Row(kControllerLibrary, 4) + " click 1"));
  ASSERT_TRUE(Until([] { return ReadOnMain<int32_t>([] { return gSelectedController; }) == 4; }));
  Choose("Edit", "Cut\tCtrl+X");
  ASSERT_TRUE(Until([] { return ControllerCount() == 5; }));
  ASSERT_TRUE(screen_.WaitUntilStill(kDeadlineMs));
  EXPECT_EQ(Rows(kControllerLibrary)[4], "\xa5 Control 6");
  EXPECT_EQ(ReadOnMain<int>([] { return gCurrentPreset.parameterController[0][4]; }), 5) << "the map followed";
  EXPECT_EQ(ReadOnMain<int32_t>([] { return gSelectedController; }), 3);
  Save(kControllerLibraryWindow, "controller-library-x11.png", kControllerLibrary.state->list);

  // A double click on A.Touch shows it in the Controller editor, in front.
  ASSERT_TRUE(Xdotool("mousemove " + Row(kControllerLibrary, 1) + " click --repeat 2 --delay 120 1"));
  ASSERT_TRUE(Until([] { return ReadOnMain<int32_t>([] { return gEditedController; }) == 1; }));
  EXPECT_TRUE(Until([] { return ReadOnMain<bool>([] { return gWindows[kControllerEditorWindow].zRank == 0; }); }));
}

void LibraryWindowsX11::DriveParameters() {
  const int16_t right = ReadOnMain<int16_t>([] { return gScreenLimits.right; });
  Open("Parameter Library", kParameterLibraryWindow, static_cast<int16_t>(right - 220), 60);
  OnMain([] {
    ShowWindowInFront(kSetupWindow);
    ShowWindowInFront(kParameterLibraryWindow);
  });
  ASSERT_TRUE(screen_.WaitUntilStill(kDeadlineMs));
  const auto row = [](int32_t bit) { return ReadOnMain<int32_t>([bit] { return gParameterRow[bit]; }); };
  EXPECT_EQ(ParameterRows()[static_cast<size_t>(row(4))], "\xa5 Output level") << "slot 1 holds it";
  // Panning (bit 5) dragged onto slot 2: the slot holds it and its row gets the bullet.
  Drag(ParameterRow(static_cast<int16_t>(row(5))), Pane(kSetupWindow, kFirstSlotPane + 1));
  ASSERT_TRUE(Until([] { return ReadOnMain<int32_t>([] { return gCurrentPreset.slotParameter[0][1]; }) == 1 << 5; }));
  EXPECT_EQ(ParameterRows()[static_cast<size_t>(row(5))], "\xa5 Panning");
  // The bulleted Output level row does not leave its list: slot 3 stays empty.
  Drag(ParameterRow(static_cast<int16_t>(row(4))), Pane(kSetupWindow, kFirstSlotPane + 2));
  EXPECT_EQ(ReadOnMain<int32_t>([] { return gCurrentPreset.slotParameter[0][2]; }), 0);
  EXPECT_EQ(ReadOnMain<int32_t>([] { return gCurrentPreset.slotParameter[0][0]; }), 1 << 4);
  EXPECT_EQ(ReadOnMain<int>([] { return gCurrentPreset.parameterController[0][4]; }), 5) << "its Controller stays";
  // Key 60 of layer 1 plays zone 1; while its note sounds, Fuzz dropped on slot 3 is refused
  // with alert 80, and a plain click after the note ended assigns nothing either.
  OnMain([] {
    const EngineLockHold hold;
    PresetRecord* preset = gEditedPreset.load();
    preset->layerChannel[0] = 0;
    preset->keyZone[0][60] = 1;
    preset->keyZonePointer[0][60] = gZones[0];
  });
  OnMain([] { PostNote(0x90, 60, 100); });
  ASSERT_TRUE(Until([] { return ReadOnMain<bool>([] { return AnyVoiceSounds(); }); })) << "the note sounds";
  OnMain([] { NoteAlertByCode(0); });
  Drag(ParameterRow(static_cast<int16_t>(row(7))), Pane(kSetupWindow, kFirstSlotPane + 2), false);
  ASSERT_TRUE(Until([] { return ReadOnMain<int>([] { return LastNoteAlertCode(); }) == 80; }));
  ASSERT_TRUE(Xdotool("sleep 0.5 key Return"));
  OnMain([] { PostNote(0x80, 60, 0); });
  ASSERT_TRUE(Until([] { return ReadOnMain<bool>([] { return !AnyVoiceSounds(); }); })) << "the note ended";
  ASSERT_TRUE(Xdotool("mousemove " + ParameterRow(static_cast<int16_t>(row(7))) + " click 1"));
  ASSERT_TRUE(screen_.WaitUntilStill(kDeadlineMs));
  EXPECT_EQ(ReadOnMain<int32_t>([] { return gCurrentPreset.slotParameter[0][2]; }), 0);
  EXPECT_EQ(ParameterRows()[static_cast<size_t>(row(7))], "  Fuzz");
  Save(kParameterLibraryWindow, "parameter-library-x11.png", ParameterLibraryList());
}

void LibraryWindowsX11::DriveEnvelopes() {
  const int16_t right = ReadOnMain<int16_t>([] { return gScreenLimits.right; });
  Open("Zone Editor", kZoneEditorWindow, 10, 40);
  Open("Envelope Library", kEnvelopeLibraryWindow, static_cast<int16_t>(right - 220), 360);
  OnMain([] {
    ShowWindowInFront(kZoneEditorWindow);
    ShowWindowInFront(kEnvelopeLibraryWindow);
  });
  EXPECT_EQ(Rows(kEnvelopeLibrary)[0], "\xa5 On Off");
  ASSERT_TRUE(Xdotool("mousemove " + Pane(kEnvelopeLibraryWindow, kListNewPane) + " click 1"));
  ASSERT_TRUE(Until([] { return ReadOnMain<int32_t>([] { return gEnvelopeCount; }) == 2; }));
  OnMain([right] { MoveWindow(gWindows[kEnvelopeEditorWindow].window, static_cast<int16_t>(right - 420), 700); });
  ASSERT_TRUE(screen_.WaitUntilStill(kDeadlineMs));
  EXPECT_EQ(Rows(kEnvelopeLibrary)[1], "  Envelope 2");

  Drag(Row(kEnvelopeLibrary, 1), Pane(kZoneEditorWindow, kAmplitudeEnvelopePane));
  ASSERT_TRUE(Until([] { return ReadOnMain<int32_t>([] { return gZones[gShownZone]->ampEnvelopeIndex; }) == 1; }));
  EXPECT_EQ(ReadOnMain<int32_t>([] { return gZones[gShownZone]->ampEnvelopeNumber; }), 2);
  EXPECT_TRUE(ReadOnMain<bool>([] { return gZones[gShownZone]->ampEnvelope == gEnvelopes[1]; }));
  EXPECT_EQ(Rows(kEnvelopeLibrary)[1], "\xa5 Envelope 2");
  EXPECT_EQ(ReadOnMain<int32_t>([] { return PaneOf(kZoneEditorWindow, kAmplitudeEnvelopePane)->value; }), 2);
  Save(kEnvelopeLibraryWindow, "envelope-library-x11.png", kEnvelopeLibrary.state->list);
}

TEST_F(LibraryWindowsX11, ListWindowsWithRealInput) {
  TempFolder folder;
  UseProgramHome(folder.path);
  const int result = RunProgramDrivenBy([this] {
    DriveControllers();
    if (!HasFatalFailure()) DriveParameters();
    if (!HasFatalFailure()) DriveEnvelopes();
  });
  EXPECT_EQ(result, 0);
}

}  // namespace
