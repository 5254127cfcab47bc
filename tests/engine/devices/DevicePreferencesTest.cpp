// The saved devices through the preferences: the file's ids, buffer sizes and pairs select the
// devices and their pairs at start-up, and gathering or converting an older Setup takes the
// selected ones.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/engine/FakeBackend.h"
#include "data/hooks/EngineAccess.h"
#include "data/setup/Preferences.h"
#include "data/setup/ReadSetupFile.h"
#include "engine/devices/AudioDevices.h"
#include "engine/devices/AudioPreferences.h"
#include "engine/AudioSetupControls.h"
#include "engine/EngineAccessInstall.h"
#include "engine/render/OutputMix.h"
#include "platform/audio/AudioBackends.h"
#include "tests/support/TempFolder.h"

namespace {

// Writes a 32-bit value with its highest byte first, whatever the byte order of the machine:
// 201101 is 0x0003118D and becomes 00 03 11 8D. The index is not checked, so at + 3 must lie
// inside the image.
void PutWord(std::vector<uint8_t>& image, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) image[at + i] = static_cast<uint8_t>(value >> (24 - 8 * i));
}

// The 16-bit counterpart of PutWord, used for the pair counts: 2 becomes 00 02.
void PutHalf(std::vector<uint8_t>& image, size_t at, uint16_t value) {
  image[at] = static_cast<uint8_t>(value >> 8);
  image[at + 1] = static_cast<uint8_t>(value);
}

// Array references keep the bus count in the type, so a list with too many entries does not
// compile. Each pair is an atomic and is stored on its own.
void SetLivePairs(const int8_t (&inputs)[kBusCount], const int8_t (&outputs)[kBusCount]) {
  for (int32_t b = 0; b < kBusCount; ++b) {
    gInputPairs[b].store(inputs[b]);
    gOutputPairs[b].store(outputs[b]);
  }
}

// Compares input and output of each bus and names the bus when they differ.
void ExpectLivePairs(const int8_t (&inputs)[kBusCount], const int8_t (&outputs)[kBusCount]) {
  for (int32_t b = 0; b < kBusCount; ++b) {
    EXPECT_EQ(gInputPairs[b].load(), inputs[b]) << "input " << b;
    EXPECT_EQ(gOutputPairs[b].load(), outputs[b]) << "output " << b;
  }
}

// Copies the closing NUL too. The text must fit its field: the first id runs from 0x284 to 0x384,
// which leaves 255 characters and the NUL.
void PutText(std::vector<uint8_t>& image, size_t at, const char* text) {
  std::memcpy(image.data() + at, text, std::strlen(text) + 1);
}

// Points the configuration folder at a temporary one, so the real preferences are neither read nor
// written, and lists two fake devices. Tests either store a file and read it, or fill gPreferences
// directly, and then restore or gather. No engine hooks are installed here; a test that needs them
// calls InstallEngineAccess itself.
struct DevicePreferences : ::testing::Test {
  void SetUp() override {
    ::setenv("XDG_CONFIG_HOME", config.path.c_str(), 1);
    ::setenv("XDG_CACHE_HOME", config.path.c_str(), 1);
    UseFakeBackends();
    InstallAudioSetupControls();
    // "one" becomes entry 0 with one pair each way, "two" entry 1 with two pairs. The tests below
    // count on this order.
    gFakeA.devices = {FakeDevice("one", 2, 2), FakeDevice("two", 4, 4)};
    EnumerateAudioDevices();
    gPreferences = PreferencesRecord{};
    gPreferencesLoaded = 0;
    gSavedDeviceWasMissing = 0;
  }
  void TearDown() override {
    // Takes the engine hooks out again. The gathering test relies on starting without them.
    SetEngineAccessHooks(EngineAccessHooks{});
    SetAudioBackends(nullptr, 0);
    gAudioDeviceCount = 0;
    gInputDevice = gOutputDevice = 0;
    gPreferences = PreferencesRecord{};
    gPreferencesLoaded = 0;
    // The live pairs and counts are globals outside the record, so clearing gPreferences alone
    // would leave them set for the next test.
    SetLivePairs({0, 0, 0, 0}, {0, 0, 0, 0});
    gInputPairCount = gOutputPairCount = 0;
  }
  // A preferences file of 3,616 bytes: the magic, the two ids and the two buffer sizes.
  void StoreFile(const char* input, const char* output, uint32_t inFrames, uint32_t outFrames) {
    StoreImage(Image(input, output, inFrames, outFrames));
  }
  std::vector<uint8_t> Image(const char* input, const char* output, uint32_t inFrames,
                             uint32_t outFrames) {
    // All zero, so fields a test does not write read as 0 and each text is followed by zeros.
    std::vector<uint8_t> image(3616, 0);
    PutWord(image, 0x000, 201101);
    PutText(image, 0x284, input);
    PutText(image, 0x384, output);
    PutWord(image, 0x484, inFrames);
    PutWord(image, 0x488, outFrames);
    return image;
  }
  void StoreImage(const std::vector<uint8_t>& image) {
    // The folder does not exist in the fresh temporary one and must be made before the file is
    // written.
    std::filesystem::create_directories(config.path + "/Vorn X");
    WriteBytes(config.path + "/Vorn X/Vorn X Preferences", image);
  }
  TempFolder config;
};

}  // namespace

TEST_F(DevicePreferences, TheFilesIdsAndSizesSelectTheDevicesAtStartUp) {
  // Input and output are crossed against the table order, so neither index could come from a
  // fallback to the first device on both sides.
  StoreFile("fake:two", "fake:one", 1024, 256);
  ReadPreferences();
  ASSERT_EQ(gPreferencesLoaded, 1);
  EXPECT_EQ(RestoreSavedAudioDevices(), 0);
  EXPECT_EQ(gInputDevice, 1);
  EXPECT_EQ(gOutputDevice, 0);
  EXPECT_EQ(gPreferences.inputBufferSize, 1024);
  EXPECT_EQ(gPreferences.outputBufferSize, 256);

  StoreFile("fake:gone", "fake:two", 100, 0);  // 100 and 0 are not offered sizes
  ReadPreferences();
  // The missing input makes the result 1 and falls back to entry 0, but the output found by its id
  // is still selected.
  EXPECT_EQ(RestoreSavedAudioDevices(), 1);
  EXPECT_EQ(gSavedDeviceWasMissing, 1);
  EXPECT_EQ(gInputDevice, 0);
  EXPECT_EQ(gOutputDevice, 1);
  EXPECT_EQ(gPreferences.inputBufferSize, 512);  // the devices' current size
  EXPECT_EQ(gPreferences.outputBufferSize, 512);
}

TEST_F(DevicePreferences, GatheringAndConvertingTakeTheSelectedDevicesAndTheirSizes) {
  // Gathering reads the devices through the engine hooks, so they must be in place first.
  InstallEngineAccess();
  gInputDevice = 1;
  gOutputDevice = 0;
  // Different sizes for the two sides, so a mix-up of input and output would show.
  ASSERT_EQ(SetDeviceBufferFrames(1, 2048, 1), 0);
  ASSERT_EQ(SetDeviceBufferFrames(0, 128, 0), 0);
  // Must be overwritten by the id of the selected device.
  std::snprintf(gPreferences.inputDeviceUid, kDeviceUidBytes, "stale");
  GatherPreferences();
  EXPECT_STREQ(gPreferences.inputDeviceUid, "fake:two");
  EXPECT_STREQ(gPreferences.outputDeviceUid, "fake:one");
  EXPECT_EQ(gPreferences.inputBufferSize, 2048);
  EXPECT_EQ(gPreferences.outputBufferSize, 128);

  // An older Setup's record has none of the device fields: they become the current ones.
  std::memset(gPreferences.inputDeviceUid, 'x', kDeviceUidBytes);
  std::memset(gPreferences.outputDeviceUid, 'y', kDeviceUidBytes);
  // Values that fit neither device: one left over after the conversion would show at once.
  std::memset(gPreferences.inputPairs, 3, kBusPairs);
  std::memset(gPreferences.outputPairs, 2, kBusPairs);
  gPreferences.inputDevicePairs = gPreferences.outputDevicePairs = 7;
  gPreferences.inputBufferSize = gPreferences.outputBufferSize = 0;
  // Moves the output after the first gathering, so "fake:two" proves that the selection is read
  // again. The size stays 128, as it belongs to the output side and was not changed.
  gOutputDevice = 1;
  FixOldSetupPreferences();
  EXPECT_STREQ(gPreferences.inputDeviceUid, "fake:two");
  EXPECT_STREQ(gPreferences.outputDeviceUid, "fake:two");
  EXPECT_EQ(gPreferences.inputBufferSize, 2048);
  EXPECT_EQ(gPreferences.outputBufferSize, 128);
  // The count is 1 although "two" has two pairs each way: the conversion writes a plain default,
  // bus A on the first pair, and does not count channels.
  EXPECT_EQ(gPreferences.inputDevicePairs, 1);
  EXPECT_EQ(gPreferences.outputDevicePairs, 1);
  const uint8_t busAOnly[kBusPairs] = {1, 0, 0, 0};
  EXPECT_EQ(std::memcmp(gPreferences.inputPairs, busAOnly, kBusPairs), 0);
  EXPECT_EQ(std::memcmp(gPreferences.outputPairs, busAOnly, kBusPairs), 0);
}

TEST_F(DevicePreferences, WithoutListedDevicesTheStoredIdsStay) {
  InstallEngineAccess();
  // An empty table offers no id to put into the record, so the stored ones have to stay.
  gAudioDeviceCount = 0;
  std::snprintf(gPreferences.inputDeviceUid, kDeviceUidBytes, "kept:in");
  std::memset(gPreferences.outputDeviceUid, 'q', kDeviceUidBytes);
  FixOldSetupPreferences();
  EXPECT_STREQ(gPreferences.inputDeviceUid, "kept:in");
  // Even a kept id gets its end: the field was filled without a NUL, and the conversion closes it
  // in the last byte.
  EXPECT_EQ(std::strlen(gPreferences.outputDeviceUid), 255u);  // ends at byte 255
}

TEST_F(DevicePreferences, TheFilesPairsBecomeTheLivePairsAtStartUp) {
  std::vector<uint8_t> image = Image("fake:two", "fake:two", 512, 512);
  // One byte per bus, A first: 02 01 00 00 reads as A on 2, B on 1, C and D on none.
  PutWord(image, 0xD04, 0x02010000);  // inputs A, B on pairs 2, 1
  PutWord(image, 0xD0C, 0x00000102);  // outputs C, D on pairs 1, 2
  PutHalf(image, 0xD14, 2);
  PutHalf(image, 0xD16, 2);
  StoreImage(image);
  // Every bus starts on a pair, so the zeros expected below must really have been written.
  SetLivePairs({1, 1, 1, 1}, {1, 1, 1, 1});
  ReadPreferences();
  ASSERT_EQ(gPreferencesLoaded, 1);
  // The order matters: the file fills the record, the record selects the devices, and only then
  // are the pairs made live for them.
  ASSERT_EQ(RestoreSavedAudioDevices(), 0);
  InitAudioSetupControls();
  ExpectLivePairs({2, 1, 0, 0}, {0, 0, 1, 2});
  EXPECT_EQ(gInputPairCount, 2);
  EXPECT_EQ(gOutputPairCount, 2);
}

TEST_F(DevicePreferences, ALoadedSetupsPairsBecomeLiveThroughTheEngine) {
  InstallEngineAccess();
  // Stands in for a loaded Setup: the record is filled in memory and no file is read.
  gPreferencesLoaded = 1;
  std::snprintf(gPreferences.inputDeviceUid, kDeviceUidBytes, "fake:two");
  std::snprintf(gPreferences.outputDeviceUid, kDeviceUidBytes, "fake:one");
  gPreferences.inputBufferSize = gPreferences.outputBufferSize = 512;
  const uint8_t inputs[kBusPairs] = {0, 2, 0, 1};
  const uint8_t outputs[kBusPairs] = {1, 0, 0, 0};
  std::memcpy(gPreferences.inputPairs, inputs, kBusPairs);
  std::memcpy(gPreferences.outputPairs, outputs, kBusPairs);
  gPreferences.inputDevicePairs = 2;
  gPreferences.outputDevicePairs = 1;
  // One call through the hooks restores the devices and also the pairs and counts, with no
  // separate call of InitAudioSetupControls.
  RestoreEngineAudioDevices();
  EXPECT_EQ(gInputDevice, 1);
  EXPECT_EQ(gOutputDevice, 0);
  ExpectLivePairs({0, 2, 0, 1}, {1, 0, 0, 0});
  EXPECT_EQ(gInputPairCount, 2);
  EXPECT_EQ(gOutputPairCount, 1);
}

TEST_F(DevicePreferences, GatheringTakesTheLivePairsAndCounts) {
  // Fours and nines appear nowhere in the live state, so it is clear whether gathering wrote the
  // record or left it alone.
  std::memset(gPreferences.inputPairs, 4, kBusPairs);
  std::memset(gPreferences.outputPairs, 4, kBusPairs);
  gPreferences.inputDevicePairs = gPreferences.outputDevicePairs = 9;
  // The live pairs are signed and the record's bytes are not: -2 stored as it is would read back
  // as 254, so it has to become 0.
  SetLivePairs({3, 0, 1, -2}, {2, 2, 0, 1});  // a pair of 0 or less is stored as none
  gInputPairCount = 3;
  gOutputPairCount = 2;

  // The first of two gatherings, made before the hooks are installed.
  GatherPreferences();  // without an engine the record keeps its pairs
  const uint8_t fours[kBusPairs] = {4, 4, 4, 4};
  EXPECT_EQ(std::memcmp(gPreferences.inputPairs, fours, kBusPairs), 0);
  EXPECT_EQ(std::memcmp(gPreferences.outputPairs, fours, kBusPairs), 0);
  EXPECT_EQ(gPreferences.inputDevicePairs, 9);

  InstallEngineAccess();
  GatherPreferences();
  // The third input keeps its pair 1, and only the -2 of the last bus turns into 0.
  const uint8_t inputs[kBusPairs] = {3, 0, 1, 0};
  const uint8_t outputs[kBusPairs] = {2, 2, 0, 1};
  EXPECT_EQ(std::memcmp(gPreferences.inputPairs, inputs, kBusPairs), 0);
  EXPECT_EQ(std::memcmp(gPreferences.outputPairs, outputs, kBusPairs), 0);
  EXPECT_EQ(gPreferences.inputDevicePairs, 3);
  EXPECT_EQ(gPreferences.outputDevicePairs, 2);
}

// The follower input lives beside the pairs: taken from the record when the saved devices are
// restored, and written back when the preferences are gathered.
TEST_F(DevicePreferences, TheFollowerInputIsTakenAndGatheredWithThePairs) {
  InstallEngineAccess();
  std::vector<uint8_t> image = Image("fake:two", "fake:one", 512, 512);
  PutWord(image, 0xD9C, 3);
  StoreImage(image);
  ReadPreferences();
  ASSERT_EQ(gPreferencesLoaded, 1);
  EXPECT_EQ(RestoreSavedAudioDevices(), 0);
  // The restore alone brings it over; unlike the pairs in the start-up test, it does not wait for
  // InitAudioSetupControls.
  EXPECT_EQ(gFollowerInputPair.load(), 3);

  // Differs from the 3 of the file, so the gathered value must come from the live one.
  gFollowerInputPair.store(2);
  GatherPreferences();
  EXPECT_EQ(gPreferences.followerInputPair, 2);
  // TearDown does not reset this global, so the test does it itself.
  gFollowerInputPair.store(0);
}
