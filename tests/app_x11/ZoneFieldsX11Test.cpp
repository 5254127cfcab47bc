// The real program in this process under Xvfb, driven with real X input from a second thread:
// the Zone editor's type and play-mode pop-ups chosen by press, drag and release, each panel
// switch seen in the panes' states and kept as a PNG, a level typed while a note sounds, and
// the amplitude Envelope chosen through the Envelope pop-up, a new one last.
#include <gtest/gtest.h>

#include <string>

#include "app/StartUp.h"
#include "app/placeholders/EnvelopeLibraryPlaceholder.h"
#include "app/windows/WindowActions.h"
#include "app/windows/WindowRegistry.h"
#include "data/libraries/EditorSelection.h"
#include "data/libraries/Libraries.h"
#include "data/records/PresetRecord.h"
#include "data/records/ZoneRecord.h"
#include "data/setup/SetupChanged.h"
#include "data/setup/SetupSession.h"
#include "engine/voices/VoicePool.h"
#include "midi/queues/MidiDoors.h"
#include "platform/realtime/EngineLock.h"
#include "platform/ui/drawing/Ports.h"
#include "platform/ui/windows/QtDesktop.h"
#include "platform/ui/windows/Windows.h"
#include "tests/app_x11/InProcessDriver.h"
#include "tests/app_x11/InProcessProgram.h"
#include "tests/app_x11/XScreen.h"
#include "tests/app_x11/ZoneEditorOnScreen.h"
#include "tests/support/TempFolder.h"
#include "ui/editors/ZoneEditorPanes.h"

namespace {

constexpr int kDeadlineMs = 20000;
constexpr int32_t kKey = 60;

// The level of the newest voice of zone 0 (read under the engine lock), -1 for none.
float VoiceLevel() {
  return ReadOnMain<float>([] {
    EngineLockHold hold;
    for (Voice* v = gActiveVoices; v != nullptr; v = v->Next)
      if (v->Zone == gZones[0]) return v->ZoneCopy.level;
    return -1.0f;
  });
}

bool Active(int16_t pane) {
  return ReadOnMain<bool>([pane] { return PaneOf(kZoneEditorWindow, pane)->state != kPaneInactive; });
}

class ZoneFieldsX11 : public testing::Test {
 protected:
  static bool Until(const std::function<bool()>& done) { return WaitUntil(done, kDeadlineMs); }
  std::string Pane(int16_t pane) const {
    const ScreenPoint p = ReadOnMain<ScreenPoint>([pane] {
      const Rect content = WindowContentRect(gWindows[kZoneEditorWindow].window);
      const Rect r = ZonePaneRect(pane);
      return ScreenPoint{content.left + (r.left + r.right) / 2, content.top + (r.top + r.bottom) / 2};
    });
    const ScreenPoint origin = screen_.Origin();
    return At({origin.x + p.x, origin.y + p.y});
  }
  // The pointer pressed on the pane, dragged onto the pop-up's item and released there.
  void DragChoose(int16_t pane, const char* text) {
    ASSERT_TRUE(Xdotool("mousemove " + Pane(pane) + " mousedown 1"));
    const ScreenPoint item = PopUpItemOnScreen(text);
    ASSERT_GE(item.x, 0);
    ASSERT_TRUE(Xdotool("mousemove " + At({item.x, item.y - 6}) + " sleep 0.2 mousemove " + At(item) + " sleep 0.2 mouseup 1"));
  }
  void Capture(const std::string& name) { EXPECT_TRUE(CaptureZoneEditor(screen_, name)); }
  void Drive();
  XScreen screen_;
};

void ZoneFieldsX11::Drive() {
  ASSERT_TRUE(screen_.Open());
  ASSERT_TRUE(screen_.WaitForWindow("Vorn X", kDeadlineMs));
  ASSERT_TRUE(Until([] { return ReadOnMain<bool>([] { return gAppReady != 0; }); }));
  ASSERT_TRUE(screen_.WaitUntilStill(kDeadlineMs));
  OnMain([] {
    EngineLockHold hold;
    PresetRecord* preset = gEditedPreset.load();
    preset->layerChannel[0] = 0;
    preset->keyZone[0][kKey] = 1;
    preset->keyZonePointer[0][kKey] = gZones[0];
  });

  ASSERT_TRUE(OpenZoneEditorFromMenu());
  ASSERT_TRUE(screen_.WaitUntilStill(kDeadlineMs));
  ASSERT_TRUE(Active(kLevelPane));
  ASSERT_FALSE(Active(kInputLevelPane));

  // Rec.: the Rec. panel's input level comes up, the Play panel's level goes.
  DragChoose(kZoneTypePane, "Rec.");
  ASSERT_TRUE(Until([] { return ReadOnMain<int32_t>([] { return gZones[0]->play.type; }) == kZoneRec; }));
  EXPECT_TRUE(Until([] { return Active(kInputLevelPane) && !Active(kLevelPane); }));
  Capture("zone-fields-rec-x11");

  // Back to Play, then the two-table mode: the wave-table panes come up.
  DragChoose(kZoneTypePane, "Play");
  ASSERT_TRUE(Until([] { return ReadOnMain<int32_t>([] { return gZones[0]->play.type; }) == kZonePlay; }));
  EXPECT_TRUE(Until([] { return Active(kLevelPane) && !Active(78); }));
  DragChoose(kPlayModePane, "Two Tables");
  ASSERT_TRUE(Until([] { return ReadOnMain<int32_t>([] { return gZones[0]->play.playMode; }) == 9; }));
  EXPECT_TRUE(Until([] { return Active(78) && !Active(kStartPane); }));
  Capture("zone-fields-two-tables-x11");
  DragChoose(kPlayModePane, "Forward");
  ASSERT_TRUE(Until([] { return ReadOnMain<int32_t>([] { return gZones[0]->play.playMode; }) == 0; }));
  EXPECT_TRUE(Until([] { return Active(kStartPane) && !Active(78); }));

  // A level typed while a note sounds reaches the voice at once.
  OnMain([] { PostNote(0x90, kKey, 100); });
  ASSERT_TRUE(Until([] { return VoiceLevel() >= 0.0f; })) << "the note sounds";
  ASSERT_TRUE(Xdotool("mousemove " + Pane(kLevelPane) + " click 1"));
  ASSERT_TRUE(Xdotool("sleep 0.5 type 40"));
  ASSERT_TRUE(Xdotool("key Return"));
  ASSERT_TRUE(Until([] { return ReadOnMain<int32_t>([] { return gZones[0]->levelSetting; }) == 40; }));
  EXPECT_TRUE(Until([] { return VoiceLevel() == 0.4f; }));
  OnMain([] { PostNote(0x80, kKey, 0); });
  ASSERT_TRUE(Until([] { return VoiceLevel() < 0.0f; })) << "the note ended";
  Capture("zone-fields-play-x11");

  // The amplitude Envelope through the Envelope pop-up: a library Envelope, then a new one, which
  // the Envelope editor comes up on.
  ASSERT_TRUE(ReadOnMain<bool>([] { return EnvelopeLibraryNew(); }));
  OnMain([] { ShowWindowInFront(kZoneEditorWindow); });
  ASSERT_TRUE(screen_.WaitUntilStill(kDeadlineMs));
  DragChoose(kEnvelopePane, "Envelope 2");
  ASSERT_TRUE(Until([] { return ReadOnMain<int32_t>([] { return gZones[0]->ampEnvelopeNumber; }) == 2; }));
  EXPECT_TRUE(ReadOnMain<bool>([] { return gZones[0]->ampEnvelopeIndex == 1 && gZones[0]->ampEnvelope == gEnvelopes[1]; }));
  DragChoose(kEnvelopePane, "New Envelope...");
  ASSERT_TRUE(Until([] { return ReadOnMain<int32_t>([] { return gZones[0]->ampEnvelopeNumber; }) == 3; }));
  EXPECT_TRUE(ReadOnMain<bool>([] {
    return gEnvelopeCount == 3 && gZones[0]->ampEnvelope == gEnvelopes[2] && gEditedEnvelope == 2 &&
           gWindows[kEnvelopeEditorWindow].open != 0;
  }));
}

TEST_F(ZoneFieldsX11, TypeAndPlayModeByDragSwitchPanelsAndLevelReachesTheNote) {
  TempFolder folder;
  UseProgramHome(folder.path);
  EXPECT_EQ(RunProgramDrivenBy([this] { Drive(); }), 0);
}

}  // namespace
