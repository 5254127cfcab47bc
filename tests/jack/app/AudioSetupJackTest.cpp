// The Audio Setup window on a real JACK server that the test starts: the server's device is
// listed with only its period size to choose, Esc with the window open starts nothing, and
// OK starts the engine, whose output reaches another client.
#include <QCoreApplication>
#include <string>

#include "JackAudioPeer.h"
#include "JackServer.h"
#include "app/MainEventLoop.h"
#include "app/windows/WindowActions.h"
#include "engine/AudioStartup.h"
#include "platform/Clock.h"
#include "platform/audio/DeviceFlags.h"
#include "platform/ui/windows/Windows.h"
#include "tests/app/settings/AudioSetupFixture.h"

namespace {

constexpr const char* kPeer = "vorn-setup-peer";
uint64_t gCallbacksSeen = 0;

bool CallbacksFlow() { return gDeviceCallbacks.load() >= gCallbacksSeen + 20; }
bool CaptureFull() { return AudioPeerCapturedFrames() == kAudioPeerFrames; }

class AudioSetupJackTest : public AudioSetupTest {
 protected:
  void SetUp() override {
    AudioSetupTest::SetUp();
    UseRealClock();  // the server runs on real time
    SetAudioBackends(nullptr, 0);  // every real back end, JACK first
    ASSERT_TRUE(StartJackServer(server_));
    ASSERT_TRUE(OpenJackAudioPeer(kPeer));
  }
  void TearDown() override {
    StopAudio();
    CloseJackAudioPeer();
    StopJackServer(server_);
    AudioSetupTest::TearDown();
  }
  JackServer server_;
};

TEST_F(AudioSetupJackTest, TheServersDeviceTakesOnlyItsPeriodAndOkStartsIt) {
  ASSERT_EQ(InitAudio(), 1);
  const std::string name = "JACK (" + server_.name + ")";
  ASSERT_FALSE(Items(kOutputDevicePopUp).empty());
  EXPECT_EQ(Items(kOutputDevicePopUp)[0], name);
  EXPECT_EQ(Items(kInputDevicePopUp)[0], name);

  OpenAudioSetupWindow();
  ASSERT_TRUE(IsWindowVisible(gAudioSetupWindow));
  EXPECT_EQ(SizesEnabled(kInputSizePopUp), (std::vector<bool>{false, false, true, false, false, false}));
  EXPECT_EQ(SizesEnabled(kOutputSizePopUp), (std::vector<bool>{false, false, true, false, false, false}));
  EXPECT_EQ(Value(kOutputSizePopUp), 3);
  EXPECT_EQ(Choose(kOutputSizePopUp, kOutputSizeCommand, 4), 0);
  EXPECT_EQ(gOutputBufferSize, 256) << "the server's size stays";

  // Esc while another window is in front resets the voices but starts nothing.
  ShowWindowInFront(kSetupWindow);
  EventRecord esc{};
  esc.what = kKeyDown;
  esc.message = 27;
  HandleKeyDown(esc);
  EXPECT_EQ(gAudioRunning.load(), 0);
  EXPECT_TRUE(IsWindowVisible(gAudioSetupWindow));

  ASSERT_EQ(Choose(kOutputPairPopUps[0], kOutputPairCommands[0], 3), 0);
  ASSERT_EQ(AudioSetupWindowHandler(kAudioSetupOkCommand), 0);
  ASSERT_EQ(gAudioRunning.load(), 1);
  EXPECT_EQ(gOutputFrames, 256);
  gCallbacksSeen = gDeviceCallbacks.load();
  ASSERT_TRUE(WaitFor(CallbacksFlow, 20.0));
  ASSERT_TRUE(AudioPeerConnect("Vorn X:out 1", (std::string(kPeer) + ":in 1").c_str()));
  ASSERT_TRUE(AudioPeerCapture());
  EXPECT_TRUE(WaitFor(CaptureFull, 20.0)) << "the engine's output reaches the other client";
}

}  // namespace
