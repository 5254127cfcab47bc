// The engine as a real client of a JACK server that the test starts: another client hears a
// zone frame for frame and has its sequence recorded, the engine plays at the server's size,
// follows a size change, keeps a patchbay's routing across restarts, survives the server's
// death on the silent device, refuses a server at another rate and a taken client name, and
// runs silent with no server.
#include <gtest/gtest.h>
#include <jack/jack.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "JackAudioPeer.h"
#include "JackServer.h"
#include "data/hooks/StatusLine.h"
#include "engine/devices/AudioDeviceService.h"
#include "engine/devices/AudioDevices.h"
#include "engine/devices/AudioInput.h"
#include "engine/memory/AudioMemory.h"
#include "engine/devices/AudioPreferences.h"
#include "engine/AudioStartup.h"
#include "engine/EngineControl.h"
#include "engine/voices/StartVoice.h"
#include "engine/voices/VoicePool.h"
#include "platform/Clock.h"
#include "platform/audio/DeviceFlags.h"
#include "platform/realtime/EngineLock.h"

namespace {

uint64_t gCallbacksSeen = 0;

bool CallbacksFlow() {
  return gDeviceCallbacks.load() >= gCallbacksSeen + 20;
}
bool DeviceDied() { return gDeviceDied.load() != 0; }
bool DeviceResized() { return gDeviceResized.load() != 0; }
bool CaptureFull() { return AudioPeerCapturedFrames() == kAudioPeerFrames; }
bool RecordingDone() { return gRecordingVoiceCount.load() == 0; }
bool InputHeard() { return gInputPeaks[0][0].load() != 0; }

constexpr const char* kPeer = "vorn-audio-peer";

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
    gForceSplitStreams = false;
    CloseJackAudioPeer();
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
  // The server, the peer client and the engine on JACK.
  void StartWithPeer() {
    ASSERT_TRUE(StartJackServer(server));
    ASSERT_TRUE(OpenJackAudioPeer(kPeer));
    StartEngineOnTable();
    ASSERT_EQ(std::string(gAudioDevices[gOutputDevice].Info.id).rfind("jack:", 0), 0u);
    ASSERT_EQ(gInputDevice, gOutputDevice);
  }
  // Wires pair 1 of the running engine to the peer's two ports in the direction asked.
  static void WirePeer(bool peerHearsUs) {
    for (int c = 1; c <= 2; ++c) {
      const std::string ours = std::string("Vorn X:") + (peerHearsUs ? "out " : "in ") +
                               std::to_string(c);
      const std::string theirs = std::string(kPeer) + (peerHearsUs ? ":in " : ":out ") +
                                 std::to_string(c);
      ASSERT_TRUE(peerHearsUs ? AudioPeerConnect(ours.c_str(), theirs.c_str())
                              : AudioPeerConnect(theirs.c_str(), ours.c_str()));
    }
  }
  static int16_t Left(int32_t frame) { return gSampleBuffer[2 * frame]; }
  static int16_t Right(int32_t frame) { return gSampleBuffer[2 * frame + 1]; }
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

// A port of ours and the full names it is connected with.
struct RoutedPort {
  const char* port;
  std::vector<std::string> connections;
};

TEST_F(JackEngineTest, APatchbaysRoutingOutlivesARestartAndAResize) {
  StartWithPeer();
  // The user routes out 1 to both of the peer's inputs instead of the first speaker, in 1
  // from the peer's left output instead of the first microphone, and in 3 from its right.
  const std::string peer = kPeer;
  ASSERT_TRUE(AudioPeerDisconnect("Vorn X:out 1", "system:playback_1"));
  ASSERT_TRUE(AudioPeerConnect("Vorn X:out 1", (peer + ":in 1").c_str()));
  ASSERT_TRUE(AudioPeerConnect("Vorn X:out 1", (peer + ":in 2").c_str()));
  ASSERT_TRUE(AudioPeerDisconnect("system:capture_1", "Vorn X:in 1"));
  ASSERT_TRUE(AudioPeerConnect((peer + ":out 1").c_str(), "Vorn X:in 1"));
  ASSERT_TRUE(AudioPeerConnect((peer + ":out 2").c_str(), "Vorn X:in 3"));
  const RoutedPort routing[] = {
      {"Vorn X:out 1", {peer + ":in 1", peer + ":in 2"}},
      {"Vorn X:out 2", {"system:playback_2"}},
      {"Vorn X:in 1", {peer + ":out 1"}},
      {"Vorn X:in 2", {"system:capture_2"}},
      {"Vorn X:in 3", {peer + ":out 2"}},
      {"Vorn X:in 4", {}},
  };
  for (const RoutedPort& routed : routing) {
    ASSERT_EQ(AudioPeerConnections(routed.port), routed.connections) << routed.port;
  }
  FillRamp();
  for (const bool resize : {false, true}) {
    SCOPED_TRACE(resize ? "a size change" : "a stop and a start");
    if (resize) {
      jack_status_t status{};
      jack_client_t* other = jack_client_open("vorn-resizer", JackNoStartServer, &status);
      ASSERT_NE(other, nullptr);
      ASSERT_EQ(jack_set_buffer_size(other, 512), 0);
      jack_client_close(other);
      ASSERT_TRUE(WaitFor(DeviceResized, 20.0));
      ServiceAudioDevices();
      EXPECT_EQ(gOutputFrames, 512);
    } else {
      StopAudio();
      StartAudio();
    }
    ASSERT_EQ(gAudioRunning.load(), 1);
    for (const RoutedPort& routed : routing) {
      EXPECT_EQ(AudioPeerConnections(routed.port), routed.connections) << routed.port;
    }
    // The frames go on: the engine hears the peer on in 1, and the peer hears out 1, the left
    // of a playing zone, on both its inputs.
    gInputPeaks[0][0].store(0);
    ASSERT_TRUE(WaitFor(InputHeard, 20.0));
    LockEngine();
    HoldFullGain(StartZoneVoice(MakeZone(1000, 43000)));
    UnlockEngine();
    ASSERT_TRUE(AudioPeerCapture());
    ASSERT_TRUE(WaitFor(CaptureFull, 20.0));
    int32_t heard = 0;
    for (int32_t f = 0; f < kAudioPeerFrames; ++f) {
      ASSERT_EQ(AudioPeerCaptured(f, 0), AudioPeerCaptured(f, 1)) << "frame " << f;
      if (AudioPeerCaptured(f, 0) != 0.0f) ++heard;
    }
    EXPECT_GT(heard, kAudioPeerFrames / 2);
  }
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

TEST_F(JackEngineTest, AnotherClientHearsAZoneFrameForFrame) {
  StartWithPeer();
  WirePeer(true);
  FillRamp();
  LockEngine();
  Voice* voice = StartZoneVoice(MakeZone(1000, 43000));  // about a second before it loops
  HoldFullGain(voice);
  UnlockEngine();
  // A new connection may carry nothing for its first cycles, and a server that falls behind
  // (a reported xrun) drops a cycle: the captured frames name their ramp frame, and a
  // capture with an xrun is taken again.
  constexpr int32_t kHeard = 8000;
  for (int32_t attempt = 0;; ++attempt) {
    const uint32_t xruns = gDeviceXruns.load();
    ASSERT_TRUE(AudioPeerCapture());
    ASSERT_TRUE(WaitFor(CaptureFull, 20.0));
    if (gDeviceXruns.load() != xruns && attempt < 1) continue;
    int32_t first = 0;
    while (first < kAudioPeerFrames && AudioPeerCaptured(first, 0) == 0.0f) ++first;
    ASSERT_LE(first, kAudioPeerFrames - kHeard) << "the voice was not heard in time";
    const int64_t frame = std::lround(AudioPeerCaptured(first, 0) * 32767.0);
    for (int32_t n = 0; n < kHeard; ++n) {
      for (int c = 0; c < 2; ++c) {
        const double expected = RampValue(frame + n, c);
        ASSERT_NEAR(AudioPeerCaptured(first + n, c), expected, 1e-6 * std::fabs(expected))
            << "frame " << n << " channel " << c;
      }
    }
    break;
  }
}

TEST_F(JackEngineTest, AnotherClientsSequenceIsRecordedThroughARecZone) {
  StartWithPeer();
  for (bool split : {false, true}) {
    SCOPED_TRACE(split ? "split streams" : "one stream");
    StopAudio();
    gForceSplitStreams = split;
    FillSamples(0, 4000, 777, 777);
    gInputPeaks[0][0].store(0);
    StartAudio();
    ASSERT_EQ(gAudioRunning.load(), 1);
    WirePeer(false);
    ASSERT_TRUE(WaitFor(InputHeard, 20.0));  // the new connection carries the sequence
    // A play-once Rec. zone over [1000, 3000), full input level, gate open.
    ZoneRecord zone{};
    zone.play.type = kZoneRec;
    zone.play.start = 1000;
    zone.play.length = 2000;
    zone.play.end = 3000;
    zone.play.playPosition = 1000;
    zone.play.jumpToStart = 1;
    zone.play.endMode = 1;
    zone.play.inputLevel = 1.0f;
    zone.play.voiceLimit = 4;
    LockEngine();
    Voice* voice = PopFreeVoice();
    ASSERT_NE(voice, nullptr);
    StartVoice(voice, &zone, 0, 60, 100);
    PushActiveVoice(voice);
    UnlockEngine();
    ASSERT_TRUE(WaitFor(RecordingDone, 20.0));

    // Past the fade-in (the first buffer), each frame is trunc(v x 32760) of the peer's next
    // frame; the first one tells where in its sequence the recording began.
    const int32_t from = 1000 + gInputFrames;
    int32_t step = 0;
    for (int32_t m = 1; m <= kAudioPeerPeriod && step == 0; ++m) {
      if (Left(from) == static_cast<int16_t>(std::trunc(m * 32760.0 / 1024))) step = m;
    }
    ASSERT_NE(step, 0) << Left(from);
    for (int32_t f = from; f < 3000; ++f) {
      const int32_t m = (step - 1 + f - from) % kAudioPeerPeriod + 1;
      ASSERT_EQ(Left(f), static_cast<int16_t>(std::trunc(m * 32760.0 / 1024))) << f;
      ASSERT_EQ(Right(f), static_cast<int16_t>(std::trunc(-m * 32760.0 / 2048))) << f;
    }
    EXPECT_EQ(Left(999), 777);
  }
}
