// The Parameter Library: its rows and free flags follow the selected layer's slots, and a
// dropped row takes a slot with the slot's Controller, freeing the parameter it held, with the
// map, routing, bullets and menu items kept in step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/records/PresetRecord.h"
#include "tests/ui/libraries/ListWindowFixture.h"
#include "tests/ui/setup/RoutingInvariant.h"
#include "ui/libraries/ParameterLibrary.h"
#include "ui/setup/ParameterSlots.h"
#include "ui/setup/ParameterTable.h"

namespace {

constexpr int32_t kPanning = 5;
constexpr int32_t kFuzz = 7;

class ParameterLibraryTest : public ListWindowTest {
 protected:
  void SetUp() override {
    ListWindowTest::SetUp();
    CreateParameterLibraryList();
    RebuildParameterSlots();
  }
  static std::string Row(int32_t bit) { return ParameterLibraryRows()[static_cast<size_t>(gParameterRow[bit])]; }
  static bool ItemEnabled(int32_t bit) { return IsMenuItemEnabled(kParameterMenuId, static_cast<int16_t>(gParameterMenuItem[bit])); }
  static bool Free(int32_t bit) { return gParameterTable[gParameterRow[bit]].free != 0; }
};

TEST_F(ParameterLibraryTest, RowsAndFreeFlagsFollowTheLayersSlots) {
  const std::vector<std::string> rows = ParameterLibraryRows();
  ASSERT_EQ(rows.size(), 32u);
  EXPECT_EQ(rows[2], "  Rgn. SP offset");
  EXPECT_EQ(rows[31], "  Wave Mix");
  gCurrentPreset.slotParameter[3][0] = 1 << kFuzz;
  RebuildParameterSlots();
  EXPECT_EQ(Row(kFuzz), "  Fuzz") << "another layer's slot";
  gCurrentPreset.slotParameter[0][2] = 1 << kFuzz;
  RebuildParameterSlots();
  EXPECT_EQ(Row(kFuzz), "\xa5 Fuzz");
  EXPECT_FALSE(Free(kFuzz));
}

// Panning onto an empty slot, Controller 3 onto the slot, then Fuzz onto it: Panning is freed
// with its map entry and routing bit, Fuzz takes Controller 3; a bulleted row is no drop.
TEST_F(ParameterLibraryTest, ADropTakesTheSlotWithItsController) {
  const int16_t slot = kFirstSlotPane + 1;
  AssignParameterToSlot(slot, gParameterRow[kPanning]);
  EXPECT_EQ(gCurrentPreset.slotParameter[0][1], 1 << kPanning);
  EXPECT_EQ(PaneOf(kSetupWindow, slot)->value, 1 << kPanning);
  EXPECT_EQ(Row(kPanning), "\xa5 Panning");
  EXPECT_FALSE(ItemEnabled(kPanning));
  EXPECT_EQ(gCurrentPreset.parameterController[0][kPanning], 0);
  AssignControllerToSlot(slot + kSlotCount, 2);  // PitchBend, entry 130
  EXPECT_EQ(gCurrentPreset.routing[0][kPitchBendSource], 1 << kPanning);
  const PresetRecord before = gCurrentPreset;
  AssignParameterToSlot(slot, gParameterRow[kPanning]);
  EXPECT_EQ(gCurrentPreset.slotParameter[0][1], 1 << kPanning) << "a bulleted row is not taken";
  AssignParameterToSlot(slot, gParameterRow[kFuzz]);
  EXPECT_EQ(Row(kPanning), "  Panning");
  EXPECT_TRUE(ItemEnabled(kPanning));
  EXPECT_TRUE(Free(kPanning));
  EXPECT_EQ(gCurrentPreset.parameterController[0][kPanning], 0);
  EXPECT_EQ(gCurrentPreset.parameterController[0][kFuzz], 3);
  EXPECT_EQ(gCurrentPreset.routing[0][kPitchBendSource], 1 << kFuzz);
  EXPECT_FALSE(ItemEnabled(kFuzz));
  EXPECT_EQ(Row(kFuzz), "\xa5 Fuzz");
  EXPECT_EQ(gCurrentPreset.slotParameter[0][1], 1 << kFuzz);
  for (int32_t bit = 0; bit < kRoutingDestinationCount; ++bit) {
    if (bit != kPanning && bit != kFuzz) {
      EXPECT_EQ(gCurrentPreset.parameterController[0][bit], before.parameterController[0][bit]) << bit;
    }
  }
  EXPECT_EQ(RoutingBreachInAnyPreset(), "");
  EXPECT_EQ(gPresetModified.load(), 1);
  CaptureWindow(kParameterLibraryWindow, "parameter-library");
}

}  // namespace
