// A stereo preview on a real JACK server: the test's client hears the file frame for frame on
// its two inputs, at the preview's volume.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "JackAudioPeer.h"
#include "JackServer.h"
#include "engine/AudioStartup.h"
#include "engine/EngineControl.h"
#include "engine/devices/AudioDevices.h"
#include "engine/devices/AudioPreferences.h"
#include "engine/memory/AudioMemory.h"
#include "engine/players/Preview.h"
#include "engine/players/SoundChannels.h"
#include "platform/Clock.h"
#include "platform/files/FileOps.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr const char* kPeer = "vorn-preview-peer";
constexpr int32_t kFileFrames = 60000;

bool CaptureFull() { return AudioPeerCapturedFrames() == kAudioPeerFrames; }

int16_t FileSample(int64_t frame, int32_t channel) {
  return static_cast<int16_t>((frame * 29 + channel * 7919) % 30000 - 15000);
}

float Heard(int64_t frame, int32_t channel, int32_t volume) {
  return static_cast<float>(FileSample(frame, channel)) *
         (static_cast<float>(volume) / 128.0f / 32767.0f);
}

struct JackPreviewTest : EngineFixture {
  void SetUp() override {
    EngineFixture::SetUp();
    SetMicrosecondClock({nullptr, nullptr});  // the devices run on real time here
    gPreferencesLoaded = 0;
  }
  void TearDown() override {
    if (gPreviewActive.load()) StopPreview();
    EngineFixture::TearDown();
    gAudioDeviceCount = 0;
    CloseJackAudioPeer();
    StopJackServer(server);
  }
  JackServer server;
  TempFolder folder;
};

TEST_F(JackPreviewTest, AStereoPreviewReachesAnotherClientFrameForFrame) {
  ASSERT_TRUE(StartJackServer(server));
  ASSERT_TRUE(OpenJackAudioPeer(kPeer));
  ASSERT_EQ(InitAudio(), 1);
  ASSERT_EQ(AllocateAudioMemory({1000, 1000, 100}), 1);
  StartAudio();
  ASSERT_EQ(gAudioRunning.load(), 1);
  for (int c = 1; c <= 2; ++c) {
    ASSERT_TRUE(AudioPeerConnect(("Vorn X:out " + std::to_string(c)).c_str(),
                                 (std::string(kPeer) + ":in " + std::to_string(c)).c_str()));
  }
  std::vector<uint8_t> bytes;
  for (int32_t k = 0; k < kFileFrames; ++k) {
    for (int32_t c = 0; c < 2; ++c) {
      const auto s = static_cast<uint16_t>(FileSample(k, c));
      bytes.push_back(static_cast<uint8_t>(s >> 8));
      bytes.push_back(static_cast<uint8_t>(s));
    }
  }
  WriteBytes(folder.Path("preview"), bytes);
  int fd = -1;
  ASSERT_EQ(OpenForReading(folder.File("preview"), fd), 0);
  constexpr int32_t kVolume = 100;
  PreviewStereoFile(fd, kFileFrames * 4, kVolume);
  ASSERT_TRUE(AudioPeerCapture());
  ASSERT_TRUE(WaitFor(CaptureFull, 20.0));
  // Silence until the preview begins, then within every server cycle the file's frames one
  // after another. A loaded test machine may make the server skip or repeat a client's cycle,
  // so a cycle is matched on its own; most follow on from the one before.
  const int32_t period = gOutputFrames;
  int64_t next = 0;  // the file frame the next cycle should begin with
  int32_t cycles = 0, following = 0;
  bool begun = false;
  for (int32_t f0 = 0; f0 + period <= kAudioPeerFrames; f0 += period) {
    int32_t f = f0;
    if (!begun) {
      while (f < f0 + period && AudioPeerCaptured(f, 0) == 0.0f && AudioPeerCaptured(f, 1) == 0.0f) ++f;
      if (f == f0 + period) continue;
      begun = true;
    }
    int64_t k = -1;
    for (int64_t j = 0; j < kFileFrames && k < 0; ++j) {
      if (Heard(j, 0, kVolume) == AudioPeerCaptured(f, 0) &&
          Heard(j, 1, kVolume) == AudioPeerCaptured(f, 1))
        k = j;
    }
    ASSERT_GE(k, 0) << "frame " << f << " is no frame of the file";
    if (f == f0) {
      ++cycles;
      if (k == next || k == next - 30000 || k == next + 30000) ++following;  // the same frames
    }
    for (; f < f0 + period && k < kFileFrames; ++f, ++k) {
      ASSERT_EQ(AudioPeerCaptured(f, 0), Heard(k, 0, kVolume)) << "frame " << f;
      ASSERT_EQ(AudioPeerCaptured(f, 1), Heard(k, 1, kVolume)) << "frame " << f;
    }
    next = k;
  }
  EXPECT_GT(cycles, 32);
  EXPECT_GE(following, cycles * 3 / 4) << following << " of " << cycles << " cycles followed on";
  StopAudio();
}

}  // namespace
