// Typing a key pitch: the value stored for the field's key of the selected layer, held to
// 0..12000, an undo image taken and the Preset marked modified only when the value changed.
#include <gtest/gtest.h>

#include "tests/ui/setup/SetupFixture.h"
#include "ui/setup/VoiceLayerSnapshot.h"

namespace {

TEST_F(SetupWindowTest, ATypedKeyPitchIsStoredAndMarksThePreset) {
  HandleKeyDown(EventRecord{kKeyDown, 9, 0, {}, 0});
  RunRefresh();
  ASSERT_EQ(gTuningView, 1);
  gSelectedVoiceLayer = 2;
  struct Case {
    const char* typed;
    int field;
    float stored;
    bool changed;
  };
  const Case cases[] = {
      {"6050.5", 0, 6050.5f, true},  // key 60
      {"6050.5", 0, 6050.5f, false}, // the same value again
      {"20000", 11, 12000.0f, true}, // key 71, held to the top
      {"0", 1, 0.0f, true},          // key 61
  };
  for (const Case& c : cases) {
    ResetPresetUndo();
    gPresetModified = 0;
    const Rect r = GetRegionBounds(SetupPane(static_cast<int16_t>(kFirstPitchPane + c.field))->area);
    QTest::mouseClick(DesktopHandle(), Qt::LeftButton, {}, Q(Global(r.left + 5, r.top + 5)));
    for (int i = 0; i < 10; ++i) PostKey(8);
    Type(c.typed);
    PostKey(13);
    Pump();
    EXPECT_EQ(gCurrentPreset.keyPitch[2][60 + c.field], c.stored) << c.typed;
    EXPECT_EQ(gCurrentPreset.keyPitch[0][60 + c.field], 100.0f * (60 + c.field)) << "other layers keep theirs";
    EXPECT_EQ(gPresetModified.load(), c.changed ? 1 : 0) << c.typed;
    // The undo image, taken in the key-pitch view, holds the pitch before the edit.
    EXPECT_EQ(PresetUndoState(), c.changed ? 0 : -1) << c.typed;
    if (c.changed) {
      EXPECT_FALSE(gPresetUndo.whole) << c.typed;
    }
  }
  Capture("key-pitch-typed");
}

}  // namespace
