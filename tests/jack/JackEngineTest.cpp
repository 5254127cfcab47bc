// The engine as a real client of a JACK server that the test starts: it plays at the
// server's size, follows a size change, survives the server's death on the silent device,
// refuses a server at another rate and a taken client name, and runs silent with no server.
#include <gtest/gtest.h>
#include <jack/jack.h>

#include <cstdlib>
#include <string>

#include "EngineFixture.h"
#include "JackServer.h"
#include "data/StatusLine.h"
#include "engine/AudioDeviceService.h"
#include "engine/AudioDevices.h"
#include "engine/AudioMemory.h"
#include "engine/AudioPreferences.h"
#include "engine/AudioStartup.h"
#include "engine/EngineControl.h"
#include "platform/Clock.h"
#include "platform/audio/DeviceFlags.h"

namespace {

uint64_t gCallbacksSeen = 0;

bool CallbacksFlow() {
  return gDeviceCallbacks.load() >= gCallbacksSeen + 20;
}
bool DeviceDied() { return gDeviceDied.load() != 0; }
bool DeviceResized() { return gDeviceResized.load() != 0; }

struct JackEngineTest : EngineFixture {
  void SetUp() override {
    EngineFixture::SetUp();
    SetMicrosecondClock({nullptr, nullptr});  // the devices run on real time here
    gPreferencesLoaded = 0;
    gSilentSaid = false;
    while (TakeStatusMessage()) {
    }
  }
  void TearDown() override {
    EngineFixture::TearDown();
    RebuildTableForNextTest();
    StopJackServer(server);
  }
  static void RebuildTableForNextTest() { gAudioDeviceCount = 0; }
  void StartEngineOnTable() {
    ASSERT_EQ(InitAudio(), 1);
    ASSERT_EQ(AllocateAudioMemory({1000, 1000, 100}), 1);
    StartAudio();
    ASSERT_EQ(gAudioRunning.load(), 1);
  }
  static bool WaitForCallbacks() {
    gCallbacksSeen = gDeviceCallbacks.load();
    return WaitFor(CallbacksFlow, 20.0);
  }
  static bool StatusSays(const char* text) {
    while (TakeStatusMessage()) {
      if (std::string(gStatusText) == text) return true;
    }
    return false;
  }
  JackServer server;
};

}  // namespace

TEST_F(JackEngineTest, PlaysAtTheServersSizeFollowsAResizeAndSurvivesTheServersDeath) {
  ASSERT_TRUE(StartJackServer(server));
  StartEngineOnTable();
  ASSERT_GE(gAudioDeviceCount, 1);
  EXPECT_EQ(std::string(gAudioDevices[0].Info.id), "jack:JACK (" + server.name + ")");
  EXPECT_EQ(gAudioDevices[0].Kind, kDeviceInputOutput);
  EXPECT_EQ(gAudioDevices[0].OutputProcInstalled, 1);
  EXPECT_EQ(gOutputFrames, 256);
  ASSERT_TRUE(WaitForCallbacks());

  // Another client asks the server for 512 frames while the engine plays.
  jack_status_t status{};
  jack_client_t* other = jack_client_open("vorn-resizer", JackNoStartServer, &status);
  ASSERT_NE(other, nullptr);
  ASSERT_EQ(jack_set_buffer_size(other, 512), 0);
  jack_client_close(other);
  ASSERT_TRUE(WaitFor(DeviceResized, 20.0));
  ServiceAudioDevices();
  EXPECT_EQ(gOutputFrames, 512);
  ASSERT_TRUE(WaitForCallbacks());

  StopJackServer(server);
  ASSERT_TRUE(WaitFor(DeviceDied, 20.0));
  ServiceAudioDevices();
  EXPECT_TRUE(StatusSays("Audio device has stopped...."));
  ASSERT_GE(gAudioDeviceCount, 1);
  EXPECT_EQ(gAudioRunning.load(), 1);
  ASSERT_TRUE(WaitForCallbacks());  // on whatever is left, the silent device on a bare machine
  StopAudio();
  EXPECT_GT(gDispatchCalls, 0);  // MIDI dispatch went on
}

TEST_F(JackEngineTest, AServerAtAnotherRateIsListedLastAndOpensNothing) {
  ASSERT_TRUE(StartJackServer(server, 48000));
  StartEngineOnTable();
  int32_t jack = -1;
  for (int32_t d = 0; d < gAudioDeviceCount; ++d) {
    if (std::string(gAudioDevices[d].Info.id).rfind("jack:", 0) == 0) jack = d;
  }
  ASSERT_GT(jack, 0);  // after the usable devices
  EXPECT_NE(std::string(gAudioDevices[jack].Info.name).find("48000 Hz"), std::string::npos);
  StopAudio();
  gInputDevice = gOutputDevice = jack;
  while (TakeStatusMessage()) {
  }
  StartAudio();
  EXPECT_EQ(gAudioDevices[jack].OutputProcInstalled, 0);
  EXPECT_TRUE(StatusSays("Audio device error...."));
}

TEST_F(JackEngineTest, ATakenClientNameLeavesJackOutAndSaysSo) {
  ASSERT_TRUE(StartJackServer(server));
  jack_status_t status{};
  jack_client_t* first = jack_client_open("Vorn X", JackNoStartServer, &status);
  ASSERT_NE(first, nullptr);
  StartEngineOnTable();
  for (int32_t d = 0; d < gAudioDeviceCount; ++d) {
    EXPECT_NE(std::string(gAudioDevices[d].Info.id).rfind("jack:", 0), 0u);
  }
  StopAudio();
  jack_client_close(first);
  ServiceAudioDevices();
  EXPECT_TRUE(StatusSays("Audio device error...."));
}

TEST_F(JackEngineTest, WithoutAnyServerTheSilentDeviceRunsAndSaysSo) {
  setenv("JACK_DEFAULT_SERVER", "vorn-no-such-server", 1);
  StartEngineOnTable();
  ASSERT_GE(gAudioDeviceCount, 1);
  if (std::string(gAudioDevices[gOutputDevice].Info.id) != "null:silent") {
    GTEST_SKIP() << "this machine has a usable audio device";
  }
  ASSERT_TRUE(WaitForCallbacks());
  EXPECT_TRUE(StatusSays("No audio device - running silent"));
  StopAudio();
  EXPECT_GT(gDispatchCalls, 0);
}
