/*
 * Creates Presets in library slots, checks their starting values and copies an edited Preset over
 * an existing one. A slot takes its Environment from the Preset that gEditedPreset points to, so
 * the fixture puts its own there. Each Preset in a slot owns a separate activity block, while a
 * working copy merely shares one; the copy test guards that ownership.
 */
#include "data/records/PresetDefaults.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "data/libraries/Libraries.h"
#include "data/codecs/MacRoman.h"
#include "data/records/Memory.h"

namespace {

// Owns the Preset slots a test fills and the Preset that plays; empties them afterwards.
class PresetSlots : public testing::Test {
protected:
  void SetUp() override {
    playing_ = std::make_unique<PresetRecord>();
    // Any value other than 0, so that an inherited Environment can be told from a cleared field.
    playing_->environment = 3;
    gEditedPreset.store(playing_.get());
  }
  void TearDown() override {
    for (auto*& slot : gPresets) {
      FreePresetRecord(slot);
      slot = nullptr;
    }
    // The pointer must leave playing_ before the fixture destroys that record.
    gEditedPreset.store(&gCurrentPreset);
    SetAllocationFailureAlert(nullptr);
    // One test gives the sliders rest positions, and new Presets read them, so they go back to 0
    // for the tests that follow.
    for (auto& rest : gMouseSliderRestPosition) rest = 0;
  }

  std::unique_ptr<PresetRecord> playing_;
};

// Kept outside the tests because the alert is a lambda without captures and could not reach a
// local counter.
int gAlerts = 0;

void ExpectNewPresetValues(const PresetRecord& p, const char* name, int32_t environment) {
  EXPECT_STREQ(p.name, name);
  EXPECT_EQ(p.created, 1);
  EXPECT_EQ(p.sampleFileMode, 0);
  EXPECT_STREQ(p.sampleFileName, "      ---       ");
  EXPECT_EQ(p.sampleFileNumber, 0);
  EXPECT_EQ(p.environment, environment);
  for (int l = 0; l < kVoiceLayerCount; ++l) {
    EXPECT_EQ(p.layerChannel[l], l);
    EXPECT_EQ(p.layerUsed[l], 0);
    for (int k = 0; k < kKeyCount; ++k) {
      EXPECT_EQ(p.keyZone[l][k], 0);
      EXPECT_EQ(p.keyZonePointer[l][k], nullptr);
    }
    for (int s = 0; s < kRoutingSourceCount; ++s) ASSERT_EQ(p.routing[l][s], 0);
  }
  EXPECT_FLOAT_EQ(p.keyPitch[0][0], 0.0f);
  // Pitch is 100 per key and the same in every layer checked: key 60 gives 6000.
  EXPECT_FLOAT_EQ(p.keyPitch[5][60], 6000.0f);
  EXPECT_FLOAT_EQ(p.keyPitch[15][127], 12700.0f);
  // Slider i starts on source i + 2, so the last one, 17, has 19.
  EXPECT_EQ(p.mouseSliderSource[0], 2);
  EXPECT_EQ(p.mouseSliderSource[17], 19);
  EXPECT_EQ(p.mouseSliderSelected, 0);
  ASSERT_NE(p.activity, nullptr);
  // Read byte by byte, so the whole block has to be zero whatever its fields are.
  const auto* block = reinterpret_cast<const uint8_t*>(p.activity);
  for (size_t i = 0; i < sizeof(PresetActivityBlock); ++i) ASSERT_EQ(block[i], 0) << i;
}

TEST_F(PresetSlots, ANewSlotGetsTheNewPresetValues) {
  for (int i = 0; i < kMouseSliderCount; ++i) gMouseSliderRestPosition[i] = 200 + i;
  ASSERT_TRUE(NewPresetRecord(6));
  ASSERT_NE(gPresets[6], nullptr);
  // Slots count from 0 and names from 1, so slot 6 is called 7, padded to three columns.
  ExpectNewPresetValues(*gPresets[6], "Preset Nr  7", 3);  // the playing Preset's Environment
  EXPECT_EQ(gPresets[6]->mouseSliderValue[0], 200);
  EXPECT_EQ(gPresets[6]->mouseSliderValue[17], 217);
}

TEST_F(PresetSlots, TheInitPresetOfANewSetup) {
  // The Environment is passed in here, so the playing Preset's 3 must not show up. The record
  // enters no slot, so the test has to free it itself.
  PresetRecord* preset = AllocateNewPreset("Init Preset", 0);
  ASSERT_NE(preset, nullptr);
  ExpectNewPresetValues(*preset, "Init Preset", 0);
  FreePresetRecord(preset);
}

TEST_F(PresetSlots, TheLastSlotIsNumbered128) {
  ASSERT_TRUE(NewPresetRecord(127));
  EXPECT_STREQ(gPresets[127]->name, "Preset Nr128");
}

TEST_F(PresetSlots, TakenOrMissingSlotsAreRefused) {
  ASSERT_TRUE(NewPresetRecord(0));
  PresetRecord* first = gPresets[0];
  // A second call must not replace the Preset: its record would be lost and pointers to it would
  // go stale.
  EXPECT_FALSE(NewPresetRecord(0));
  EXPECT_EQ(gPresets[0], first);
  EXPECT_FALSE(NewPresetRecord(-1));
  EXPECT_FALSE(NewPresetRecord(kMaxPresets));
}

// The alert is shown once and the slot stays empty.
TEST_F(PresetSlots, OutOfMemoryLeavesTheSlotEmpty) {
  gAlerts = 0;
  SetAllocationFailureAlert([] { ++gAlerts; });
  FailNextAllocations(1);
  EXPECT_FALSE(NewPresetRecord(9));
  EXPECT_EQ(gPresets[9], nullptr);
  EXPECT_EQ(gAlerts, 1);
}

TEST_F(PresetSlots, CopyIntoASlotKeepsTheSlotsOwnActivityBlock) {
  ASSERT_TRUE(NewPresetRecord(1));
  ASSERT_TRUE(NewPresetRecord(2));
  // Remembered before the copy, to show afterwards that slot 2 still has the very same block.
  PresetActivityBlock* const ownOfTwo = gPresets[2]->activity;

  // The working copy shares the block of slot 1, as after selecting that Preset.
  auto working = std::make_unique<PresetRecord>(*gPresets[1]);
  SetField(working->name, "Edited");
  working->keyZone[4][60] = 12;
  working->routing[4][1] = 0x21;
  // This writes into slot 1's block, since copying the record copied only the pointer. Slot 2 must
  // still read 0 at this place afterwards, so neither the pointer nor the contents may be carried
  // over.
  working->activity->destinationActive[4][5] = 1;

  ASSERT_TRUE(CopyPresetIntoSlot(*working, 2));
  EXPECT_STREQ(gPresets[2]->name, "Edited");
  EXPECT_EQ(gPresets[2]->keyZone[4][60], 12);
  EXPECT_EQ(gPresets[2]->routing[4][1], 0x21);
  EXPECT_EQ(gPresets[2]->activity, ownOfTwo);
  EXPECT_NE(gPresets[2]->activity, gPresets[1]->activity);
  EXPECT_EQ(working->activity, gPresets[1]->activity);
  EXPECT_EQ(ownOfTwo->destinationActive[4][5], 0);
  // TearDown frees both slots: each block exactly once.
}

TEST_F(PresetSlots, CopyIntoAnEmptyOrMissingSlotIsRefused) {
  PresetRecord preset{};
  // A copy needs a Preset already in the slot, because it supplies the activity block; the call
  // does not create one.
  EXPECT_FALSE(CopyPresetIntoSlot(preset, 3));
  EXPECT_FALSE(CopyPresetIntoSlot(preset, -1));
  EXPECT_FALSE(CopyPresetIntoSlot(preset, kMaxPresets));
  EXPECT_EQ(gPresets[3], nullptr);
}

}  // namespace
