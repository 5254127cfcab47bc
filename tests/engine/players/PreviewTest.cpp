// The preview player: a file played once into pair 1 at its volume, cut to what the file and
// the memory ceiling hold, its memory freed, and stopped safely while the device renders.
#include <fcntl.h>

#include <atomic>
#include <thread>

#include "data/hooks/DataUiHooks.h"
#include "data/records/Memory.h"
#include "engine/loading/LoadJobs.h"
#include "engine/players/Preview.h"
#include "engine/players/PreviewMemory.h"
#include "platform/files/FileOps.h"
#include "tests/engine/players/PlayerFixture.h"

namespace {

// Plays raw files of known sound through the preview and compares the device's output frame by
// frame, while a hook collects alerts in a list. A test hands over an open descriptor and the
// preview closes it, so what is rendered later comes from memory. Rendering to the end only sets
// the done flag; the preview stays active until the player jobs run or it is stopped.
std::vector<int> gAlerts;
void RecordAlert(int code) { gAlerts.push_back(code); }

struct PreviewTest : PlayerFixture {
  void SetUp() override {
    PlayerFixture::SetUp();
    gAlerts.clear();
    DataUiHooks hooks;
    hooks.showAlert = RecordAlert;
    SetDataUiHooks(hooks);
  }
  void TearDown() override {
    SetDataUiHooks({});
    PlayerFixture::TearDown();
  }

  // A raw file of `frames` frames of Sound, opened at its first byte.
  int OpenRaw(int32_t frames, int32_t channels) {
    WriteBytes(folder.Path("raw"), SoundBytes(frames, channels));
    int fd = -1;
    EXPECT_EQ(OpenForReading(folder.File("raw"), fd), 0);
    return fd;
  }

  static void Preview(int32_t channels, int fd, int32_t bytes, int32_t volume) {
    if (channels == 2) {
      PreviewStereoFile(fd, bytes, volume);
    } else {
      PreviewMonoFile(fd, bytes, volume);
    }
  }

  // Pair 1 carries `frames` frames of Sound at `volume`, then silence.
  static void ExpectSound(const std::vector<float>& out, int32_t frames, int32_t channels,
                          int32_t volume) {
    for (size_t i = 0; i < out.size() / 2; ++i) {
      const auto k = static_cast<int32_t>(i);
      for (int32_t c = 0; c < 2; ++c) {
        // A mono file is heard on both sides, so each is compared with channel 0.
        const float want = k < frames ? Expected(Sound(k, channels == 2 ? c : 0), volume) : 0.0f;
        ASSERT_FLOAT_EQ(out[2 * i + c], want) << "frame " << k << " channel " << c;
      }
    }
  }
};

// Asking for the flags of a descriptor that is not open fails with -1. Call this before anything
// else is opened, since the number may be reused.
bool Closed(int fd) { return ::fcntl(fd, F_GETFD) == -1; }

TEST_F(PreviewTest, PlaysTheFileOnceAtItsVolumeThenReportsDone) {
  struct Case {
    int32_t channels;
    int32_t volume;
    int32_t frames;
  };
  for (const Case& c : {Case{2, 127, 8192}, Case{2, 100, 1000}, Case{1, 127, 20000},
                        Case{1, 100, 777}, Case{2, 200, 300}}) {
    SCOPED_TRACE(testing::Message() << c.channels << " channels, volume " << c.volume);
    const int fd = OpenRaw(c.frames, c.channels);
    Preview(c.channels, fd, c.frames * 2 * c.channels, c.volume);
    EXPECT_TRUE(Closed(fd));
    EXPECT_EQ(gPreviewActive.load(), 1);
    std::vector<float> out;
    // Rounds up to the buffer holding the last frame: 1,000 frames take 4 buffers, or 1,024
    // frames.
    Render((c.frames + kFrames - 1) / kFrames, out);
    EXPECT_EQ(gPreviewDone.load(), 1);  // at the buffer where the file ended
    Render(2, out);
    // A volume of 200 is expected to play as 127.
    ExpectSound(out, c.frames, c.channels, std::min(c.volume, 127));
    RunPlayerJobs();
    EXPECT_EQ(gPreviewDone.load(), 0);
    EXPECT_EQ(gPreviewActive.load(), 0);
  }
}

TEST_F(PreviewTest, TakesOnlyWhatTheFileAndTheCeilingHold) {
  struct Case {
    const char* what;
    int32_t channels;
    int32_t fileFrames;
    int32_t claimedBytes;
    int64_t ceiling;
    int32_t playedFrames;
    bool alert;
  };
  // Only whole frames are played: a ceiling of 4,002 bytes holds 1,000 stereo frames of 4 bytes,
  // and 3,000 bytes hold 1,500 mono ones. In the rows with ceiling 0 the file's own length is the
  // limit.
  const Case cases[] = {
      {"stereo over the ceiling, silently", 2, 5000, 20000, 4002, 1000, false},
      {"mono over the ceiling, after alert 11", 1, 5000, 10000, 3000, 1500, true},
      {"a header claiming more than the file", 2, 3000, 400000, 0, 3000, false},
      {"a header claiming half a frame more", 2, 3000, 12002, 0, 3000, false},
      {"a negative size", 1, 3000, -8, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gAlerts.clear();
    SetPreviewMemoryCeiling(c.ceiling);
    const int fd = OpenRaw(c.fileFrames, c.channels);
    Preview(c.channels, fd, c.claimedBytes, 127);
    EXPECT_TRUE(Closed(fd));
    std::vector<float> out;
    // Renders past the file's full length, 21 buffers for 5,000 frames, so that sound beyond the
    // cut would be heard.
    Render(c.fileFrames / kFrames + 2, out);
    ExpectSound(out, c.playedFrames, c.channels, 127);
    EXPECT_EQ(gAlerts == std::vector<int>{11}, c.alert);
    // No jobs run in this loop, so a preview that played out can still be active here.
    if (gPreviewActive.load()) StopPreview();
  }
}

TEST_F(PreviewTest, NoMemoryMeansNoPreviewAndTheFileClosed) {
  const int fd = OpenRaw(1000, 2);
  // Armed after the file is written and opened, which leaves the one failure to the preview's own
  // allocation.
  FailNextAllocations(1);
  PreviewStereoFile(fd, 4000, 127);
  EXPECT_TRUE(Closed(fd));
  EXPECT_EQ(gPreviewActive.load(), 0);
  std::vector<float> out;
  Render(2, out);
  ExpectSound(out, 0, 2, 127);
}

TEST_F(PreviewTest, ANewPreviewReplacesOneStillPlaying) {
  PreviewMonoFile(OpenRaw(9000, 1), 18000, 127);
  std::vector<float> out;
  Render(4, out);
  PreviewStereoFile(OpenRaw(700, 2), 2800, 100);  // the first one's memory freed, not leaked
  // Drops the 1,024 frames of the first preview, so that index 0 is the second one's first frame.
  out.clear();
  Render(4, out);
  ExpectSound(out, 700, 2, 100);
}

TEST_F(PreviewTest, StopPreviewWhileTheDeviceRendersNeverReadsFreedMemory) {
  WriteBytes(folder.Path("raw"), SoundBytes(4096, 2));
  std::atomic<bool> running{true};
  // Renders without pause, so that over 1,000 rounds the stops fall at varying points of a buffer.
  std::thread device([&] {
    while (running.load()) RenderOfflineBuffers(1);
  });
  for (int i = 0; i < 1000; ++i) {
    int fd = -1;
    ASSERT_EQ(OpenForReading(folder.File("raw"), fd), 0);
    PreviewStereoFile(fd, 4096 * 4, 127);
    StopPreview();
  }
  running.store(false);
  // The thread reads the flag by reference, so it must end before the flag goes out of scope and
  // the fixture is torn down.
  device.join();
  EXPECT_EQ(gPreviewActive.load(), 0);
}

}  // namespace
