/*
 * Follows the preferences record from its stored bytes to the program's globals and the engine,
 * and back into the file. The codec tests decode patched images in memory; the file tests put an
 * image in a temporary configuration folder, call ReadPreferences and look at what was applied.
 * EngineDouble stands in for the engine through the access hooks: its setters note what they
 * receive, and its reader hands out fixed figures for WritePreferences to gather. Since the state
 * is global, the fixture resets the record and the double before each test and takes the hooks out
 * afterwards.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "data/hooks/EngineAccess.h"
#include "data/setup/PreferenceSettings.h"
#include "data/setup/Preferences.h"
#include "data/setup/PreferencesCodec.h"
#include "tests/data/HexFixture.h"
#include "tests/support/TempFolder.h"

namespace {

// The engine's side as the preferences see it: what they set, and what they gather.
struct EngineDouble {
  // No test expects -1, so a value that was not set shows as such.
  int32_t voiceLimit = -1;
  int32_t crossfade = -1;
  int32_t counter = -1;
};
// Global because the hooks are lambdas without captures and have no other way to reach it.
EngineDouble gEngine;

void InstallEngineDouble() {
  gEngine = EngineDouble{};
  EngineAccessHooks hooks;
  hooks.setVoiceLimit = [](int32_t v) noexcept { gEngine.voiceLimit = v; };
  // Takes 16 to 512 frames; anything else is refused and leaves the last accepted value in place.
  hooks.setCrossfadeFrames = [](int32_t f) noexcept {
    if (f < 16 || f > 512) return false;
    gEngine.crossfade = f;
    return true;
  };
  hooks.setRecordingCounter = [](int32_t c) noexcept { gEngine.counter = c; };
  // These figures differ from those in StoredImage (77 voices against 40, crossfade 128 against
  // 256, counter 12 against 5), so a written file shows whether it took the engine's value or kept
  // the stored one.
  hooks.readPreferenceValues = [](EnginePreferenceValues& v) noexcept {
    v.configuredMaxVoices = 77;
    v.crossfadeFrames = 128;
    v.recordingCounter = 12;
    v.busFrames = 88200;
  };
  SetEngineAccessHooks(hooks);
}

// A valid stored record: magic, and the fields the read rules look at set to plain values.
std::vector<uint8_t> StoredImage() {
  // Words not set below stay 0, and several tests rely on that: a stored 0 for drive, gain,
  // follower note or tracker limit must come out as a usable value.
  std::vector<uint8_t> image(kPreferencesRecordSize, 0);
  // The mark by which a file is recognised; with 201102 here the file counts as foreign.
  PutWord(image, 0x000, 201101);
  PutWord(image, 0x1B4, 2000);
  PutWord(image, 0x1B8, 30000);
  PutWord(image, 0x1BC, 1500);
  // The pitch range is stored less one, in two bytes.
  PutWord(image, 0x1CE, 11, 2);  // range 12
  PutWord(image, 0x1E4, 40);
  PutWord(image, 0x1F8, 100);    // follower 1 threshold
  PutWord(image, 0x212, 1, 2);   // MIDI thru
  PutWord(image, 0x220, 120);    // follower 2 threshold
  // Steps of the position control: 12,700 / 25 gives the divisor 508 that the tests expect.
  PutWord(image, 0x250, 25);
  PutWord(image, 0x25C, 3);
  // Word 1 of the remote control. Being non-zero, it keeps the stored words from being replaced by
  // the defaults.
  PutWord(image, 0x260, 7);
  PutWord(image, 0xD60, 256);
  PutWord(image, 0xD5C, 5);
  for (size_t file : {0x0E0u, 0x126u, 0x16Cu}) PutWord(image, file, 0xFFFF, 2);  // volume -1
  return image;
}

class PreferencesFile : public ::testing::Test {
protected:
  // Both folders are redirected before anything is read, so the tests leave the user's own
  // preferences and cache alone.
  void SetUp() override {
    ::setenv("XDG_CONFIG_HOME", config.path.c_str(), 1);
    ::setenv("XDG_CACHE_HOME", cache.path.c_str(), 1);
    gPreferences = PreferencesRecord{};
    InstallEngineDouble();
  }
  void TearDown() override { SetEngineAccessHooks(EngineAccessHooks{}); }
  std::string FilePath() const { return config.path + "/Vorn X/Vorn X Preferences"; }
  // May be called repeatedly within a test: an existing folder is no error, and the file is
  // replaced.
  void Store(const std::vector<uint8_t>& image) {
    std::filesystem::create_directories(config.path + "/Vorn X");
    WriteBytes(FilePath(), image);
  }
  TempFolder config;
  TempFolder cache;
};

TEST(PreferencesCodec, UnusedBytesAreCarriedAndAlwaysZeroWordsAreWrittenZero) {
  std::vector<uint8_t> image = StoredImage();
  // Bytes that belong to no field get a non-zero pattern, so a codec that dropped them would show.
  for (size_t at : {0x1B2u, 0x1D0u, 0x200u, 0x216u, 0x258u, 0x48Cu, 0xCEFu, 0xD08u, 0xD10u,
                    0xD1Cu, 0xD5Bu, 0xDA0u, 0xE1Fu})
    image[at] = 0xA7;
  // This word, the one at 0xD18 and the byte at 0xD64 are the exceptions: read with a value in
  // them, but written as 0.
  PutWord(image, 0x214, 0x1234, 2);
  PutWord(image, 0xD18, 0x55);
  image[0xD64] = 0x99;
  PreferencesRecord p{};
  ASSERT_TRUE(DecodePreferencesRecord(image, p).ok());
  std::array<uint8_t, kPreferencesRecordSize> out{};
  EncodePreferencesRecord(p, out);
  std::vector<uint8_t> expected = image;
  PutWord(expected, 0x214, 0, 2);
  PutWord(expected, 0xD18, 0);
  expected[0xD64] = 0;
  // Comparing the whole record also catches a field written at the wrong offset.
  EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.end()), expected);
  EXPECT_EQ(p.sampleBufferMs, 30000);
  EXPECT_EQ(p.follower2.threshold, 120);
  EXPECT_EQ(p.crossfadeFrames, 256);
}

// One byte short is enough for a refusal, and the record passed in must keep what it held.
TEST(PreferencesCodec, ShortImageChangesNothing) {
  PreferencesRecord p{};
  p.busMs = 4321;
  std::vector<uint8_t> image = StoredImage();
  image.resize(kPreferencesRecordSize - 1);
  EXPECT_EQ(DecodePreferencesRecord(image, p).status, DecodeStatus::ShortImage);
  EXPECT_EQ(p.busMs, 4321);
}

// One damaged field: `stored` is put at offset `at` in `width` bytes. With a null `member`,
// `expected` is not looked at.
struct Mutation {
  size_t at;
  uint32_t stored;
  size_t width;
  const char* field;
  int32_t PreferencesRecord::*member;  // null: checked by the field name only
  int32_t expected;
};

// Values just outside a limit go to the nearest end: channel 16 becomes 15, controller 200 becomes
// 127, and -1 becomes 0. 0x7FC00000 is the bit pattern of a float NaN, which a plain comparison
// with the limits would not catch.
TEST(PreferencesCodec, OutOfRangeFieldsAreMendedAndNamed) {
  const Mutation cases[] = {
      {0x1D4, 16, 4, "controlChannel", &PreferencesRecord::controlChannel, 15},
      {0x1D8, 0xFFFFFFFF, 4, "saveOutputController", &PreferencesRecord::saveOutputController, 0},
      {0x1DC, 200, 4, "saturateController", &PreferencesRecord::saturateController, 127},
      {0x248, 129, 4, "voiceLimitController", &PreferencesRecord::voiceLimitController, 128},
      {0x254, 0x80000000, 4, "clearBufferController", &PreferencesRecord::clearBufferController, 0},
      {0x250, 101, 4, "positionControlSteps", &PreferencesRecord::positionControlSteps, 100},
      {0xD94, 17, 4, "mouseControlChannel", &PreferencesRecord::mouseControlChannel, 16},
      {0xD9C, 5, 4, "followerInputPair", &PreferencesRecord::followerInputPair, 4},
      {0xD5C, 1000, 4, "recordingCounter", &PreferencesRecord::recordingCounter, 999},
      {0x1CE, 60, 2, "pitchRange", nullptr, 0},
      {0x1CE, 0xFFFF, 2, "pitchRange", nullptr, 0},
      {0x1F0, 17, 4, "follower1.channel", nullptr, 0},
      {0x21C, 128, 4, "follower2.note", nullptr, 0},
      {0x1F8, 0xFFFFFFFF, 4, "follower1.threshold", nullptr, 0},
      {0x238, 99, 4, "tracker2.channel", nullptr, 0},
      {0x25C, 16, 4, "remoteControl.channel", nullptr, 0},
      {0x268, 300, 4, "remoteControl", nullptr, 0},
      {0xD04, 0x05000000, 4, "inputPairs", nullptr, 0},
      {0xD0C, 0x00000009, 4, "outputPairs", nullptr, 0},
      {0x383, 0x41, 1, "inputDeviceUid", nullptr, 0},
      {0x1E0, 0x7FC00000, 4, "saturationDrive", nullptr, 0},
  };
  for (const Mutation& m : cases) {
    // A fresh image for every row, so a mended field cannot come from the row before.
    std::vector<uint8_t> image = StoredImage();
    PutWord(image, m.at, m.stored, m.width);
    PreferencesRecord p{};
    const DecodeResult result = DecodePreferencesRecord(image, p);
    ASSERT_TRUE(result.ok()) << m.field;
    EXPECT_TRUE(result.WasClamped(m.field)) << m.field;
    if (m.member) {
      EXPECT_EQ(p.*m.member, m.expected) << m.field;
    }
  }
  std::vector<uint8_t> image = StoredImage();
  // A reversed pair is swapped, not cut to a limit: 9000 and 100 become lowest 100 and highest
  // 9000.
  PutWord(image, 0x230, 9000);  // tracker 1 lowest above its highest
  PutWord(image, 0x234, 100);
  // Fills the name to its last byte, leaving no terminator. The decoder must put one in byte 255,
  // which keeps 255 characters.
  std::memset(image.data() + 0x384, 'x', 256);
  PreferencesRecord p{};
  const DecodeResult result = DecodePreferencesRecord(image, p);
  EXPECT_TRUE(result.WasClamped("tracker1.range"));
  EXPECT_EQ(p.tracker1.lowestHz, 100);
  EXPECT_EQ(p.tracker1.highestHz, 9000);
  EXPECT_EQ(p.outputDeviceUid[255], '\0');
  EXPECT_EQ(std::strlen(p.outputDeviceUid), 255u);
  // A field within its limits must not be reported among the mended ones.
  EXPECT_FALSE(result.WasClamped("pitchRange"));
}

TEST_F(PreferencesFile, AStoredFileIsAppliedWithItsReadRules) {
  Store(StoredImage());
  ReadPreferences();
  EXPECT_EQ(gPreferencesLoaded, 1);
  EXPECT_EQ(gPreferences.sampleBufferMs, 30000);
  EXPECT_EQ(gPitchRangeSemitones, 12);
  // 768 / 12 semitones.
  EXPECT_EQ(gPitchControlDivisor, 64);
  EXPECT_EQ(gPositionControlDivisor, 508);
  EXPECT_EQ(gEngine.voiceLimit, 40);
  EXPECT_EQ(gEngine.crossfade, 256);
  EXPECT_EQ(gEngine.counter, 5);
  EXPECT_FLOAT_EQ(gSaturationDrive, 1.25f);  // stored 0
  EXPECT_EQ(gInputGain, 50);                 // stored 0
  // The image holds 0 for this channel, for the note, and for the tracker's channel and highest
  // frequency below, so these are the values that stand in for a stored 0.
  EXPECT_EQ(gInputFollowers[0].channel, 1);
  EXPECT_EQ(gInputFollowers[1].note, 37);
  EXPECT_EQ(gPitchTrackers[1].channel, 2);
  EXPECT_EQ(gPitchTrackers[0].highestHz, 7040);
  EXPECT_EQ(gRemoteControl.channel, 3);  // words 1 and 2 not both 0: stored as they are
  EXPECT_EQ(gRemoteControl.note1, 0);
  EXPECT_EQ(gPreferences.toolbarLeft, 5);
  EXPECT_EQ(gPreferences.toolbarTop, 30);
  EXPECT_EQ(gMidiThru.load(), 1);  // written at quit, so restored at start
  // Followers 100 and 120: 19 × 127 / 27 = 89.4; 127 / 7 = 18.1.
  EXPECT_EQ(gLevelVelocityTable[100], 0);
  // Follower 1's ramp runs from its threshold, 100, up to 119. At 120 follower 2 takes over and
  // the velocity starts again from 0, reaching 127 at the top: 7 × 127 / 7.
  EXPECT_EQ(gLevelVelocityTable[119], 89);
  EXPECT_EQ(gLevelVelocityTable[120], 0);
  EXPECT_EQ(gLevelVelocityTable[121], 18);
  EXPECT_EQ(gLevelVelocityTable[127], 127);
}

TEST_F(PreferencesFile, StoredValuesMeetTheirStartUpLimits) {
  // Each case changes one word; the two results it does not touch must stay at StoredImage's 40,
  // 256 or 508.
  struct Case {
    size_t at;
    uint32_t stored;
    int32_t voiceLimit;
    int32_t crossfade;
    int32_t divisor;
  };
  // Not a plain clamp: a voice limit of 200 comes back as 64, not 128, while 0 and 0xFFFFFFFB,
  // which is -5, give 16. A crossfade of 8 becomes 64. Step counts of 4 and -1 both become 10,
  // hence 12,700 / 10 = 1270.
  const Case cases[] = {
      {0x1E4, 200, 64, 256, 508}, {0x1E4, 0, 16, 256, 508}, {0x1E4, 128, 128, 256, 508},
      {0x1E4, 0xFFFFFFFB, 16, 256, 508}, {0xD60, 8, 40, 64, 508}, {0x250, 4, 40, 256, 1270},
      {0x250, 0xFFFFFFFF, 40, 256, 1270},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> image = StoredImage();
    PutWord(image, c.at, c.stored);
    Store(image);
    // Puts the double back to -1, so a value left by the previous case cannot pass for this one.
    InstallEngineDouble();
    ReadPreferences();
    EXPECT_EQ(gEngine.voiceLimit, c.voiceLimit) << c.at << " " << c.stored;
    EXPECT_EQ(gEngine.crossfade, c.crossfade) << c.at << " " << c.stored;
    EXPECT_EQ(gPositionControlDivisor, c.divisor) << c.at << " " << c.stored;
  }
  std::vector<uint8_t> image = StoredImage();
  // The stored channel 3 gives way as well. 0x278 and 0x27C are words 7 and 8, counted from 0x25C,
  // and lie outside the defaulted seven, so 44 and 45 survive.
  PutWord(image, 0x260, 0);  // remote words 1 and 2 both 0: the first seven take defaults
  PutWord(image, 0x278, 44);
  PutWord(image, 0x27C, 45);
  PutWord(image, 0x1B8, 100);
  Store(image);
  ReadPreferences();
  int32_t remote[kRemoteControlWords];
  GetRemoteControlWords(remote);
  EXPECT_EQ(std::vector<int32_t>(remote, remote + kRemoteControlWords),
            (std::vector<int32_t>{9, 1, 6, 60, 61, 62, 63, 44, 45}));
  // The 100 ms stored above is raised to the lowest length accepted at start.
  EXPECT_EQ(gPreferences.sampleBufferMs, 5000);
}

TEST_F(PreferencesFile, AForeignOrShortFileGivesTheFirstRunDefaults) {
  for (bool shortFile : {false, true}) {
    std::vector<uint8_t> image = StoredImage();
    if (shortFile) image.resize(100);
    else PutWord(image, 0, 201102);
    Store(image);
    // Wipes the record, so the second pass cannot succeed on defaults left by the first.
    gPreferences = PreferencesRecord{};
    ReadPreferences();
    EXPECT_EQ(gPreferencesLoaded, 0);
    EXPECT_EQ(gPreferences.sampleBufferMs, 60000);
    EXPECT_EQ(gPreferences.outputBufferMs, 1000);
    EXPECT_EQ(gPreferences.saveSampleBufferWithSetup, 1);
    // 768 / 2, so the first-run pitch range is two semitones.
    EXPECT_EQ(gPitchControlDivisor, 384);
    EXPECT_EQ(gEngine.voiceLimit, 128);
    EXPECT_EQ(gInputGain, 100);
    EXPECT_EQ(gPreferences.spareFileA.folder, cache.path + "/Vorn X");
  }
}

// With the threshold at 127 the ramp has no width, and the usual division by 127 less the
// threshold would be by 0. The top level must still give 127.
TEST_F(PreferencesFile, ThresholdAtTheTopGivesFullVelocity) {
  std::vector<uint8_t> image = StoredImage();
  PutWord(image, 0x1F8, 127);
  PutWord(image, 0x220, 127);
  Store(image);
  ReadPreferences();
  EXPECT_EQ(gLevelVelocityTable[127], 127);
}

// The program keeps divisors, not counts, so writing has to turn them back. With 7 steps the
// divisor is about 1814.29, and 12,700 divided by that may land just under 7; cutting off the
// fraction would then store 6, and the setting would drift with each write.
TEST_F(PreferencesFile, EveryStepCountAndPitchRangeSurvivesAWrite) {
  // 12,700 / n is exact for few n, so the count written is the nearest one to it.
  for (uint32_t n = 5; n <= 100; ++n) {
    std::vector<uint8_t> image = StoredImage();
    PutWord(image, 0x250, n);
    Store(image);
    ReadPreferences();
    EXPECT_FLOAT_EQ(gPositionControlDivisor, 12700.0f / static_cast<float>(n)) << n;
    ASSERT_EQ(WritePreferences(), 0);
    EXPECT_EQ(ReadWord(ReadBytes(FilePath()), 0x250), n);
    ReadPreferences();
    EXPECT_FLOAT_EQ(gPositionControlDivisor, 12700.0f / static_cast<float>(n)) << n;
  }
  // Stored as 0 to 59. A range of 7 gives a divisor of about 109.71 and must also return as 7.
  for (uint32_t range = 1; range <= 60; ++range) {
    std::vector<uint8_t> image = StoredImage();
    PutWord(image, 0x1CE, range - 1, 2);
    Store(image);
    ReadPreferences();
    EXPECT_FLOAT_EQ(gPitchControlDivisor, 768.0f / static_cast<float>(range)) << range;
    ASSERT_EQ(WritePreferences(), 0);
    ReadPreferences();
    EXPECT_EQ(gPitchRangeSemitones, static_cast<int32_t>(range));
  }
}

TEST_F(PreferencesFile, WrittenFileReadsBackWithTheGatheredValues) {
  Store(StoredImage());
  ReadPreferences();
  // Changed in the globals alone, so the file can hold 4 and 90 only if writing gathers them
  // first.
  gControlChannel = 4;
  gInputFollowers[1].threshold = 90;
  ASSERT_EQ(WritePreferences(), 0);
  const std::vector<uint8_t> written = ReadBytes(FilePath());
  ASSERT_EQ(written.size(), kPreferencesRecordSize);
  EXPECT_EQ(ReadWord(written, 0x000), 201101u);
  EXPECT_EQ(ReadWord(written, 0x1D4), 4u);
  EXPECT_EQ(ReadWord(written, 0x220), 90u);
  EXPECT_EQ(ReadWord(written, 0x1E4), 77u);   // the engine's limit
  EXPECT_EQ(ReadWord(written, 0xD60), 128u);
  EXPECT_EQ(ReadWord(written, 0xD5C), 12u);
  // At 44,100 frames a second this is 2000 ms, in place of the 1500 stored before.
  EXPECT_EQ(ReadWord(written, 0x1BC), 2000u);  // 88,200 frames
  // Worked back from the divisor: 12,700 / 508.
  EXPECT_EQ(ReadWord(written, 0x250), 25u);
  // No temporary file is left beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(config.path + "/Vorn X"),
                          std::filesystem::directory_iterator{}),
            2);  // the file and its sidecar
}

// MIDI thru is as it was when the preferences were written, on and off alike.
TEST_F(PreferencesFile, MidiThruSurvivesAWriteAndARead) {
  // Nothing is stored beforehand, so the first write starts from an empty configuration folder.
  for (int16_t thru : {1, 0}) {
    SCOPED_TRACE(thru);
    gMidiThru.store(thru);
    ASSERT_EQ(WritePreferences(), 0);
    EXPECT_EQ(ReadWord(ReadBytes(FilePath()), 0x212, 2), static_cast<uint32_t>(thru));
    // Set to the opposite before the read, so the value checked can only have come from the file.
    gMidiThru.store(thru == 0 ? 1 : 0);
    ReadPreferences();
    EXPECT_EQ(gMidiThru.load(), thru);
  }
}

}  // namespace

// The audio thread's copy of the release option follows the record through read, apply and
// gather; the option the audio thread holds is the one written.
TEST_F(PreferencesFile, TheReleaseOnPresetChangeOptionReachesTheAudioSideAndComesBack) {
  std::vector<uint8_t> image = StoredImage();
  PutWord(image, 0x1C4, 1);
  Store(image);
  ReadPreferences();
  EXPECT_EQ(gReleaseOnPresetChange.load(), 1);
  // Changing the record alone does not reach the audio side; ApplySetupPreferences carries it
  // over.
  gPreferences.releaseOnPresetChange = 0;
  ApplySetupPreferences();
  EXPECT_EQ(gReleaseOnPresetChange.load(), 0);
  // Now the two disagree the other way round, 1 on the audio side and 0 in the record, and
  // gathering must take the audio side's value.
  gReleaseOnPresetChange = 1;
  GatherPreferences();
  EXPECT_EQ(gPreferences.releaseOnPresetChange, 1);
  // The option is global and would otherwise stay on for the tests that run after this one.
  gReleaseOnPresetChange = 0;
}
