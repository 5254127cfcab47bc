// Preset switching from the number field with question 43 both ways, the name field, a stored
// Preset shown in place, the return to the working copy, and the three scalings.
#include <gtest/gtest.h>

#include <cstring>

#include "data/records/PresetDefaults.h"
#include "data/samples/SampleBufferFlags.h"
#include "engine/voices/NoteOn.h"
#include "tests/ui/setup/SetupFixture.h"
#include "ui/setup/KeyboardScalings.h"
#include "ui/setup/PresetSelection.h"
#include "ui/setup/ShowPresetKey.h"

namespace {

constexpr int kNumberH = 230, kNumberV = 18;
constexpr int kNameH = 300, kNameV = 18;

class PresetTest : public SetupWindowTest {
 protected:
  void SetUp() override {
    SetupWindowTest::SetUp();
    ASSERT_TRUE(NewPresetRecord(4));
    std::strcpy(gPresets[4]->name, "Fifth");
    gPresets[4]->keyZone[0][40] = 3;
  }
  // Types a Preset number into pane 1 as a click and the digits, then Return.
  static void TypeNumber(const std::string& digits) {
    QTest::mouseClick(DesktopHandle(), Qt::LeftButton, {}, Q(Global(kNumberH, kNumberV)));
    Type(digits);
    PostKey(13);
  }
};

TEST_F(PresetTest, TheNumberFieldSwitchesToAStoredPreset) {
  TypeNumber("5");
  Pump();
  EXPECT_EQ(gCurrentPresetNumber.load(), 4);
  EXPECT_EQ(gEditedPresetNumber.load(), 4);
  EXPECT_EQ(gEditedPreset.load(), &gCurrentPreset);
  EXPECT_STREQ(gCurrentPreset.name, "Fifth");
  EXPECT_EQ(gCurrentPreset.activity, gPresets[4]->activity) << "the working copy shares the slot's block";
  EXPECT_EQ(SetupPane(kPresetNumberPane)->value, 5);
  EXPECT_EQ(SetupPane(static_cast<int16_t>(kFirstKeyPane + 40 - 36))->value, 3);
  Capture("preset-5");
}

TEST_F(PresetTest, TheSameNumberOrAnEmptySlotKeepsThePreset) {
  gPresetModified = 1;
  TypeNumber("1");
  Pump();
  EXPECT_EQ(gCurrentPresetNumber.load(), 0);
  EXPECT_EQ(gPresetModified.load(), 1) << "no question for the number shown";
  TypeNumber("9");  // slot 8 is empty
  Pump();
  EXPECT_EQ(gCurrentPresetNumber.load(), 0);
  EXPECT_EQ(SetupPane(kPresetNumberPane)->value, 1);
  EXPECT_EQ(gPresetModified.load(), 1);
}

TEST_F(PresetTest, Question43StoresOrDropsTheEditsAndTheSwitchGoesOn) {
  // "Yes": the edited working copy goes back into slot 0 first.
  std::strcpy(gCurrentPreset.name, "Edited");
  gPresetModified = 1;
  gSampleBufferModified = 1;
  TypeNumber("5");
  AnswerFirst();
  Pump();
  EXPECT_STREQ(gPresets[0]->name, "Edited");
  EXPECT_EQ(gCurrentPresetNumber.load(), 4);
  EXPECT_EQ(gPresetModified.load(), 0);

  // "Cancel": the edits are dropped; recorded audio is still offered for saving.
  std::strcpy(gCurrentPreset.name, "Dropped");
  gPresetModified = 1;
  gSampleBufferModified = 1;
  TypeNumber("1");
  AnswerSecond();
  Pump();
  EXPECT_STREQ(gPresets[4]->name, "Fifth");
  EXPECT_EQ(gCurrentPresetNumber.load(), 0);
  EXPECT_STREQ(gCurrentPreset.name, "Edited");
  EXPECT_EQ(gPresetModified.load(), 0);
  EXPECT_EQ(gSampleBufferModified.load(), 1);
}

TEST_F(PresetTest, TheNameKeepsToFifteenCharactersAndRefusesSomeCharacters) {
  QTest::mouseClick(DesktopHandle(), Qt::LeftButton, {}, Q(Global(kNameH, kNameV)));
  for (int i = 0; i < 11; ++i) PostKey(8);  // "Init Preset" erased
  Type("A!(-/;<^B0123456789XYZ");
  PostKey(13);
  Pump();
  EXPECT_STREQ(gCurrentPreset.name, "AB0123456789XYZ");
  EXPECT_EQ(gPresetModified.load(), 1);
  EXPECT_EQ(gSetupChanged, 1);
}

TEST_F(PresetTest, AStoredPresetIsShownInPlaceScrolledToTheKey) {
  struct Case {
    int32_t key, first;
  };
  for (const Case c : {Case{30, 0}, Case{66, 36}, Case{100, 60}, Case{127, 60}, Case{31, 0}, Case{42, 12}}) {
    ShowPresetKey(4, 2, c.key);
    EXPECT_EQ(gKeyboardFirstKey, c.first) << c.key;
  }
  EXPECT_EQ(gEditedPreset.load(), gPresets[4]);
  EXPECT_EQ(gEditedPresetNumber.load(), 4);
  EXPECT_EQ(gShownPresetNumber.load(), 4) << "not taken as a Preset change";
  EXPECT_EQ(gSelectedVoiceLayer, 2);
  EXPECT_EQ(gLastNoteChannel.load(), 2);
  EXPECT_EQ(gCurrentPresetNumber.load(), 0);
  EXPECT_EQ(SetupPane(kPresetNumberPane)->value, 5);

  // The slot that is cleared goes back to the working copy first.
  ShowWorkingCopyIfShowing(4);
  EXPECT_EQ(gEditedPreset.load(), &gCurrentPreset);
  EXPECT_EQ(gEditedPresetNumber.load(), 0);
  EXPECT_EQ(SetupPane(kPresetNumberPane)->value, 1);

  // The current slot shows its working copy, whose edits the next Store keeps.
  ShowPresetKey(0, 0, 60);
  EXPECT_EQ(gEditedPreset.load(), &gCurrentPreset);
}

// Each scaling changes the selected layer's 128 pitches only on "Yes".
TEST_F(PresetTest, ScalingsChangeTheLayerOnlyWhenAnsweredYes) {
  struct Case {
    void (*scale)();
    float at0, at60, at127;
  };
  const Case cases[] = {
      {SetQuartertoneScale, 3000.0f, 6000.0f, 9350.0f},
      {SetUnisonScale, 6000.0f, 6000.0f, 6000.0f},
      {SetChromaticScale, 0.0f, 6000.0f, 12700.0f},
  };
  gSelectedVoiceLayer = 3;
  for (const Case& c : cases) {
    for (int k = 0; k < kKeyCount; ++k) gCurrentPreset.keyPitch[3][k] = 1.0f;
    gPresetModified = 0;
    AnswerFirst();  // "Cancel"
    c.scale();
    EXPECT_EQ(gCurrentPreset.keyPitch[3][60], 1.0f);
    EXPECT_EQ(gPresetModified.load(), 0);
    AnswerSecond();  // "Yes"
    c.scale();
    EXPECT_EQ(gCurrentPreset.keyPitch[3][0], c.at0);
    EXPECT_EQ(gCurrentPreset.keyPitch[3][60], c.at60);
    EXPECT_EQ(gCurrentPreset.keyPitch[3][127], c.at127);
    EXPECT_EQ(gCurrentPreset.keyPitch[2][60], 6000.0f) << "other layers keep theirs";
    EXPECT_EQ(gPresetModified.load(), 1);
  }
  // The K, N and U keys reach them, in either case.
  AnswerSecond();
  HandleKeyDown(EventRecord{kKeyDown, 'u', 0, {}, 0});
  EXPECT_EQ(gCurrentPreset.keyPitch[3][0], 6000.0f);
  AnswerSecond();
  HandleKeyDown(EventRecord{kKeyDown, 'K', 0, {}, 0});
  EXPECT_EQ(gCurrentPreset.keyPitch[3][0], 3000.0f);
}

}  // namespace
