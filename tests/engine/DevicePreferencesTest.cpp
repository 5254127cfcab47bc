// The saved devices through the preferences: the file's ids and buffer sizes select the
// devices at start-up, and gathering or converting an older Setup takes the selected ones.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "FakeBackend.h"
#include "data/EngineAccess.h"
#include "data/Preferences.h"
#include "data/ReadSetupFile.h"
#include "engine/AudioDevices.h"
#include "engine/AudioPreferences.h"
#include "engine/EngineAccessInstall.h"
#include "platform/audio/AudioBackends.h"
#include "tests/support/TempFolder.h"

namespace {

// Writes the value big-endian, highest byte first: 201101 is 0x0003118D and lands as 00 03 11 8D.
// Nothing checks bounds, so `at` + 4 must not pass the end of the image.
void PutWord(std::vector<uint8_t>& image, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) image[at + i] = static_cast<uint8_t>(value >> (24 - 8 * i));
}

// Copies the terminating zero too, so the image needs strlen + 1 bytes of room from `at`.
void PutText(std::vector<uint8_t>& image, size_t at, const char* text) {
  std::memcpy(image.data() + at, text, std::strlen(text) + 1);
}

struct DevicePreferences : ::testing::Test {
  void SetUp() override {
    ::setenv("XDG_CONFIG_HOME", config.path.c_str(), 1);
    ::setenv("XDG_CACHE_HOME", config.path.c_str(), 1);
    // UseFakeBackends empties both fakes, so the device list is filled after it, and the table is
    // built only once that list is there. The list order gives "one" index 0 and "two" index 1,
    // which the tests rely on.
    UseFakeBackends();
    gFakeA.devices = {FakeDevice("one", 2, 2), FakeDevice("two", 4, 4)};
    EnumerateAudioDevices();
    gPreferences = PreferencesRecord{};
    gPreferencesLoaded = 0;
    gSavedDeviceWasMissing = 0;
  }
  void TearDown() override {
    // The hooks, back ends, selection and preferences are globals that outlive the fixture, so
    // they are put back here and the next test does not inherit them.
    SetEngineAccessHooks(EngineAccessHooks{});
    SetAudioBackends(nullptr, 0);
    gAudioDeviceCount = 0;
    gInputDevice = gOutputDevice = 0;
    gPreferences = PreferencesRecord{};
    gPreferencesLoaded = 0;
  }
  // A preferences file of 3,616 bytes: the magic, the two ids and the two buffer sizes.
  void StoreFile(const char* input, const char* output, uint32_t inFrames, uint32_t outFrames) {
    // Bytes not written below stay zero. The two ids start 0x100 apart, so an id with its
    // terminator must fit in 256 bytes or it runs into the next field.
    std::vector<uint8_t> image(3616, 0);
    PutWord(image, 0x000, 201101);
    PutText(image, 0x284, input);
    PutText(image, 0x384, output);
    PutWord(image, 0x484, inFrames);
    PutWord(image, 0x488, outFrames);
    std::filesystem::create_directories(config.path + "/Vorn X");
    WriteBytes(config.path + "/Vorn X/Vorn X Preferences", image);
  }
  TempFolder config;
};

}  // namespace

TEST_F(DevicePreferences, TheFilesIdsAndSizesSelectTheDevicesAtStartUp) {
  StoreFile("fake:two", "fake:one", 1024, 256);
  ReadPreferences();
  ASSERT_EQ(gPreferencesLoaded, 1);
  EXPECT_EQ(RestoreSavedAudioDevices(), 0);
  EXPECT_EQ(gInputDevice, 1);
  EXPECT_EQ(gOutputDevice, 0);
  EXPECT_EQ(gPreferences.inputBufferSize, 1024);
  EXPECT_EQ(gPreferences.outputBufferSize, 256);

  // 100 lies between the fakes' limits of 64 and 2048, so a size being in range is not enough for
  // it to be kept.
  StoreFile("fake:gone", "fake:two", 100, 0);  // 100 and 0 are not offered sizes
  ReadPreferences();
  EXPECT_EQ(RestoreSavedAudioDevices(), 1);
  EXPECT_EQ(gSavedDeviceWasMissing, 1);
  // The first half left input device 1 selected, so 0 here shows a fall back to the first device
  // and not the old selection surviving.
  EXPECT_EQ(gInputDevice, 0);
  EXPECT_EQ(gOutputDevice, 1);
  EXPECT_EQ(gPreferences.inputBufferSize, 512);  // the devices' current size
  EXPECT_EQ(gPreferences.outputBufferSize, 512);
}

TEST_F(DevicePreferences, GatheringAndConvertingTakeTheSelectedDevicesAndTheirSizes) {
  InstallEngineAccess();
  gInputDevice = 1;
  gOutputDevice = 0;
  ASSERT_EQ(SetDeviceBufferFrames(1, 2048, 1), 0);
  ASSERT_EQ(SetDeviceBufferFrames(0, 128, 0), 0);
  std::snprintf(gPreferences.inputDeviceUid, kDeviceUidBytes, "stale");
  GatherPreferences();
  EXPECT_STREQ(gPreferences.inputDeviceUid, "fake:two");
  EXPECT_STREQ(gPreferences.outputDeviceUid, "fake:one");
  EXPECT_EQ(gPreferences.inputBufferSize, 2048);
  EXPECT_EQ(gPreferences.outputBufferSize, 128);

  // An older Setup's record has none of the device fields: they become the current ones.
  std::memset(gPreferences.inputDeviceUid, 'x', kDeviceUidBytes);
  // Filled to the last byte without a terminator, so the string comparisons below hold only if the
  // conversion writes the id and its closing zero.
  std::memset(gPreferences.outputDeviceUid, 'y', kDeviceUidBytes);
  std::memset(gPreferences.inputPairs, 3, kBusPairs);
  std::memset(gPreferences.outputPairs, 2, kBusPairs);
  gPreferences.inputDevicePairs = gPreferences.outputDevicePairs = 7;
  gPreferences.inputBufferSize = gPreferences.outputBufferSize = 0;
  gOutputDevice = 1;
  FixOldSetupPreferences();
  EXPECT_STREQ(gPreferences.inputDeviceUid, "fake:two");
  EXPECT_STREQ(gPreferences.outputDeviceUid, "fake:two");
  EXPECT_EQ(gPreferences.inputBufferSize, 2048);
  // 128 was set while device 0 was the output, and it is still expected now that device 1 is: the
  // size does not follow the device.
  EXPECT_EQ(gPreferences.outputBufferSize, 128);
  // One pair is expected although "two" has four channels each way; the 7 stored above cannot pass
  // for it.
  EXPECT_EQ(gPreferences.inputDevicePairs, 1);
  EXPECT_EQ(gPreferences.outputDevicePairs, 1);
  const uint8_t busAOnly[kBusPairs] = {1, 0, 0, 0};
  EXPECT_EQ(std::memcmp(gPreferences.inputPairs, busAOnly, kBusPairs), 0);
  EXPECT_EQ(std::memcmp(gPreferences.outputPairs, busAOnly, kBusPairs), 0);
}

TEST_F(DevicePreferences, WithoutListedDevicesTheStoredIdsStay) {
  InstallEngineAccess();
  // With a count of zero there is no current device whose id could replace the stored ones.
  gAudioDeviceCount = 0;
  std::snprintf(gPreferences.inputDeviceUid, kDeviceUidBytes, "kept:in");
  std::memset(gPreferences.outputDeviceUid, 'q', kDeviceUidBytes);
  FixOldSetupPreferences();
  EXPECT_STREQ(gPreferences.inputDeviceUid, "kept:in");
  // The id held no terminator before the conversion, which must cut it by overwriting only the
  // last byte.
  EXPECT_EQ(std::strlen(gPreferences.outputDeviceUid), 255u);  // ends at byte 255
}
