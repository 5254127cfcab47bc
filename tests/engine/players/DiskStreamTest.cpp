// The disk stream: a stereo Load zone's file played through the two stream buffers, refilled by
// the periodic jobs: lengths, loops, a reader that falls behind, volume changes, stop requests
// and a takeover by another file without a gap.
#include <cstring>

#include "data/records/ZoneRecord.h"
#include "engine/loading/ZoneLoads.h"
#include "engine/players/DiskStream.h"
#include "tests/engine/players/PlayerFixture.h"

namespace {

struct DiskStreamTest : PlayerFixture {
  ZoneRecord zone{};

  void SetUp() override {
    PlayerFixture::SetUp();
    zone.play.type = 2;
    zone.playStereoFile = 1;
  }
  // Starts streaming `name` (made with `frames` stereo frames) from MIDI channel `channel`.
  void Stream(const std::string& name, int32_t frames, int32_t loop, int32_t channel = 3) {
    WriteAiff(name, frames, 2);
    zone.loadFile = Entry(name);
    zone.loadOption = loop;
    LoadSampleIntoZone(channel, 127, &zone);
  }
};

// Frame `i` of the output is frame `fileFrame(i)` of the file (−1: silence) at `volume`.
template <typename Map>
void ExpectFrames(const std::vector<float>& out, Map fileFrame, int32_t volume = 127) {
  for (size_t i = 0; i < out.size() / 2; ++i) {
    const int64_t k = fileFrame(static_cast<int64_t>(i));
    for (int32_t c = 0; c < 2; ++c) {
      const float want = k < 0 ? 0.0f : Expected(PlayerFixture::Sound(k, c), volume);
      ASSERT_FLOAT_EQ(out[2 * i + c], want) << "frame " << i;
    }
  }
}

TEST_F(DiskStreamTest, PlaysWholeBuffersOfTheFileThenStopsAndReports) {
  struct Case {
    int32_t fileFrames;
    int32_t loop;
    int32_t played;  // frames before silence, or -1 while looping
  };
  for (const Case& c : {Case{16384, 0, 16384}, Case{20000, 0, 16384}, Case{40000, 0, 32768},
                        Case{20000, 1, -1}}) {
    SCOPED_TRACE(testing::Message() << c.fileFrames << " frames, loop " << c.loop);
    Stream("f" + std::to_string(c.fileFrames) + "_" + std::to_string(c.loop), c.fileFrames, c.loop);
    EXPECT_TRUE(StatusSays("Playing:", "f"));
    EXPECT_EQ(gDiskStream.playing.load(), 1);
    std::vector<float> out;
    RenderWithJobs(200, out);  // 51,200 frames
    if (c.played < 0) {
      // Back to the start after the last whole buffer: the file's first 16,384 frames in turn.
      ExpectFrames(out, [](int64_t i) { return i % 16384; });
      EXPECT_EQ(gDiskStream.playing.load(), 1);
      gStreamStopRequests[3].store(1);
      RenderWithJobs(200, out);
      EXPECT_EQ(gStreamStopRequests[3].load(), 0);
    } else {
      ExpectFrames(out, [&](int64_t i) { return i < c.played ? i : -1; });
    }
    EXPECT_EQ(gDiskStream.playing.load(), 0);
    EXPECT_EQ(gDiskStream.fileRef, -1);
    EXPECT_TRUE(StatusSays("Stopped playing", "f"));
  }
}

TEST_F(DiskStreamTest, AReaderBehindRepeatsABufferRatherThanStopping) {
  Stream("a", 40000, 0);
  std::vector<float> out;
  Render(64, out);  // no refills: the second buffer plays twice
  RenderWithJobs(100, out);
  ExpectFrames(out, [](int64_t i) {
    if (i < 16384) return i;
    return i < 40960 ? i - 8192 : int64_t{-1};
  });
}

TEST_F(DiskStreamTest, AVolumeChangeTakesEffectFromTheNextBuffer) {
  Stream("v", 40000, 0);
  std::vector<float> out;
  RenderWithJobs(8, out);
  gStreamVolume.store(50);
  RenderWithJobs(40, out);
  gStreamVolume.store(200);  // more than 127 plays at 127
  RenderWithJobs(40, out);
  for (size_t i = 0; i < out.size() / 2; ++i) {
    const int32_t volume = i >= 8192 && i < 16384 ? 50 : 127;
    ASSERT_FLOAT_EQ(out[2 * i], Expected(Sound(static_cast<int64_t>(i), 0), volume)) << i;
  }
}

TEST_F(DiskStreamTest, AStopRequestOfTheStreamsChannelEndsItAtTheNextBuffer) {
  struct Case {
    int32_t channel;
    int32_t requested;
  };
  // A channel beyond 15 is kept to the last slot.
  for (const Case& c : {Case{3, 3}, Case{40, 15}, Case{-2, 0}}) {
    SCOPED_TRACE(c.channel);
    Stream("s" + std::to_string(c.requested), 80000, 0, c.channel);
    std::vector<float> out;
    RenderWithJobs(8, out);
    gStreamStopRequests[(c.requested + 1) % 16].store(1);  // another channel's: ignored
    gStreamStopRequests[c.requested].store(1);
    RenderWithJobs(100, out);
    ExpectFrames(out, [](int64_t i) { return i < 16384 ? i : int64_t{-1}; });
    EXPECT_EQ(gStreamStopRequests[c.requested].load(), 0);
    EXPECT_EQ(gStreamStopRequests[(c.requested + 1) % 16].exchange(0), 1);
  }
}

TEST_F(DiskStreamTest, AnotherStereoLoadTakesTheStreamOverWithoutAGap) {
  Stream("first", 80000, 0);
  std::vector<float> out;
  RenderWithJobs(40, out);  // 10,240 frames: the second buffer playing, the first refilled
  ZoneRecord other = zone;
  WriteAiff("second", 30000, 2);
  other.loadFile = Entry("second");
  LoadSampleIntoZone(5, 127, &other);
  EXPECT_TRUE(StatusSays("Playing:", "second"));
  RenderWithJobs(200, out);
  // The first file through the buffer read ahead (frames 16,384 to 24,575), then the three
  // whole buffers of the second file.
  ExpectFrames(out, [](int64_t i) {
    if (i < 24576) return i;
    return i < 24576 + 24576 ? i - 24576 : int64_t{-1};
  });
  EXPECT_TRUE(StatusSays("Stopped playing", "second"));
}

}  // namespace
