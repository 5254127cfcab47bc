// The real program in this process under Xvfb, driven with real X input from a second thread:
// the Zone editor's type and play-mode pop-ups chosen by press, drag and release, each panel
// switch seen in the panes' states and kept as a PNG, a level typed while a note sounds, and
// the amplitude Envelope chosen through the Envelope pop-up, a new one last.
#include <gtest/gtest.h>

#include <string>

#include "app/StartUp.h"
#include "app/windows/WindowActions.h"
#include "app/windows/WindowRegistry.h"
#include "data/libraries/EditorSelection.h"
#include "data/libraries/Libraries.h"
#include "data/records/PresetRecord.h"
#include "data/records/ZoneRecord.h"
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
#include "ui/libraries/EnvelopeLibrary.h"

namespace {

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

class ZoneFieldsX11 : public ZoneEditorOnScreen {
 protected:
  void Drive();
};

void ZoneFieldsX11::Drive() {
  OpenZoneEditor();
  OnMain([] {
    EngineLockHold hold;
    PresetRecord* preset = gEditedPreset.load();
    preset->layerChannel[0] = 0;
    preset->keyZone[0][kKey] = 1;
    preset->keyZonePointer[0][kKey] = gZones[0];
  });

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
  TypeInto(kLevelPane, "40");
  ASSERT_TRUE(Until([] { return ReadOnMain<int32_t>([] { return gZones[0]->levelSetting; }) == 40; }));
  EXPECT_TRUE(Until([] { return VoiceLevel() == 0.4f; }));
  OnMain([] { PostNote(0x80, kKey, 0); });
  ASSERT_TRUE(Until([] { return VoiceLevel() < 0.0f; })) << "the note ended";
  Capture("zone-fields-play-x11");

  // The amplitude Envelope through the Envelope pop-up: a library Envelope, then a new one, which
  // the Envelope editor comes up on.
  ASSERT_EQ(ReadOnMain<int32_t>([] { return EnvelopeLibraryNew(); }), 1);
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
