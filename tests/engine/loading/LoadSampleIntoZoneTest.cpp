// Load and LSes zones: files and recordings into their regions, cut at the Sample Buffer's end,
// with their statuses; bad regions and records; and voices never seeing unconverted samples.
#include <atomic>
#include <thread>

#include "data/samples/ExportNames.h"
#include "data/samples/SampleBufferFlags.h"
#include "engine/loading/ZoneLoads.h"
#include "engine/memory/AudioMemory.h"
#include "tests/engine/loading/LoadFixture.h"
#include "tests/support/RunProgram.h"

namespace {

// Runs the two zone loads against files written into the fixture's folder. A test writes a file,
// points the zone at it, sets the region and loads; it then compares buffer frames with the file's
// sound inside the expected range and with the fill value around it. The zone, the buffer and the
// status line are shared, so tests with several cases call Reset before the case's own settings.
// One test adds a second thread that reads the buffer while the loads run.
struct LoadSampleIntoZoneTest : LoadFixture {
  void SetUp() override {
    LoadFixture::SetUp();
    zone.play.type = 2;
  }
  // The values go in unchecked, so a bad start or a negative length reaches the load as it stands:
  // start 100 with length -50 gives end 50.
  void Region(int32_t start, int32_t length) {
    zone.play.start = start;
    zone.play.length = length;
    zone.play.end = start + length;
  }
};

TEST_F(LoadSampleIntoZoneTest, LoadsTheFileIntoTheRegionCutAtTheBuffersEnd) {
  struct Case {
    const char* what;
    int32_t channels;
    int32_t fileFrames;
    int32_t start;
    int32_t length;
    int32_t loadedAt;  // the first frame written
    int32_t loaded;    // frames written
  };
  // One past the last frame, so a start of last - 100 leaves room for 100 of the file's 5,000
  // frames.
  const int32_t last = gSampleFrames;
  const Case cases[] = {
      {"stereo shorter than its region", 2, 1000, 5000, 3000, 5000, 1000},
      {"mono longer than its region", 1, 9000, 200, 3000, 200, 3000},
      {"mono past the end of the buffer", 1, 5000, last - 100, 5000, last - 100, 100},
      {"stereo past the end of the buffer", 2, 5000, last - 100, 5000, last - 100, 100},
      {"a start beyond the buffer loads at frame 0", 2, 800, last + 5, 500, 0, 500},
      {"a negative start loads at frame 0", 1, 800, -4000, 600, 0, 600},
      {"a negative length loads nothing", 2, 800, 100, -50, 100, 0},
      {"a mono file with playStereoFile set loads", 1, 700, 30, 700, 30, 700},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    const std::string name = "file" + std::to_string(n++);
    WriteAiff(name, c.fileFrames, c.channels);
    zone.loadFile = Entry(name);
    // Set against the file's real layout in each case: on for mono, off for stereo. The expected
    // frames follow the file's channel count, whatever the flag says.
    zone.playStereoFile = c.channels == 1;
    Region(c.start, c.length);
    // Cleared here so that the 1 checked below comes from this load. The case that loads no frames
    // must raise it too.
    gSampleBufferModified.store(0);
    LoadSampleIntoZone(0, 127, &zone);
    EXPECT_TRUE(StatusSays("Loaded:", name));
    EXPECT_EQ(gSampleBufferModified.load(), 1);
    for (int64_t k = 0; k < gSampleFrames; ++k) {
      const int64_t i = k - c.loadedAt;
      if (i >= 0 && i < c.loaded) {
        // A mono file has only channel 0, so channels - 1 expects its sample on both sides; for
        // stereo it picks channel 1.
        ASSERT_TRUE(FrameIs(k, Sound(i, 0), Sound(i, c.channels - 1))) << k;
      } else {
        ASSERT_TRUE(FrameIs(k, kFill, kFill)) << k;
      }
    }
    EXPECT_EQ(gSampleBuffer[2 * int64_t{gSampleFrames}], pastEnd[0]);
    EXPECT_EQ(gSampleBuffer[2 * int64_t{gSampleFrames} + 1], pastEnd[1]);
  }
}

// With loadOption 1 the region's 200 frames are zeroed although no file loads; with 0 they keep
// the fill. The ten frames on either side show that the clearing stays inside 1000 to 1199.
TEST_F(LoadSampleIntoZoneTest, WithoutAUsableFileOnlyTheClearingHappens) {
  WriteAiff("gone", 100, 2);
  SampleFileRecord* gone = Entry("gone");
  WriteAiff("bad", 100, 2);
  SampleFileRecord* bad = Entry("bad");
  // Only the record is spoiled; the file on disk is still good stereo, so the refusal must come
  // from the channel count.
  bad->channels = 3;
  WriteAiff("missing", 100, 2);
  SampleFileRecord* missing = Entry("missing");
  missing->missing = 1;
  // Removed last, so that no file made after it takes its inode and is found in its place.
  std::remove(folder.Path("gone").c_str());
  // The cast gives the list one element type; a bare nullptr among the pointers would stop its
  // type from being deduced.
  for (SampleFileRecord* entry : {static_cast<SampleFileRecord*>(nullptr), gone, bad, missing}) {
    for (int32_t option : {0, 1}) {
      Reset();
      zone.loadFile = entry;
      zone.loadOption = option;
      Region(1000, 200);
      LoadSampleIntoZone(0, 127, &zone);
      EXPECT_TRUE(StatusSays("No Sample file defined", ""));
      for (int64_t k = 990; k < 1210; ++k) {
        const int16_t want = option && k >= 1000 && k < 1200 ? 0 : kFill;
        ASSERT_TRUE(FrameIs(k, want, want)) << k;
      }
    }
  }
}

TEST_F(LoadSampleIntoZoneTest, ASoxMadeFileLoadsAsItsSine) {
  if (RunProgram({"sox", "--version"}).status != 0) GTEST_SKIP() << "sox is not installed";
  // Dithering is off (-D), so the samples are the plain sine, and "12000s" counts samples, not
  // seconds.
  ASSERT_EQ(RunProgram({"sox", "-D", "-r", "44100", "-n", "-r", "44100", "-b", "16", "-c", "1",
                        folder.Path("sine.aif"), "synth", "12000s", "sine", "441", "vol", "0.5"})
                .status,
            0);
  zone.loadFile = Entry("sine.aif");
  Region(100, 12000);
  LoadSampleIntoZone(0, 127, &zone);
  EXPECT_TRUE(StatusSays("Loaded:", "sine.aif"));
  for (int64_t i = 0; i < 12000; ++i) {
    // One period is 100 frames, so frame 25 should hold the peak, 16384. The tolerance of 2 leaves
    // room for rounding.
    const double want = 0.5 * 32768.0 * std::sin(2.0 * M_PI * 441.0 * static_cast<double>(i) / 44100.0);
    ASSERT_NEAR(gSampleBuffer[2 * (100 + i)], want, 2.0) << i;
    ASSERT_EQ(gSampleBuffer[2 * (100 + i)], gSampleBuffer[2 * (100 + i) + 1]) << i;
  }
}

TEST_F(LoadSampleIntoZoneTest, AVoiceReadingTheRegionNeverSeesUnconvertedSamples) {
  constexpr int32_t kLoadFrames = 40000;
  WriteAiff("live", kLoadFrames, 2);
  zone.loadFile = Entry("live");
  // Must come before the reader starts: it accepts only zero or the file's own sample, and would
  // count the fixture's fill as wrong.
  std::fill_n(gSampleBuffer, 2 * kLoadFrames, int16_t{0});
  Region(0, kLoadFrames);
  std::atomic<bool> loading{true};
  std::atomic<int64_t> wrong{0};
  std::thread reader([&] {
    while (loading.load()) {
      for (int64_t k = 0; k < kLoadFrames; k += 7) {
        // Each sample is judged alone, so a half-finished load passes as long as its frames are
        // either still zero or already converted.
        const int16_t s = std::atomic_ref<int16_t>(gSampleBuffer[2 * k]).load(std::memory_order_relaxed);
        if (s != 0 && s != Sound(k, 0)) wrong.fetch_add(1);
      }
    }
  });
  for (int i = 0; i < 20; ++i) {
    std::fill_n(gSampleBuffer, 2 * kLoadFrames, int16_t{0});
    LoadSampleIntoZone(0, 127, &zone);
  }
  // The reader loops until this flag drops and uses locals by reference, so it has to be joined
  // before they go and before the count is read.
  loading.store(false);
  reader.join();
  EXPECT_EQ(wrong.load(), 0);
}

struct LoadRecordingTest : LoadFixture {
  void SetUp() override {
    LoadFixture::SetUp();
    gRecordingsFolder = folder.path;
    zone.play.type = 6;
  }
  void TearDown() override {
    // Emptied so that the global does not go on naming this test's folder.
    gRecordingsFolder.clear();
    LoadFixture::TearDown();
  }
};

// The recording's number is base plus key offset, so 5 + 2 and 9 - 2 both find "Rec 007" while 6 +
// 2 does not. The length is units × 1024 + remainder: 1 and 100 give 1,124 frames, -1 and 100 give
// -924 and load none. A start of -1 also loads none, where a Load zone would move to frame 0; both
// still report "Done loading".
TEST_F(LoadRecordingTest, TheKeyChoosesTheRecordingAndTheStoredLengthHowMuchLoads) {
  WriteBytes(folder.Path("Rec 007"), SoundBytes(3000, 2));
  struct Case {
    const char* what;
    int32_t base, keyOffset, start, units, remainder;
    int32_t loaded;
    bool found;
  };
  const int32_t last = gSampleFrames;
  const Case cases[] = {
      {"base 5, two keys up", 5, 2, 400, 1, 100, 1124, true},
      {"a file shorter than the length", 7, 0, 400, 4, 0, 3000, true},
      {"cut at the buffer's end", 9, -2, last - 10, 1, 0, 10, true},
      {"a negative length", 5, 2, 400, -1, 100, 0, true},
      {"a start outside the buffer", 5, 2, -1, 1, 0, 0, true},
      {"no such recording", 6, 2, 400, 1, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    zone.recordingBase = c.base;
    zone.play.start = c.start;
    zone.lengthUnits = c.units;
    zone.lengthRemainder = c.remainder;
    LoadRecordingIntoZone(c.keyOffset, &zone);
    EXPECT_TRUE(StatusSays(c.found ? "Done loading" : "Failed to load",
                           RecordingFileName(c.base + c.keyOffset)));
    for (int64_t k = 0; k < gSampleFrames; ++k) {
      const int64_t i = k - c.start;
      if (i >= 0 && i < c.loaded) {
        ASSERT_TRUE(FrameIs(k, Sound(i, 0), Sound(i, 1))) << k;
      } else {
        ASSERT_TRUE(FrameIs(k, kFill, kFill)) << k;
      }
    }
    EXPECT_EQ(gSampleBuffer[2 * int64_t{gSampleFrames}], pastEnd[0]);
  }
}

}  // namespace
