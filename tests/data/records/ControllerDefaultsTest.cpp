/*
 * Fills the global Controller library with its defaults and checks the records, the names and the
 * count that result. The fixture empties the library and sets a fixed seed before each test,
 * because the ids come from the random generator and the tests share the same globals. Failed
 * allocations are provoked through the memory module and counted by an alert callback.
 */
#include "data/records/ControllerDefaults.h"

#include <gtest/gtest.h>

#include <set>
#include <string_view>

#include "data/libraries/EditorSelection.h"
#include "data/records/BuiltinTables.h"
#include "data/records/ControllerNames.h"
#include "data/records/ControllerRecord.h"
#include "data/libraries/Libraries.h"
#include "data/codecs/MacRoman.h"
#include "data/records/Memory.h"
#include "data/records/Random.h"

namespace {

int gAlerts = 0;
void CountAlert() { ++gAlerts; }

class ControllerDefaults : public ::testing::Test {
protected:
  void SetUp() override {
    Clear();
    gAlerts = 0;
    SetAllocationFailureAlert(CountAlert);
    SetRandomSeed(4711);
  }
  void TearDown() override {
    FailNextAllocations(0);
    SetAllocationFailureAlert(nullptr);
    Clear();
  }
  // Walks all slots and not just the first gControllerCount, since a test may raise the count over
  // empty slots. Each slot is set to null after the free, so a second Clear cannot free a block
  // twice.
  static void Clear() {
    for (ControllerRecord*& c : gControllers) {
      FreeMemory(c);
      c = nullptr;
    }
    gControllerCount = 0;
  }
};

TEST_F(ControllerDefaults, FiveMidiSourcesOnTheSineShape) {
  InitControllerLibrary();
  ASSERT_EQ(gControllerCount, 5);
  // The source is stored one higher than the number ControllerSourceOf returns: Note Nr holds 132
  // and yields 131.
  const struct { const char* name; int32_t source; } expected[] = {
      {"Mod. Wheel", 2}, {"A.Touch", 130}, {"PitchBend", 131}, {"Note Nr", 132}, {"Velocity", 133},
  };
  std::set<int32_t> ids;
  for (int i = 0; i < 5; ++i) {
    const ControllerRecord& c = *gControllers[i];
    EXPECT_EQ(BoundedField(c.name), expected[i].name);
    EXPECT_EQ(c.source, expected[i].source) << expected[i].name;
    EXPECT_EQ(c.kind, 0);
    EXPECT_EQ(c.waveform, 1);
    EXPECT_EQ(c.rate, 0.5f);
    EXPECT_EQ(c.steppedTableNumber, 1);
    EXPECT_EQ(c.waveTableNumber, 1);
    // Only addresses are compared, so the tables need not have been built for this test.
    EXPECT_EQ(c.steppedTable, &gSineShapeTable);
    EXPECT_EQ(c.waveTable, &gSineShapeTable);
    EXPECT_EQ(c.rateCurve, gDefaultTable.values);
    EXPECT_EQ(c.amountInput, nullptr);
    EXPECT_EQ(c.rateInput, nullptr);
    EXPECT_EQ(c.tableSelectInput, nullptr);
    EXPECT_EQ(c.tableSelectCurve, nullptr);
    EXPECT_EQ(c.amountInputNumber, 0);
    EXPECT_EQ(c.startPhase, 0.0f);
    // The ids must fit a signed 16-bit number, the range that Random returns.
    EXPECT_GE(c.id, -32768);
    EXPECT_LE(c.id, 32767);
    ids.insert(c.id);
  }
  EXPECT_EQ(ids.size(), 5u);
  // The note-number Controller listens to ControllerSource 131.
  EXPECT_EQ(ControllerSourceOf(*gControllers[3]), 131);
  EXPECT_EQ(gAlerts, 0);
}

TEST_F(ControllerDefaults, FailedAllocationStopsWithOneAlert) {
  // Only the first allocation fails and later ones would succeed, so a count of 0 shows that the
  // maker gives up and does not go on to the next default.
  FailNextAllocations(1);
  InitControllerLibrary();
  EXPECT_EQ(gControllerCount, 0);
  EXPECT_EQ(gControllers[0], nullptr);
  EXPECT_EQ(gAlerts, 1);
}

TEST_F(ControllerDefaults, NearlyFullLibraryTakesOnlyWhatFits) {
  // Two places are left for five defaults, so the second one, A.Touch, lands in the last slot and
  // the other three are dropped. The slots below the raised count stay null.
  gControllerCount = kMaxControllers - 2;
  InitControllerLibrary();
  EXPECT_EQ(gControllerCount, kMaxControllers);
  EXPECT_EQ(BoundedField(gControllers[kMaxControllers - 1]->name), "A.Touch");
}

// The short names go to the menu and the names other windows show; the last default becomes the
// edited Controller.
TEST_F(ControllerDefaults, ShortNamesAndTheEditedController) {
  // Starts from a value that is no index, so the 4 below can only come from the call.
  gEditedController = -1;
  InitControllerLibrary();
  const char* shortNames[] = {"M.Wheel", "A.Touch", "PitchBend", "Note Nr", "Velocity"};
  // The menu names are one place behind the library: Controller 0 has its name in entry 1.
  for (int i = 0; i < 5; ++i) EXPECT_STREQ(gControllerNames[i + 1], shortNames[i]);
  EXPECT_EQ(gEditedController, 4);
}

// A drawn id that a Controller already has is drawn again: the first number the seed gives is
// taken by a Controller put there before.
TEST_F(ControllerDefaults, AnIdInUseIsDrawnAgain) {
  const int32_t first = Random();
  // Seeding again makes the library's first draw equal to the number just taken. Without this the
  // ids would not collide and the second draw would go untested.
  SetRandomSeed(4711);
  auto* taken = static_cast<ControllerRecord*>(AllocClear(sizeof(ControllerRecord)));
  taken->id = first;
  gControllers[0] = taken;
  gControllerCount = 1;
  InitControllerLibrary();
  ASSERT_EQ(gControllerCount, 6);
  std::set<int32_t> ids;
  for (int i = 0; i < 6; ++i) ids.insert(gControllers[i]->id);
  EXPECT_EQ(ids.size(), 6u) << "no two Controllers share an id";
}

}  // namespace
