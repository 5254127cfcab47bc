// Words of the Setup file beyond their bounds, read through ReadSetupFile: each row changes
// the image with only Preset 1 and checks the value the read leaves in the running Setup.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "tests/data/LibraryWorld.h"
#include "data/libraries/ClearLibraries.h"
#include "data/setup/DefaultSetup.h"
#include "data/setup/EnvironmentList.h"
#include "data/setup/KeyboardMap.h"
#include "data/libraries/Libraries.h"
#include "data/libraries/LibraryWriters.h"
#include "data/codecs/MacRoman.h"
#include "data/records/MidiSnapshotDefaults.h"
#include "data/records/PresetRecord.h"
#include "data/setup/ReadSetupFile.h"
#include "data/setup/SetupChanged.h"
#include "data/setup/SetupSession.h"
#include "data/records/SnapSetRecord.h"
#include "data/files/StandardFileReply.h"
#include "tests/data/HexFixture.h"
#include "tests/data/OnlyPresetOneSetup.h"
#include "tests/support/ScriptedFileDialogs.h"

namespace {

constexpr size_t kPreset = 4132;
constexpr size_t kSnapshotsReply = kBlock5 + 80 + 88 * 5;  // the Midi Snapshot library's reply
constexpr int kSnapshots = 3;                               // in the library file "Snaps"

// A change of the image: `width` bytes of `value` at `at`.
struct Poke {
  size_t at;
  uint32_t value;
  size_t width;
};

struct Row {
  const char* what;
  Poke poke;
  Poke also;  // a second change where the row needs one; width 0: none
  int32_t (*field)();
  int32_t expected;
};

const PresetRecord& Solo() { return *gPresets[0]; }
// A corner's snapshot: -1 for the built-in empty one, else its place in the library.
int32_t Corner(int set, int corner) {
  const SnapSetCorner& c = gSnapSets[set].corners[corner];
  if (c.snapshot == &gEmptyMidiSnapshot) return c.snapshotIndex == 0 ? -1 : -2;
  for (int32_t i = 0; i < gMidiSnapshotCount; ++i)
    if (c.snapshot == gMidiSnapshots[i]) return c.snapshotIndex == i ? i : -3;
  return -4;
}

constexpr Poke kNone{0, 0, 0};
// Controller 6 is one beyond the library (5): its source is 135 + 5 = 140 and its bit in the
// routing mask is that of destination 3.
constexpr Poke kControllerSixRouted{kPreset + 14352 + 4 * 140, 1u << 3, 4};

const Row kRows[] = {
    // Presets.
    {"controller beyond the library", {kPreset + 32784 + 2 * 3, 6, 2}, kControllerSixRouted,
     [] { return int32_t{Solo().parameterController[0][3]}; }, 0},
    {"its routing bit", {kPreset + 32784 + 2 * 3, 6, 2}, kControllerSixRouted,
     [] { return Solo().routing[0][140]; }, 0},
    {"last controller of the library", {kPreset + 32784 + 2 * 3, 5, 2}, kNone,
     [] { return int32_t{Solo().parameterController[0][3]}; }, 5},
    {"negative controller", {kPreset + 32784 + 2 * 40, 0xFFFF, 2}, kNone,
     [] { return int32_t{Solo().parameterController[1][8]}; }, 0},
    {"environment = count", {kPreset + 42120, 2, 4}, kNone, [] { return Solo().environment; }, 0},
    {"last environment", {kPreset + 42120, 1, 4}, kNone, [] { return Solo().environment; }, 1},
    {"negative environment", {kPreset + 42120, 0xFFFFFFFF, 4}, kNone,
     [] { return Solo().environment; }, 0},
    {"range key above its key", {kPreset + 4112 + 10, 11, 1}, kNone,
     [] { return int32_t{Solo().rangeKey[0][10]}; }, 10},
    {"range key at its key", {kPreset + 4112 + 10, 10, 1}, kNone,
     [] { return int32_t{Solo().rangeKey[0][10]}; }, 10},
    {"range key of layer 2 key 0", {kPreset + 4112 + 128, 5, 1}, kNone,
     [] { return int32_t{Solo().rangeKey[1][0]}; }, 0},
    {"sample file mode 5", {kPreset + 42064, 5, 4}, kNone, [] { return Solo().sampleFileMode; }, 0},
    {"negative sample file mode", {kPreset + 42064, 0xFFFFFFFF, 4}, kNone,
     [] { return Solo().sampleFileMode; }, 0},
    {"sample file mode 4", {kPreset + 42064, 4, 4}, kNone, [] { return Solo().sampleFileMode; }, 4},
    // The key map.
    {"channel 17", {kBlock7 + 12, 17, 4}, kNone, [] { return gKeyboardMap.entries[1].channel; }, 16},
    {"channel 0 of a letter", {kBlock7 + 12, 0, 4}, kNone,
     [] { return gKeyboardMap.entries[1].channel; }, 1},
    {"negative channel", {kBlock7 + 12, 0xFFFFFFFF, 4}, kNone,
     [] { return gKeyboardMap.entries[1].channel; }, 1},
    {"digit 0 without a channel", {kBlock7 + 12 * 26, 0, 4}, kNone,
     [] { return gKeyboardMap.entries[26].note; }, 36},
    {"digit 9 without a channel", {kBlock7 + 12 * 35, 0, 4}, kNone,
     [] { return gKeyboardMap.entries[35].channel * 1000 + gKeyboardMap.entries[35].velocity; },
     1127},
    {"note 128", {kBlock7 + 4, 128, 4}, kNone, [] { return gKeyboardMap.entries[0].note; }, 127},
    {"negative note", {kBlock7 + 4, 0xFFFFFFFF, 4}, kNone,
     [] { return gKeyboardMap.entries[0].note; }, 0},
    {"velocity 1000", {kBlock7 + 8, 1000, 4}, kNone,
     [] { return gKeyboardMap.entries[0].velocity; }, 127},
    {"lowest channel 0", {kBlock7 + 1024 + 3 * 2, 0, 1}, kNone,
     [] { return int32_t{gKeyboardMap.lowest[2].channel}; }, 1},
    {"highest channel 17", {kBlock7 + 1280 + 3 * 2, 17, 1}, kNone,
     [] { return int32_t{gKeyboardMap.highest[2].channel}; }, 16},
    {"highest velocity 200", {kBlock7 + 1280 + 3 * 2 + 2, 200, 1}, kNone,
     [] { return int32_t{gKeyboardMap.highest[2].velocity}; }, 127},
    {"lowest note above the highest", {kBlock7 + 1024 + 3 * 3 + 1, 121, 1}, kNone,
     [] { return gKeyboardMap.lowest[3].note * 1000 + gKeyboardMap.highest[3].note; }, 120121},
    {"a latched key", {kBlock7 + 512 + 4 * 5 + 1, 1, 1}, kNone,
     [] { return int32_t{gKeyboardMap.flags[5].latched}; }, 0},
    // Snap Sets.
    {"a name without its NUL", {kBlock8 + 52 * 3 + 12, 0x6E6E6E6E, 4},
     {kBlock8 + 52 * 3 + 16, 0x6E6E6E6E, 4},
     [] { return static_cast<int32_t>(std::strlen(gSnapSets[3].name)); }, 15},
    {"corner -1", {kBlock8 + 20, 0xFFFFFFFF, 4}, kNone, [] { return Corner(0, 0); }, -1},
    {"corner = count", {kBlock8 + 52 + 28, kSnapshots, 4}, kNone, [] { return Corner(1, 1); }, -1},
    {"corner beyond every library", {kBlock8 + 52 + 28, 200, 4}, kNone,
     [] { return Corner(1, 1); }, -1},
    {"last corner in the library", {kBlock8 + 52 + 28, kSnapshots - 1, 4}, kNone,
     [] { return Corner(1, 1); }, kSnapshots - 1},
    // Environments: a bad count or current keeps the old list (one Environment).
    {"no Environment", {kBlock9, 0, 4}, kNone, [] { return gEnvironments.count; }, 1},
    {"ten Environments", {kBlock9, 10, 4}, kNone, [] { return gEnvironments.count; }, 1},
    {"nine Environments", {kBlock9, 9, 4}, kNone, [] { return gEnvironments.count; }, 9},
    {"current = count", {kBlock9 + 4, 2, 4}, kNone, [] { return gEnvironments.count; }, 1},
    {"negative current", {kBlock9 + 4, 0xFFFFFFFF, 4}, kNone, [] { return gEnvironments.count; }, 1},
    {"z-rank 23", {kBlock9 + 8 + 220 + 10 * 4 + 8, 23, 1}, kNone,
     [] { return int32_t{gEnvironments.environments[1][4].zRank}; }, 22},
    {"z-rank 22", {kBlock9 + 8 + 220 + 10 * 4 + 8, 22, 1}, kNone,
     [] { return int32_t{gEnvironments.environments[1][4].zRank}; }, 22},
    {"open 2", {kBlock9 + 8 + 9, 2, 1}, kNone,
     [] { return int32_t{gEnvironments.environments[0][0].open}; }, 1},
};

class SetupBadInput : public LibraryWorld {
protected:
  void SetUp() override {
    LibraryWorld::SetUp();
    ClearAllLibraries();
    // The Midi Snapshot library the Setup names, so that corners have snapshots to name.
    for (int i = 0; i < kSnapshots; ++i) CreateEmptySnapshot();
    gWorkingFileReply = StandardFileReply{};
    gWorkingFileReply.file = folder.File("Snaps");
    gWorkingFileReply.replacing = true;
    ASSERT_EQ(WriteMidiSnapshotLibraryFile(), 0);
    ClearAllLibraries();
    BuildDefaultSetup();
    gRunState = 1;
  }
  void TearDown() override {
    ClearAllLibraries();
    gSetupFileReply = StandardFileReply{};
    gSetupHasCurrentFile = 0;
    gSetupChanged = gPresetModified = 0;
    gRunState = 1;
    LibraryWorld::TearDown();
  }
  ScopedScriptedDialogs dialogs;  // every file asked for is cancelled
};

TEST_F(SetupBadInput, EachWordBeyondItsBoundsIsMended) {
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.what);
    std::vector<uint8_t> file = OnlyPresetOne();
    // The reply of the Midi Snapshot library names "Snaps" beside the Setup.
    file[kSnapshotsReply + 12] = 5;
    std::memcpy(&file[kSnapshotsReply + 13], "Snaps", 5);
    PutWord(file, row.poke.at, row.poke.value, row.poke.width);
    if (row.also.width > 0) PutWord(file, row.also.at, row.also.value, row.also.width);
    WriteBytes(folder.Path("Bad Setup"), file);
    gSetupFileReply = StandardFileReply{};
    gSetupFileReply.file = folder.File("Bad Setup");
    gSetupFileReply.good = true;
    gEnvironments = EnvironmentList{1, 0, {}};

    ASSERT_TRUE(ReadSetupFile());
    ASSERT_NE(gPresets[0], nullptr);
    ASSERT_EQ(gControllerCount, 5);
    ASSERT_EQ(gMidiSnapshotCount, kSnapshots);
    EXPECT_EQ(row.field(), row.expected);
  }
}

// A file that ends inside a Snap Set keeps what arrived of it: the name as far as it came,
// the corners that came whole; the rest is the Snap Set the Setup had.
TEST_F(SetupBadInput, ACutInsideASnapSetKeepsWhatArrived) {
  struct Cut {
    size_t at;  // bytes of Snap Set 4 that arrived
    const char* name;
    int32_t cornerA;
  };
  const Cut cuts[] = {{4 + 3, "Pad", 0}, {20, "Pad Four", 0}, {20 + 8 + 3, "Pad Four", 2}};
  for (const Cut& cut : cuts) {
    SCOPED_TRACE(cut.at);
    std::vector<uint8_t> file = OnlyPresetOne();
    file[kSnapshotsReply + 12] = 5;
    std::memcpy(&file[kSnapshotsReply + 13], "Snaps", 5);
    PutWord(file, kBlock8 + 52 * 3 + 20, 2, 4);
    file.resize(kBlock8 + 52 * 3 + cut.at);
    WriteBytes(folder.Path("Cut Setup"), file);
    gSetupFileReply = StandardFileReply{};
    gSetupFileReply.file = folder.File("Cut Setup");
    ASSERT_TRUE(ReadSetupFile());
    ASSERT_EQ(gMidiSnapshotCount, kSnapshots);
    EXPECT_EQ(BoundedField(gSnapSets[3].name), cut.name);
    EXPECT_EQ(gSnapSets[3].corners[0].snapshotIndex, cut.cornerA);
    EXPECT_EQ(BoundedField(gSnapSets[4].name), "Snap Set 5");
  }
}

}  // namespace
