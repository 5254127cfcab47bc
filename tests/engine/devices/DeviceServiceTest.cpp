// What the device service does with the flags a running device raises, on the offline
// device (and a watched fake for the watchdog), with the clock injected.
#include "engine/devices/AudioDeviceService.h"

#include <gtest/gtest.h>

#include "tests/engine/EngineFixture.h"
#include "tests/engine/FakeBackend.h"
#include "data/records/EnvelopeRecord.h"
#include "data/hooks/StatusLine.h"
#include "engine/devices/AudioDevices.h"
#include "engine/memory/AudioMemory.h"
#include "engine/devices/AudioPreferences.h"
#include "engine/AudioStartup.h"
#include "engine/EngineControl.h"
#include "engine/render/OutputCallback.h"
#include "engine/voices/VoicePool.h"
#include "platform/audio/AudioBackends.h"
#include "platform/audio/DeviceFlags.h"
#include "platform/audio/OfflineBackend.h"

namespace {

// Creates overloads, a lost device, a changed buffer size and a stalled stream, then checks what
// happens to the voices, the engine and the status line. Overload reports are added to
// gDeviceXruns and taken in while a buffer renders, but the message appears only once
// ServiceAudioDevices has run. The other conditions are answered inside that service call by
// restarting audio. Each test starts with audio already running on a stereo offline device of 512
// frames.
const OfflineDeviceLayout kStereo{1, {2}};

struct DeviceServiceTest : EngineFixture {
  void SetUp() override {
    EngineFixture::SetUp();
    const AudioBackend* list[] = {&gOfflineBackend};
    SetAudioBackends(list, 1);
    gPreferencesLoaded = 0;
    gOverloadCount = 0;
    gOverloadMessages = 0;
    gOverloadProtectionOff = 0;
    ASSERT_TRUE(ConfigureOfflineDevice(kStereo, kStereo, 512));
    ASSERT_EQ(InitAudio(), 1);
    ASSERT_EQ(AllocateAudioMemory({1000, 1000, 100}), 1);
    StartAudio();
    ASSERT_EQ(gAudioRunning.load(), 1);
    // Empties the status queue after startup, so that a message found later comes from the test
    // itself.
    while (TakeStatusMessage()) {
    }
  }
  void TearDown() override {
    EngineFixture::TearDown();
    SetAudioBackends(nullptr, 0);
    gAudioDeviceCount = 0;
    gOverloadProtectionOff = 0;
  }
  // The reports have no effect until a buffer is rendered, so one render follows the addition.
  static void Overloads(uint32_t reports) {
    gDeviceXruns += reports;
    RenderOfflineBuffers(1);
  }
};

}  // namespace

TEST_F(DeviceServiceTest, EveryFourthOverloadReleasesOneVoiceForOneBufferAndSays20) {
  Voice* older = AddPlayingVoice(kStageSustain);
  Voice* newer = AddPlayingVoice(kStageSustain);
  // The lower Age marks the voice to be shed.
  older->Age = 1;
  newer->Age = 2;
  // The release starts from this level: 0.5 spread over one buffer gives the step of -0.5 checked
  // below.
  older->AmpLevel = 0.5f;
  Overloads(3);
  EXPECT_EQ(gOverloadCount.load(), 3);
  EXPECT_EQ(older->AmpEnvelope.Stage, kStageSustain);
  ServiceAudioDevices();
  EXPECT_FALSE(TakeStatusMessage());
  // The fourth report, arriving in the next buffer, sheds the oldest voice.
  gDeviceXruns = 1;
  // Called directly rather than through a render, so the voice is examined before any rendering
  // advances its one-buffer release.
  TakeOverloadReports();
  EXPECT_EQ(gOverloadCount.load(), 0);
  EXPECT_EQ(older->AmpEnvelope.Stage, kStageRelease);
  EXPECT_EQ(older->AmpEnvelope.ReleaseBuffers, 1);
  EXPECT_FLOAT_EQ(older->AmpEnvelope.ReleaseStep, -0.5f);
  EXPECT_EQ(newer->AmpEnvelope.Stage, kStageSustain);
  ServiceAudioDevices();
  ASSERT_TRUE(TakeStatusMessage());
  EXPECT_STREQ(gStatusText, "Audio device overload!");
}

TEST_F(DeviceServiceTest, WithNoVoiceTheFourthOverloadOnlyResetsTheCount) {
  // Four reports in one batch reach the limit at once. The count returns to 0, but with no voice
  // shed there is no message either.
  Overloads(4);
  EXPECT_EQ(gOverloadCount.load(), 0);
  ServiceAudioDevices();
  EXPECT_FALSE(TakeStatusMessage());
}

TEST_F(DeviceServiceTest, WithProtectionOffEveryOverloadIsReportedAndNothingShed) {
  Voice* voice = AddPlayingVoice(kStageSustain);
  gOverloadProtectionOff = 1;
  Overloads(1);
  EXPECT_EQ(voice->AmpEnvelope.Stage, kStageSustain);
  // With protection off a single report is enough for the message, and it does not build up
  // towards a fourth.
  EXPECT_EQ(gOverloadCount.load(), 0);
  ServiceAudioDevices();
  ASSERT_TRUE(TakeStatusMessage());
  EXPECT_STREQ(gStatusText, "Audio device overload!");
}

TEST_F(DeviceServiceTest, ALostDeviceRebuildsTheTableRestartsAndSays19) {
  AddPlayingVoice(kStageSustain);
  gDeviceDied = 1;
  ServiceAudioDevices();
  EXPECT_EQ(gAudioRunning.load(), 1);
  // The restart does not carry the playing voice over; the active list is empty afterwards.
  EXPECT_EQ(gActiveVoices, nullptr);
  EXPECT_EQ(gAudioDeviceCount, 1);
  EXPECT_EQ(gDeviceDied.load(), 0);
  EXPECT_TRUE(OfflineOutputInstalled());
  ASSERT_TRUE(TakeStatusMessage());
  EXPECT_STREQ(gStatusText, "Audio device has stopped....");
  EXPECT_EQ(RenderOfflineBuffers(1), 1);
  EXPECT_GT(gDispatchCalls, 0);
}

TEST_F(DeviceServiceTest, ASizeChangeRestartsAtTheNewSizeWithItsEnvelopeTiming) {
  const int32_t before = gEnvelopeTimeTable[50];
  ASSERT_EQ(gOutputFrames, 512);
  // Only the device changes here. The engine still expects 512 frames, so the next buffer arrives
  // with 256 and does not match.
  ASSERT_TRUE(ConfigureOfflineDevice(kStereo, kStereo, 256));
  RenderOfflineBuffers(1);  // a buffer of the wrong size stays silent and raises the flag
  EXPECT_EQ(gBufferSizeChanged.load(), 1);
  ServiceAudioDevices();
  EXPECT_EQ(gAudioRunning.load(), 1);
  EXPECT_EQ(gOutputFrames, 256);
  EXPECT_EQ(gInputFrames, 256);
  EXPECT_NE(gEnvelopeTimeTable[50], before);  // the table of the new size
  // Read after the restart, so an unchanged count shows that the next 256-frame buffer was
  // accepted.
  const uint32_t wrong = gWrongSizeBuffers.load();
  RenderOfflineBuffers(1);
  EXPECT_EQ(gWrongSizeBuffers.load(), wrong);
  // Unlike a lost device, a size change restarts without telling the user.
  EXPECT_FALSE(TakeStatusMessage());
}

TEST_F(DeviceServiceTest, AWatchedStreamThatStopsCallingBackIsALostDevice) {
  UseFakeBackends();
  gFakeB.devices = {FakeDevice("card", 2, 2, 44100, 512)};
  // Audio stops before the table is rebuilt from the fake backend, and index 0 then selects its
  // only card for both input and output.
  StopAudio();
  EnumerateAudioDevices();
  gInputDevice = gOutputDevice = 0;
  StartAudio();
  ASSERT_EQ(gFakeB.starts, 1);
  ASSERT_EQ(gOutputFrames, 512);
  // Eight periods of 512 frames are 92 ms: the half-second floor rules.
  gClockNow += 499000;
  ServiceAudioDevices();
  EXPECT_EQ(gFakeB.stops, 0);
  EXPECT_FALSE(TakeStatusMessage());
  // The silence now totals 501,000 microseconds, just past the half second that 499,000 stayed
  // under.
  gClockNow += 2000;
  ServiceAudioDevices();
  EXPECT_EQ(gFakeB.stops, 1);
  // One start came from the test and the second from the service call's restart.
  EXPECT_EQ(gFakeB.starts, 2);
  ASSERT_TRUE(TakeStatusMessage());
  EXPECT_STREQ(gStatusText, "Audio device has stopped....");
  // A stream closed under the program is lost as well.
  gFakeB.alive = 0;
  // The clock is not moved here, so the closed stream alone causes the second stop.
  ServiceAudioDevices();
  EXPECT_EQ(gFakeB.stops, 2);
}
