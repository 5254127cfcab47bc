// The device table on fake back ends: listing order and limits, selection from saved ids,
// buffer sizes, and what a start opens.
#include "engine/devices/AudioDevices.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/engine/EngineFixture.h"
#include "tests/engine/FakeBackend.h"
#include "data/hooks/StatusLine.h"
#include "engine/memory/AudioMemory.h"
#include "engine/devices/AudioPreferences.h"
#include "engine/AudioSetupControls.h"
#include "engine/AudioStartup.h"
#include "engine/EngineControl.h"
#include "engine/render/OutputMix.h"
#include "platform/audio/AudioBackends.h"

namespace {

// Brings the global device state back to that of a first start before each test: two fake back
// ends, an empty table, no preferences and no waiting message. Tests fill gFakeA and gFakeB and
// then call EnumerateAudioDevices or InitAudio, which build the table from them.
struct AudioDevicesTest : EngineFixture {
  void SetUp() override {
    EngineFixture::SetUp();
    UseFakeBackends();
    InstallAudioSetupControls();
    gAudioDeviceCount = 0;
    gPreferencesLoaded = 0;
    gSavedDeviceWasMissing = 0;
    // Empty ids and sizes of 0, so nothing saved by an earlier test can select a device.
    gPreferences.inputDeviceUid[0] = gPreferences.outputDeviceUid[0] = '\0';
    gPreferences.inputBufferSize = gPreferences.outputBufferSize = 0;
    // Empties the queue of status messages, so a test that reads one gets its own.
    while (TakeStatusMessage()) {
    }
  }
  void TearDown() override {
    EngineFixture::TearDown();
    // Takes the fakes out again and empties the table, so a later test finds no entries that point
    // to them.
    SetAudioBackends(nullptr, 0);
    gAudioDeviceCount = 0;
    gPreferencesLoaded = 0;
  }
  static std::string Id(int32_t d) { return gAudioDevices[d].Info.id; }
};

}  // namespace

TEST_F(AudioDevicesTest, UsableDevicesComeFirstThenSilentOnlyWhenNothingPlaysThenOtherRates) {
  // a and b are the devices of the two back ends; ids and kinds are the table expected from them.
  // The rows show the kinds as 1 for output only, 2 for input only and 3 for both.
  struct Case {
    const char* what;
    std::vector<AudioDeviceInfo> a, b;
    std::vector<std::string> ids;
    std::vector<int16_t> kinds;
  };
  // In the first row a48 is listed first by its back end but ends up last, behind the device of
  // the second back end, because of its 48000 rate. In the second row the only output runs at
  // 48000, so the silent device comes in between.
  const Case cases[] = {
      {"usable first, in back-end order",
       {FakeDevice("a48", 2, 2, 48000), FakeDevice("a", 2, 2)},
       {FakeDevice("b", 0, 4)},
       {"fake:a", "fake:b", "fake:a48"},
       {3, 1, 3}},
      {"no usable output: silent after the usable input",
       {FakeDevice("mic", 2, 0), FakeDevice("hdmi", 0, 8, 48000)},
       {},
       {"fake:mic", "null:silent", "fake:hdmi"},
       {2, 3, 1}},
      {"nothing at all", {}, {}, {"null:silent"}, {3}},
      {"a device without channels is not listed", {FakeDevice("none", 0, 0)}, {}, {"null:silent"},
       {3}},
  };
  for (const Case& c : cases) {
    gFakeA.devices = c.a;
    gFakeB.devices = c.b;
    EnumerateAudioDevices();
    // Stops the test on a wrong count, since the loop below indexes the table by the expected
    // size.
    ASSERT_EQ(gAudioDeviceCount, static_cast<int32_t>(c.ids.size())) << c.what;
    for (size_t d = 0; d < c.ids.size(); ++d) {
      EXPECT_EQ(Id(d), c.ids[d]) << c.what;
      EXPECT_EQ(gAudioDevices[d].Kind, c.kinds[d]) << c.what;
      EXPECT_STREQ(gDeviceUIDs[d], c.ids[d].c_str()) << c.what;
    }
  }
}

TEST_F(AudioDevicesTest, TenDevicesFillEightEntriesAndInputOnlyIsOnlyAnInputItem) {
  gFakeA.devices.push_back(FakeDevice("in", 2, 0));
  // With the input device that makes ten. The table keeps the first eight, so "in" and seven
  // outputs stay and the last two outputs are dropped.
  for (int i = 0; i < 9; ++i) gFakeA.devices.push_back(FakeDevice(("out" + std::to_string(i)).c_str(), 0, 2));
  EnumerateAudioDevices();
  EXPECT_EQ(gAudioDeviceCount, 8);
  EXPECT_EQ(gAudioDevices[0].Kind, kDeviceInputOnly);
  EXPECT_EQ(gAudioDevices[0].OutputFormatSet, 0);
  EXPECT_EQ(gInputDeviceItemCount, 1);
  // The item lists hold table indices, not devices: the input list points to entry 0 and the
  // output list begins at entry 1.
  EXPECT_EQ(gInputDeviceItems[0], 0);
  EXPECT_EQ(gOutputDeviceItemCount, 7);
  EXPECT_EQ(gOutputDeviceItems[0], 1);
  // Without preferences each side takes its first device.
  EXPECT_EQ(RestoreSavedAudioDevices(), 0);
  EXPECT_EQ(gInputDevice, 0);
  // Entry 0 has no output, so the first output device is entry 1.
  EXPECT_EQ(gOutputDevice, 1);
}

TEST_F(AudioDevicesTest, SavedDevicesAreFoundByTheirIdsByteForByte) {
  gFakeA.devices = {FakeDevice("one", 2, 2), FakeDevice("two", 2, 2)};
  // Longer than an id can carry: the listed id keeps 200 of these 250 characters after the "fake:"
  // in front, and a saved id must be cut the same way to match.
  std::string longName(250, 'x');
  gFakeB.devices = {FakeDevice(longName.c_str(), 2, 2)};
  EnumerateAudioDevices();
  // Without this the saved ids are not consulted and each side takes its first device.
  gPreferencesLoaded = 1;
  struct Case {
    std::string in, out;
    int result, input, output, missing;
  };
  const std::string longId = "fake:" + longName.substr(0, 200);
  // The table is one, two, then the long name from the second back end. In the second row the
  // output is gone: the result is 1 and the output falls back to entry 0, while the input is still
  // restored to entry 1. The third row does the same for the input.
  const Case cases[] = {
      {"fake:two", "fake:one", 0, 1, 0, 0},
      {"fake:two", "fake:gone", 1, 1, 0, 1},
      {"fake:TWO", "fake:two", 1, 0, 1, 1},  // ids compare bytewise
      {longId, longId, 0, 2, 2, 0},
  };
  for (const Case& c : cases) {
    // The flag has to start at 0 for each row, or the last row would see the one set by the rows
    // before it.
    gSavedDeviceWasMissing = 0;
    std::snprintf(gPreferences.inputDeviceUid, sizeof gPreferences.inputDeviceUid, "%s", c.in.c_str());
    std::snprintf(gPreferences.outputDeviceUid, sizeof gPreferences.outputDeviceUid, "%s", c.out.c_str());
    EXPECT_EQ(RestoreSavedAudioDevices(), c.result) << c.in << " " << c.out;
    EXPECT_EQ(gInputDevice, c.input) << c.in;
    EXPECT_EQ(gOutputDevice, c.output) << c.out;
    EXPECT_EQ(gSavedDeviceWasMissing, c.missing) << c.in << " " << c.out;
  }
  // A saved id with no NUL in its 256 bytes ends at byte 255.
  std::memset(gPreferences.outputDeviceUid, 'q', sizeof gPreferences.outputDeviceUid);
  // No device matches the run of q, and the search itself puts the end into the last byte, so a
  // damaged record cannot be read past its field.
  EXPECT_EQ(FindOutputDeviceByUID(), -1);
  EXPECT_EQ(gPreferences.outputDeviceUid[255], '\0');
  EXPECT_EQ(std::strlen(gPreferences.outputDeviceUid), 255u);
}

TEST_F(AudioDevicesTest, RefusedAndStrayBufferSizesKeepTheCurrentSize) {
  gFakeA.devices = {FakeDevice("server", 2, 2, 44100, 256, true), FakeDevice("card", 2, 2)};
  EnumerateAudioDevices();
  EXPECT_EQ(gOutputBufferSize, 256);  // the first device's current size
  // The arguments are the table index, the frames and 1 for input or 0 for output. This device
  // refuses to leave its 256 frames, and the global size must then stay as it was.
  EXPECT_EQ(SetDeviceBufferFrames(0, 2048, 0), -1);
  EXPECT_EQ(gOutputBufferSize, 256);
  // Asking for the size the device already has is no refusal.
  EXPECT_EQ(SetDeviceBufferFrames(0, 256, 0), 0);
  EXPECT_EQ(SetDeviceBufferFrames(1, 2048, 1), 0);
  EXPECT_EQ(gInputBufferSize, 2048);
  // The card took 2048 just before, but 4096 is refused, as is entry 9 in a table of two.
  EXPECT_EQ(SetDeviceBufferFrames(1, 4096, 1), -1);
  EXPECT_EQ(SetDeviceBufferFrames(9, 256, 1), -1);
  EXPECT_EQ(gInputBufferSize, 2048);
  gPreferencesLoaded = 1;
  std::snprintf(gPreferences.inputDeviceUid, sizeof gPreferences.inputDeviceUid, "fake:server");
  std::snprintf(gPreferences.outputDeviceUid, sizeof gPreferences.outputDeviceUid, "fake:server");
  gPreferences.inputBufferSize = 100;  // not one of the six sizes
  gPreferences.outputBufferSize = 1024;
  EXPECT_EQ(RestoreSavedAudioDevices(), 0);
  // The stray 100 is replaced by the current input size, 2048 from the call above. 1024 is an
  // offered size and stays in the record.
  EXPECT_EQ(gPreferences.inputBufferSize, 2048);
  EXPECT_EQ(gPreferences.outputBufferSize, 1024);
}

TEST_F(AudioDevicesTest, InitAudioSetsDefaultPairsFromTheSelectedDevices) {
  // Pairs are whole halves of the channel count: 3 inputs give 1 pair, 5 outputs give 2.
  gFakeA.devices = {FakeDevice("three", 3, 5)};
  ASSERT_EQ(InitAudio(), 1);
  EXPECT_EQ(gSavedDeviceMissing, 0);
  EXPECT_EQ(gInputPairCount, 1);  // a lone channel is no pair
  EXPECT_EQ(gOutputPairCount, 2);
  // Each bus takes the pair of its own number as long as the device has one, and the rest get 0
  // for none: one input pair serves bus A, two output pairs serve A and B.
  const int8_t inputs[] = {1, 0, 0, 0};
  const int8_t outputs[] = {1, 2, 0, 0};
  for (int b = 0; b < 4; ++b) {
    EXPECT_EQ(gInputPairs[b].load(), inputs[b]);
    EXPECT_EQ(gOutputPairs[b].load(), outputs[b]);
  }
  // Sample points of a curve that climbs steeply and then flattens: 85 steps up over the first six
  // entries, but only 10 from entry 7 to 127.
  EXPECT_EQ(gFollowerVelocityTable[0], 10);
  EXPECT_EQ(gFollowerVelocityTable[6], 95);
  EXPECT_EQ(gFollowerVelocityTable[7], 110);
  EXPECT_EQ(gFollowerVelocityTable[19], 111);
  EXPECT_EQ(gFollowerVelocityTable[127], 120);
}

TEST_F(AudioDevicesTest, AStartTakesTheSizeTheDeviceGivesAndOneStreamForOneBackEnd) {
  gFakeA.devices = {FakeDevice("card", 2, 4)};
  // The fake will run at 256 frames whatever it is asked for.
  gFakeA.giveFrames = 256;
  ASSERT_EQ(InitAudio(), 1);
  // The memory must be there before StartAudio, so every test that starts the audio allocates
  // first.
  ASSERT_EQ(AllocateAudioMemory({1000, 1000, 100}), 1);
  StartAudio();
  EXPECT_EQ(gFakeA.opens, 1);
  EXPECT_EQ(gFakeA.starts, 1);
  EXPECT_EQ(gFakeA.lastSetup.inputChannels, 2);
  EXPECT_EQ(gFakeA.lastSetup.outputChannels, 4);
  // The request still carries 512; the engine then has to take over the 256 it was given, for
  // input and output alike.
  EXPECT_EQ(gFakeA.lastSetup.frames, 512);
  EXPECT_EQ(gOutputFrames, 256);
  EXPECT_EQ(gInputFrames, 256);
  // One stream serves both sides, yet the table entry keeps a flag for each.
  EXPECT_EQ(gAudioDevices[0].OutputProcInstalled, 1);
  EXPECT_EQ(gAudioDevices[0].InputProcInstalled, 1);
  StopAudio();
  EXPECT_EQ(gFakeA.stops, 1);
  EXPECT_EQ(gAudioDevices[0].OutputProcInstalled, 0);
}

TEST_F(AudioDevicesTest, InputAndOutputOnTwoBackEndsRunTwoStreams) {
  gFakeA.devices = {FakeDevice("speakers", 0, 2)};
  gFakeB.devices = {FakeDevice("mic", 2, 0)};
  ASSERT_EQ(InitAudio(), 1);
  ASSERT_EQ(AllocateAudioMemory({1000, 1000, 100}), 1);
  StartAudio();
  // -1 marks the side a stream does not have: the speakers open without input, the microphone
  // without output.
  EXPECT_EQ(gFakeA.lastSetup.inputNumber, -1);
  EXPECT_EQ(gFakeB.lastSetup.outputNumber, -1);
  EXPECT_EQ(gFakeB.lastSetup.inputChannels, 2);
  EXPECT_EQ(gFakeA.starts + gFakeB.starts, 2);
  StopAudio();
  EXPECT_EQ(gFakeA.stops + gFakeB.stops, 2);
}

TEST_F(AudioDevicesTest, ADeviceAtAnotherRateOpensNothingAndSaysSo) {
  gFakeA.devices = {FakeDevice("card", 2, 2, 48000)};
  ASSERT_EQ(InitAudio(), 1);
  // The card is listed but not usable at its rate, so the silent device stands before it.
  ASSERT_EQ(gAudioDeviceCount, 2);  // the silent device, then the 48 kHz card
  // Selects the card by hand for both sides, which makes StartAudio face the wrong rate.
  gOutputDevice = 1;
  gInputDevice = 1;
  ASSERT_EQ(AllocateAudioMemory({1000, 1000, 100}), 1);
  // Throws away messages from the set-up, so the one read below comes from StartAudio.
  while (TakeStatusMessage()) {
  }
  StartAudio();
  // The rate is checked before the back end is asked, so not even an open is tried.
  EXPECT_EQ(gFakeA.opens, 0);
  EXPECT_EQ(gAudioDevices[1].OutputProcInstalled, 0);
  ASSERT_TRUE(TakeStatusMessage());
  EXPECT_STREQ(gStatusText, "Audio device error....");
}

TEST_F(AudioDevicesTest, AnOpenThatFailsLeavesTheFlagsZero) {
  gFakeA.devices = {FakeDevice("card", 2, 2)};
  // A result other than 0 makes the fake's open fail.
  gFakeA.openResult = 5;
  ASSERT_EQ(InitAudio(), 1);
  ASSERT_EQ(AllocateAudioMemory({1000, 1000, 100}), 1);
  StartAudio();
  EXPECT_EQ(gFakeA.starts, 0);
  EXPECT_EQ(gAudioDevices[0].OutputProcInstalled, 0);
  // With the flags at 0 there is nothing to stop, so the stream that never opened is not stopped
  // either.
  StopAudio();
  EXPECT_EQ(gFakeA.stops, 0);
}
