/*
 * Checks ReadSetupImage and EncodeSetupImage against a Setup file built byte by byte from offsets
 * worked out by hand. OnlyPresetOne makes the good file, and the tests read, cut, spoil or rewrite
 * copies of it, so a layout change there reaches them all. The offsets form a chain in which each
 * block starts where the one before ends. Up to the aliases a short block fails the whole read;
 * from the key map on, the read succeeds and keeps what came before the cut.
 */
#include "data/SetupFileImage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "data/PresetCodec.h"
#include "tests/data/HexFixture.h"

namespace {

// Block sizes as the file lays them out, worked out by hand.
constexpr size_t kBlock5 = 4132 + 42544;  // only Preset 1 present
// The two aliases have different lengths and byte patterns, so a reader that swaps them or starts
// the second in the wrong place is caught.
constexpr size_t kAliasA = 12;            // slot 0 (Zones)
constexpr size_t kAliasB = 5;             // slot 5 (Midi Snapshots), the last one written
constexpr size_t kBlock6 = kBlock5 + 2496;
// The aliases lie back to back without padding: 49172 + 12 + 5 = 49189. The later blocks therefore
// start at odd offsets, and their positions depend on the stored alias sizes.
constexpr size_t kBlock7 = kBlock6 + kAliasA + kAliasB;
constexpr size_t kBlock8 = kBlock7 + 1536;
// 6656 bytes are 128 Snap Sets of 52 bytes each.
constexpr size_t kBlock9 = kBlock8 + 6656;
constexpr size_t kBlock10 = kBlock9 + 2208;
constexpr size_t kFileSize = kBlock10 + 95024;

// A Setup file with only Preset 1, two aliases and recognisable bytes in every block.
std::vector<uint8_t> OnlyPresetOne() {
  std::vector<uint8_t> f(kFileSize, 0);
  PutWord(f, 0, 120303);
  PutWord(f, 4, 201101);
  PutWord(f, 4 + 0x1B8, 30000);
  PutWord(f, 3620, 0x0BADF00D);  // a stored pointer: only non-zero matters
  // Preset 1: name "Solo".
  std::memcpy(&f[4132], "Solo", 4);
  // The values run from 2 to 19, one per word, so a shifted or swapped slider source would break
  // the byte comparison in the round-trip test.
  for (uint32_t k = 0; k < 18; ++k) PutWord(f, 4132 + 42280 + 4 * k, k + 2);  // slider sources
  // File locations are written with volume -1.
  for (size_t file : {0x0E0u, 0x126u, 0x16Cu}) PutWord(f, 4 + file, 0xFFFF, 2);
  // Ten replies of 88 bytes start at 80, after the handle words and the alias sizes, and end at 80
  // + 880 = 960, where the previous key-map image begins.
  for (size_t reply = 0; reply < 10; ++reply) PutWord(f, kBlock5 + 80 + 88 * reply + 6, 0xFFFF, 2);
  // Reference block: alias sizes of slots 0 and 5 (ten int32 after ten handle words).
  PutWord(f, kBlock5 + 40 + 4 * 0, kAliasA);
  PutWord(f, kBlock5 + 40 + 4 * 5, kAliasB);
  f[kBlock5 + 960] = 0x77;  // the previous key-map image: never the current map
  for (size_t i = 0; i < kAliasA; ++i) f[kBlock6 + i] = static_cast<uint8_t>(0xA0 + i);
  for (size_t i = 0; i < kAliasB; ++i) f[kBlock6 + kAliasA + i] = static_cast<uint8_t>(0xB0 + i);
  // Key map: key 'A' channel 2 note 50 velocity 90, limits 1..16, 0..120, 0..127 for all keys.
  PutWord(f, kBlock7, 2);
  PutWord(f, kBlock7 + 4, 50);
  PutWord(f, kBlock7 + 8, 90);
  // Keys 0 to 25 are the letters and 26 to 35 the digits. The keys after 'A' need channel 1
  // because a stored channel of 0 is mended on reading, which would spoil the byte-identical round
  // trip. The limits take three bytes per key, for channel, note and velocity, with the lowest at
  // 1024 and the highest at 1280.
  for (size_t k = 0; k < 36; ++k) {
    if (k > 0) PutWord(f, kBlock7 + 12 * k, 1);
    f[kBlock7 + 1024 + 3 * k] = 1;
    f[kBlock7 + 1280 + 3 * k] = 16;
    f[kBlock7 + 1280 + 3 * k + 1] = 120;
    f[kBlock7 + 1280 + 3 * k + 2] = 127;
  }
  std::memcpy(&f[kBlock8 + 52 * 3 + 4], "Pad Four", 8);
  // Two Environments with number 1 current, which is the last index that count allows.
  PutWord(f, kBlock9, 2);
  PutWord(f, kBlock9 + 4, 1);
  f[kBlock10] = 0x42;
  // Marking the very last byte shows that the view memories are read to the end of the file.
  f[kFileSize - 1] = 0x43;
  return f;
}

TEST(SetupFileImage, OnlyPresetOneReadsEveryBlockFromItsOffset) {
  const std::vector<uint8_t> file = OnlyPresetOne();
  SetupFileImage image;
  const SetupImageResult result = ReadSetupImage(file, image);
  ASSERT_EQ(result.status, SetupImageStatus::Read);
  EXPECT_EQ(image.preferences.sampleBufferMs, 30000);
  ASSERT_NE(image.presets[0], nullptr);
  EXPECT_STREQ(image.presets[0]->name, "Solo");
  EXPECT_NE(image.presets[0]->activity, nullptr);
  for (int slot = 1; slot < kMaxPresets; ++slot) EXPECT_EQ(image.presets[slot], nullptr);
  EXPECT_EQ(image.aliases[0], (std::vector<uint8_t>{0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6,
                                                    0xA7, 0xA8, 0xA9, 0xAA, 0xAB}));
  EXPECT_EQ(image.aliases[5], (std::vector<uint8_t>{0xB0, 0xB1, 0xB2, 0xB3, 0xB4}));
  EXPECT_EQ(image.previousKeyMap[0], 0x77);
  ASSERT_TRUE(image.keyMapRead);
  EXPECT_EQ(image.keyMap.entries[0].channel, 2);
  EXPECT_EQ(image.keyMap.entries[0].note, 50);
  EXPECT_EQ(image.snapSetsRead, 128);
  EXPECT_STREQ(image.snapSets[3].name, "Pad Four");
  ASSERT_TRUE(image.environmentsRead);
  EXPECT_EQ(image.environments.count, 2);
  EXPECT_EQ(image.environments.current, 1);
  // Asserted rather than expected, because front() and back() on an empty vector are undefined.
  ASSERT_EQ(image.viewMemories.size(), 95024u);
  EXPECT_EQ(image.viewMemories.front(), 0x42);
  EXPECT_EQ(image.viewMemories.back(), 0x43);
}

TEST(SetupFileImage, OnlyTheThreeVersionsAreRead) {
  // 120302 and 120304 sit on either side of an accepted version, so a reader that took a range
  // instead of exact numbers would fail here.
  const struct {
    uint32_t version;
    SetupImageStatus status;
  } cases[] = {{120303, SetupImageStatus::Read},         {100402, SetupImageStatus::Read},
               {50802, SetupImageStatus::Read},          {120302, SetupImageStatus::WrongVersion},
               {120304, SetupImageStatus::WrongVersion}, {0, SetupImageStatus::WrongVersion}};
  for (const auto& c : cases) {
    std::vector<uint8_t> file = OnlyPresetOne();
    PutWord(file, 0, c.version);
    SetupFileImage image;
    EXPECT_EQ(ReadSetupImage(file, image).status, c.status) << c.version;
    EXPECT_EQ(image.presets[0] != nullptr, c.status == SetupImageStatus::Read) << c.version;
  }
  SetupFileImage image;
  // These are the first three bytes of 120303 (0x0001D5EF). A file too short for its version word
  // counts as a wrong version, not as a failed read.
  const std::vector<uint8_t> tiny{0x00, 0x01, 0xD5};
  EXPECT_EQ(ReadSetupImage(tiny, image).status, SetupImageStatus::WrongVersion);
}

TEST(SetupFileImage, ACutInsideEachBlock) {
  struct Cut {
    size_t length;
    SetupImageStatus status;
    bool keyMap;
    int snapSets;
    bool environments;
    size_t views;
  };
  // Most cuts fall just short of a boundary or partway into a block. At kBlock6 + 14 the first
  // alias is whole but only two of the second's five bytes are left. At kBlock8 + 52 * 5 + 3 five
  // Snap Sets are complete and the sixth is dropped. The view memories have no minimum: 100 bytes
  // left are 100 bytes kept.
  const Cut cuts[] = {
      {2000, SetupImageStatus::Failed, false, 0, false, 0},              // preferences
      {4000, SetupImageStatus::Failed, false, 0, false, 0},              // presence table
      {4132 + 42543, SetupImageStatus::Failed, false, 0, false, 0},      // the Preset
      {kBlock5 + 1000, SetupImageStatus::Failed, false, 0, false, 0},    // references
      {kBlock6 + 14, SetupImageStatus::Failed, false, 0, false, 0},      // aliases
      {kBlock7 + 1535, SetupImageStatus::Read, false, 0, false, 0},      // key map
      {kBlock8 + 52 * 5 + 3, SetupImageStatus::Read, true, 5, false, 0}, // Snap Sets
      {kBlock9 + 2207, SetupImageStatus::Read, true, 128, false, 0},     // Environments
      {kBlock10 + 100, SetupImageStatus::Read, true, 128, true, 100},    // view memories
  };
  for (const Cut& c : cuts) {
    std::vector<uint8_t> file = OnlyPresetOne();
    file.resize(c.length);
    SetupFileImage image;
    const SetupImageResult result = ReadSetupImage(file, image);
    EXPECT_EQ(result.status, c.status) << c.length;
    if (c.status == SetupImageStatus::Failed) {
      EXPECT_EQ(result.error, -39) << c.length;
      EXPECT_EQ(image.presets[0], nullptr) << c.length;  // freed again
      // The remaining expectations describe an image that was read, so the last four columns of a
      // failed case are not checked.
      continue;
    }
    EXPECT_EQ(image.keyMapRead, c.keyMap) << c.length;
    EXPECT_EQ(image.snapSetsRead, c.snapSets) << c.length;
    EXPECT_EQ(image.environmentsRead, c.environments) << c.length;
    EXPECT_EQ(image.viewMemories.size(), c.views) << c.length;
  }
}

TEST(SetupFileImage, BadWordsAreRefusedOrMended) {
  {  // An alias size reaching past the end of the file.
    std::vector<uint8_t> file = OnlyPresetOne();
    PutWord(file, kBlock5 + 40 + 4 * 5, static_cast<uint32_t>(kFileSize));
    SetupFileImage image;
    EXPECT_EQ(ReadSetupImage(file, image).status, SetupImageStatus::Failed);
  }
  {  // An alias size no alias has.
    std::vector<uint8_t> file = OnlyPresetOne();
    // 49172 + 65536 still lies inside the 154613-byte file, so it is the size itself that is
    // refused, not its reach.
    PutWord(file, kBlock5 + 40, 65536);
    SetupFileImage image;
    EXPECT_EQ(ReadSetupImage(file, image).status, SetupImageStatus::Failed);
  }
  const struct {
    size_t at;
    uint32_t value;
    size_t width;
  } environmentCases[] = {{kBlock9, 0, 4}, {kBlock9, 10, 4}, {kBlock9 + 4, 2, 4},
                          {kBlock9 + 4, 0xFFFFFFFF, 4}};
  // A count of 0 or 10 is refused, and so is a current index of 2 with a count of 2, or of -1.
  // Only the Environments are given up; the read as a whole still succeeds.
  for (const auto& c : environmentCases) {
    std::vector<uint8_t> file = OnlyPresetOne();
    PutWord(file, c.at, c.value, c.width);
    SetupFileImage image;
    ASSERT_EQ(ReadSetupImage(file, image).status, SetupImageStatus::Read);
    EXPECT_FALSE(image.environmentsRead) << c.at << " " << c.value;
  }
  std::vector<uint8_t> file = OnlyPresetOne();
  PutWord(file, kBlock7 + 12, 0);          // letter 'B' without a channel
  // The stored note and velocity are 0 here, yet the key comes back as channel 1, note 37,
  // velocity 127: a digit without a channel takes all its defaults.
  PutWord(file, kBlock7 + 12 * 27, 0);     // digit '1' without a channel: its defaults
  // A note above the range is brought down to 127.
  PutWord(file, kBlock7 + 12 * 2 + 4, 200);
  file[kBlock7 + 512 + 4 * 7 + 1] = 1;     // a latched key
  // Crossed limits are exchanged rather than reset, so 100..50 is read as 50..100.
  file[kBlock7 + 1024 + 3 * 4 + 1] = 100;  // key 'E' note limits 100..50
  file[kBlock7 + 1280 + 3 * 4 + 1] = 50;
  // Entries are 10 bytes long and start 8 bytes into the block, with the z-rank in byte 8 and the
  // open flag in byte 9. An open flag of 7 becomes 1, and the next entry's rank of 40 becomes 22.
  file[kBlock9 + 8 + 9] = 7;               // an open flag
  file[kBlock9 + 8 + 10 + 8] = 40;         // a z-rank
  // Fills 16 name bytes and leaves no terminator; the reader must keep 15 characters and end the
  // string itself.
  std::memset(&file[kBlock8 + 4], 'n', 16);
  SetupFileImage image;
  ASSERT_EQ(ReadSetupImage(file, image).status, SetupImageStatus::Read);
  ASSERT_TRUE(image.keyMapRead);
  EXPECT_EQ(image.keyMap.entries[1].channel, 1);
  EXPECT_EQ(image.keyMap.entries[27].channel, 1);
  EXPECT_EQ(image.keyMap.entries[27].note, 37);
  EXPECT_EQ(image.keyMap.entries[27].velocity, 127);
  EXPECT_EQ(image.keyMap.entries[2].note, 127);
  EXPECT_EQ(image.keyMap.flags[7].latched, 0);
  EXPECT_EQ(image.keyMap.lowest[4].note, 50);
  EXPECT_EQ(image.keyMap.highest[4].note, 100);
  EXPECT_EQ(image.environments.environments[0][0].open, 1);
  EXPECT_EQ(image.environments.environments[0][1].zRank, 22);
  EXPECT_EQ(std::strlen(image.snapSets[0].name), 15u);
}

TEST(SetupFileImage, WriteReadWriteIsByteIdentical) {
  const std::vector<uint8_t> file = OnlyPresetOne();
  SetupFileImage image;
  ASSERT_EQ(ReadSetupImage(file, image).status, SetupImageStatus::Read);
  LibraryReferenceBlock references;
  for (int slot = 0; slot < kLibraryReferenceSlots; ++slot) {
    references.slots[slot].reply = image.replies[slot];
    references.slots[slot].alias = image.aliases[slot];
  }
  std::vector<uint8_t> views = image.viewMemories;
  // The fixed-extent span in the lambda requires exactly this many bytes.
  views.resize(kSampleEditorViewMemoriesSize);
  // The references and views are captured from the first read and serve both writes; the other
  // blocks come from the image passed in.
  const auto write = [&](const SetupFileImage& from) {
    return EncodeSetupImage(from.preferences, from.presets, references,
                            std::span<const uint8_t, kKeyboardMapImageSize>(from.previousKeyMap),
                            from.keyMap, from.snapSets, from.environments,
                            std::span<const uint8_t, kSampleEditorViewMemoriesSize>(views));
  };
  const std::vector<uint8_t> first = write(image);
  ASSERT_EQ(first.size(), kFileSize);
  // The presence word is written as 1; everything else as it was read.
  std::vector<uint8_t> expected = file;
  // The file held 0x0BADF00D here, of which only non-zero is kept.
  PutWord(expected, 3620, 1);
  EXPECT_EQ(first, expected);
  SetupFileImage again;
  ASSERT_EQ(ReadSetupImage(first, again).status, SetupImageStatus::Read);
  EXPECT_EQ(write(again), first);
}

}  // namespace
