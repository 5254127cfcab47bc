// The Zone editor's setting, Load, LSes and Copy panes edited through their handlers while the
// offline device renders on another thread and notes keep arriving through the dispatcher:
// the audio thread neither allocates nor waits for the lock.
#include <QTest>
#include <functional>

#include "data/records/Memory.h"
#include "data/records/PatternDefaults.h"
#include "data/records/PatternRecord.h"
#include "data/records/SampleFileRecord.h"
#include "platform/ui/controls/Menus.h"
#include "tests/engine/RenderingThread.h"
#include "tests/support/AllocationTripwire.h"
#include "tests/ui/editors/ZoneSceneFixture.h"
#include "ui/editors/ZoneLoadFile.h"

namespace {

using ZoneFieldsWhileRenderingTest = ZoneSceneTest;

// The edits run on the main thread through scripted mouse and key input, while a second thread
// renders and note messages are posted between edits. Whatever the audio thread does outside its
// limits shows up as a difference from the work counters taken just before it started.
TEST_F(ZoneFieldsWhileRenderingTest, EditsWhileTheEngineRendersNeverBlockTheAudioThread) {
  auto* pattern = static_cast<PatternRecord*>(AllocClear(sizeof(PatternRecord)));
  InitNewPattern(*pattern, 1);
  gPatterns[gPatternCount++] = pattern;
  AppendMenuItemText(kPatternMenuId, BoundedField(pattern->name));
  const int32_t types[] = {kZonePlay, kZoneRec, kZonePlay, kZoneLoad, kZoneCopy, kZoneLSes};
  for (int32_t z = 0; z < 6; ++z) {
    gSceneZones[z].play.type = types[z];
    // Key 60 + z plays zone z, so keys 60 to 65 reach the six zone types in the order of the table
    // above.
    MapKey(z, static_cast<uint8_t>(60 + z), z);
  }
  ZoneRecord& patterned = gSceneZones[2];
  patterned.play.playMode = patterned.playModeSetting = kPlayModePattern;
  patterned.patternSetting = 1;
  patterned.play.pattern = pattern;
  patterned.play.patternElements = &pattern->firstElement;
  SampleFileRecord file{};
  // The name is stored with its length first: byte 6 holds 4, and the four letters follow from
  // byte 7 without a terminator.
  file.file[6] = 4;
  std::memcpy(file.file + 7, "Loop", 4);
  file.bytesPerChannel = 200000;
  file.channels = 2;
  for (uint8_t key = 60; key < 63; ++key) Note(key);
  Render(2);
  // Taken after the first notes are rendered, so the work of setting up the scene stays out of the
  // comparison.
  const RealtimeWork before = TakeRealtimeWork();

  RenderingThread audio;

  // Each edit that goes through a pane shows its zone first, because the handlers act on the zone
  // in the editor.
  const std::function<void()> edits[] = {
      [this] { ShownScene(0, kZonePlay); TypeInto(kLevelPane, "40"); },
      [this] { ShownScene(0, kZonePlay); TypeInto(kPanPane, "30"); },
      [this] { ShownScene(0, kZonePlay); ClickWith(16, 0); },
      [this] { ShownScene(1, kZoneRec); TypeInto(kOutLevelPane, "70"); },
      [this] { ShownScene(2, kZonePlay, kPlayModePattern); Choose(kModeParameterPane, 1 + 3); },
      [&file] { AssignFileToLoadZone(&file, 3, 1); },
      [this] { ShownScene(3, kZoneLoad); ClickWith(57, 0); },
      [this] { ShownScene(4, kZoneCopy); ClickWith(60, 0); },
      [this] { ShownScene(4, kZoneCopy); TypeInto(kCopyLengthPane, "0.05"); },
      [this] { ShownScene(4, kZoneCopy); TypeInto(kCopyOffsetPane, "0.01"); },
      [this] { ShownScene(5, kZoneLSes); TypeInto(59, "3"); },
  };
  for (int round = 0; round < 4; ++round) {
    for (const auto& edit : edits) {
      edit();
      // Round 0 starts key 60 and releases 63; round 3 starts 63 and releases 60, so notes both
      // begin and end during the edits.
      PostNote(0x90, static_cast<uint8_t>(60 + round % 6), 90);
      PostNote(0x80, static_cast<uint8_t>(60 + (round + 3) % 6), 0);
    }
  }
  EXPECT_GT(audio.Stop(), 0);
  EXPECT_EQ(gSceneZones[0].levelSetting, 40);
  EXPECT_EQ(gSceneZones[5].recordingBase, 3);
  ExpectNoRealtimeWorkSince(before);
}

}  // namespace
