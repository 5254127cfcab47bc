/*
 * Checks how the bytes of a Setup file become a SetupFileImage through ReadSetupImage and go back
 * to bytes through EncodeSetupImage. The tests start from the image with only Preset 1, change or
 * shorten it at offsets counted from the block constants, and read it into a fresh SetupFileImage.
 * The status tells whether the read as a whole held, while the image's flags and counts tell which
 * of the later blocks arrived. The last two tests carry replies, aliases and view memories from
 * the image into the encoder's own argument types before they compare bytes.
 */
#include "data/setup/SetupFileImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "data/codecs/PresetCodec.h"
#include "data/codecs/SampleEditorViewMemoryCodec.h"
#include "tests/data/HexFixture.h"
#include "tests/data/OnlyPresetOneSetup.h"

namespace {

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
  // Slots 0 and 5 hold aliases of different lengths, 12 and 5 bytes, so a reader that ignored the
  // stored sizes would misplace the second one and every block after it.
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
  // An assertion rather than an expectation, because the next lines index the vector up to 3.
  ASSERT_EQ(image.viewMemories.size(), 4u);
  EXPECT_EQ(image.viewMemories[0].used, 0x42000000);
  EXPECT_EQ(image.viewMemories[3].state.zone.reserved1044[51], 0x43);
}

TEST(SetupFileImage, OnlyTheThreeVersionsAreRead) {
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
    // A refused version must leave no Preset behind, so the pointer is set exactly when the status
    // is Read.
    EXPECT_EQ(image.presets[0] != nullptr, c.status == SetupImageStatus::Read) << c.version;
  }
  SetupFileImage image;
  // The first three bytes of 120303 (0x0001D5EF), one short of a whole version word. Such a file
  // counts as WrongVersion, not as Failed.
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
    size_t views;  // whole view memories
    // Bytes of the view memory the cut falls in, expected in image.cutViewMemory; rows that end
    // before the view memories leave it 0.
    size_t cutViewBytes = 0;
  };
  // A cut up to the aliases fails the whole read; from the key map on the read succeeds and keeps
  // what came whole. At kBlock8 + 52 * 5 + 3, five Snap Sets of 52 bytes arrived and 3 bytes of
  // the sixth, so snapSets is 5. In the last row one view memory of 23756 bytes is whole and 100
  // bytes of the next are left over.
  const Cut cuts[] = {
      {2000, SetupImageStatus::Failed, false, 0, false, 0},              // preferences
      {4000, SetupImageStatus::Failed, false, 0, false, 0},              // presence table
      {4132 + 42543, SetupImageStatus::Failed, false, 0, false, 0},      // the Preset
      {kBlock5 + 1000, SetupImageStatus::Failed, false, 0, false, 0},    // references
      {kBlock6 + 14, SetupImageStatus::Failed, false, 0, false, 0},      // aliases
      {kBlock7 + 1535, SetupImageStatus::Read, false, 0, false, 0},      // key map
      {kBlock8 + 52 * 5 + 3, SetupImageStatus::Read, true, 5, false, 0}, // Snap Sets
      {kBlock9 + 2207, SetupImageStatus::Read, true, 128, false, 0},     // Environments
      {kBlock10 + 100, SetupImageStatus::Read, true, 128, true, 0, 100},  // view memories
      {kBlock10 + 23756 + 100, SetupImageStatus::Read, true, 128, true, 1, 100},
  };
  for (const Cut& c : cuts) {
    std::vector<uint8_t> file = OnlyPresetOne();
    file.resize(c.length);
    SetupFileImage image;
    const SetupImageResult result = ReadSetupImage(file, image);
    EXPECT_EQ(result.status, c.status) << c.length;
    if (c.status == SetupImageStatus::Failed) {
      // -39 is the Mac OS end-of-file error, eofErr.
      EXPECT_EQ(result.error, -39) << c.length;
      EXPECT_EQ(image.presets[0], nullptr) << c.length;  // freed again
      continue;
    }
    EXPECT_EQ(image.keyMapRead, c.keyMap) << c.length;
    EXPECT_EQ(image.snapSetsRead, c.snapSets) << c.length;
    EXPECT_EQ(image.environmentsRead, c.environments) << c.length;
    EXPECT_EQ(image.viewMemories.size(), c.views) << c.length;
    EXPECT_EQ(image.cutViewMemory.size(), c.cutViewBytes) << c.length;
  }
}

TEST(SetupFileImage, BadWordsAreRefusedOrMended) {
  {  // An alias size reaching past the end of the file.
    std::vector<uint8_t> file = OnlyPresetOne();
    // The alias sizes are 4-byte words from kBlock5 + 40, one for each slot; this one is slot 5's.
    PutWord(file, kBlock5 + 40 + 4 * 5, static_cast<uint32_t>(kFileSize));
    SetupFileImage image;
    EXPECT_EQ(ReadSetupImage(file, image).status, SetupImageStatus::Failed);
  }
  {  // An alias size no alias has.
    std::vector<uint8_t> file = OnlyPresetOne();
    // The four view memories alone take 4 * 23756 = 95024 bytes after the aliases, so 65536 bytes
    // would still fit in the file. The refusal therefore tests the limit on the size itself, not
    // the end of the file.
    PutWord(file, kBlock5 + 40, 65536);
    SetupFileImage image;
    EXPECT_EQ(ReadSetupImage(file, image).status, SetupImageStatus::Failed);
  }
  // The count must be 1 to 9 and the current index below it. The image holds two Environments, so
  // a current of 2 is already out of range. A bad word here drops the Environments but leaves the
  // status at Read.
  const struct {
    size_t at;
    uint32_t value;
    size_t width;
  } environmentCases[] = {{kBlock9, 0, 4}, {kBlock9, 10, 4}, {kBlock9 + 4, 2, 4},
                          {kBlock9 + 4, 0xFFFFFFFF, 4}};
  for (const auto& c : environmentCases) {
    std::vector<uint8_t> file = OnlyPresetOne();
    PutWord(file, c.at, c.value, c.width);
    SetupFileImage image;
    ASSERT_EQ(ReadSetupImage(file, image).status, SetupImageStatus::Read);
    EXPECT_FALSE(image.environmentsRead) << c.at << " " << c.value;
  }
  // From here one image carries several bad words at once, each in a field of its own, and all are
  // mended in a single read. Key map entries are 12 bytes: channel, note at +4, velocity at +8.
  std::vector<uint8_t> file = OnlyPresetOne();
  PutWord(file, kBlock7 + 12, 0);          // letter 'B' without a channel
  // Entries 0 to 25 are the letters, so digit '1' is entry 26 + 1 = 27. Unlike the letter, it is
  // checked for its default note and velocity too: 37 and 127.
  PutWord(file, kBlock7 + 12 * 27, 0);     // digit '1' without a channel: its defaults
  PutWord(file, kBlock7 + 12 * 2 + 4, 200);
  file[kBlock7 + 512 + 4 * 7 + 1] = 1;     // a latched key
  // Limits stand 3 bytes to a key with the note second. A lowest note above the highest is mended
  // by exchanging the two, so 100..50 reads back as 50..100.
  file[kBlock7 + 1024 + 3 * 4 + 1] = 100;  // key 'E' note limits 100..50
  file[kBlock7 + 1280 + 3 * 4 + 1] = 50;
  file[kBlock9 + 8 + 9] = 7;               // an open flag
  // Past the count and current words (8 bytes), records are 10 bytes each, with the z-rank at +8
  // and the open flag at +9. This is record 1 of the first Environment, and 40 comes back as the
  // top rank, 22.
  file[kBlock9 + 8 + 10 + 8] = 40;         // a z-rank
  // Fills the whole 16-byte name and leaves no NUL; the read keeps 15 characters and ends the
  // string in the last byte.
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
  static SampleEditorViewMemory views[kViewMemoryCount];
  // Both calls share the references and views filled from the first image; the other blocks come
  // from the argument. The views must be copied in before the first call.
  const auto write = [&](const SetupFileImage& from) {
    return EncodeSetupImage(from.preferences, from.presets, references,
                            std::span<const uint8_t, kKeyboardMapImageSize>(from.previousKeyMap),
                            from.keyMap, from.snapSets, from.environments,
                            views);
  };
  std::copy(image.viewMemories.begin(), image.viewMemories.end(), views);
  const std::vector<uint8_t> first = write(image);
  ASSERT_EQ(first.size(), kFileSize);
  // The presence word is written as 1; everything else as it was read.
  std::vector<uint8_t> expected = file;
  // Preset 1's word in the presence table, which runs from 3620 to the first Preset at 4132: 512
  // bytes, or 128 words.
  PutWord(expected, 3620, 1);
  EXPECT_EQ(first, expected);
  SetupFileImage again;
  ASSERT_EQ(ReadSetupImage(first, again).status, SetupImageStatus::Read);
  EXPECT_EQ(write(again), first);
}

TEST(SetupFileImage, FourStoredViewsAreWrittenAndReadBackByteForByte) {
  // The four memories of a file, each the stored view of the fixture with its own view start.
  std::vector<uint8_t> file = OnlyPresetOne();
  const std::vector<uint8_t> memory = ReadHexFixture("view-memory.hex", kSampleEditorViewMemorySize);
  for (size_t k = 0; k < kViewMemoryCount; ++k) {
    std::copy(memory.begin(), memory.end(), file.begin() + static_cast<ptrdiff_t>(kBlock10 + k * kSampleEditorViewMemorySize));
    // A different view start in each memory, 1000 to 1003, shows that none is read into another's
    // place.
    PutWord(file, kBlock10 + k * kSampleEditorViewMemorySize + 22560, static_cast<uint32_t>(1000 + k));
    // No mends needed: a play mode in range and no addresses.
    PutWord(file, kBlock10 + k * kSampleEditorViewMemorySize + 23040, 2);
    // Clears 62 of the 64 words from 22752 to 23004; the two skipped keep the fixture's values and
    // must survive the round trip as well.
    for (size_t at = 22752; at <= 23004; at += 4)
      if (at != 22852 && at != 22860) PutWord(file, kBlock10 + k * kSampleEditorViewMemorySize + at, 0);
  }
  SetupFileImage image;
  ASSERT_EQ(ReadSetupImage(file, image).status, SetupImageStatus::Read);
  ASSERT_EQ(image.viewMemories.size(), 4u);
  static SampleEditorViewMemory views[kViewMemoryCount];
  std::copy(image.viewMemories.begin(), image.viewMemories.end(), views);
  for (int k = 0; k < kViewMemoryCount; ++k) {
    EXPECT_EQ(views[k].used, 1);
    EXPECT_EQ(views[k].state.viewStart, 1000 + k);
    EXPECT_EQ(views[k].state.zone.play.playMode, 2);
  }
  LibraryReferenceBlock references;
  for (int slot = 0; slot < kLibraryReferenceSlots; ++slot) {
    references.slots[slot].reply = image.replies[slot];
    references.slots[slot].alias = image.aliases[slot];
  }
  std::vector<uint8_t> written =
      EncodeSetupImage(image.preferences, image.presets, references,
                       std::span<const uint8_t, kKeyboardMapImageSize>(image.previousKeyMap), image.keyMap,
                       image.snapSets, image.environments, views);
  // std::equal below takes its length from the written bytes alone, so equal sizes keep it inside
  // the file.
  ASSERT_EQ(written.size(), file.size());
  // Compares from the view memories on, since earlier bytes such as the presence word may be
  // written differently from how they were read.
  EXPECT_TRUE(std::equal(written.begin() + kBlock10, written.end(), file.begin() + kBlock10));
}

}  // namespace
