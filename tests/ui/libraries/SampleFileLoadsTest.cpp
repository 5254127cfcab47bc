// A Sample Library entry loaded into the Sample Buffer with its crossfades, and into a zone's
// region, on the offline engine: the frames, the fades at hand-worked frames, the placement
// and gSampleBufferEnd, short, truncated and missing files.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "data/libraries/Libraries.h"
#include "data/records/ZoneRecord.h"
#include "data/samples/SampleBufferSize.h"
#include "engine/memory/AudioMemory.h"
#include "platform/ui/events/Events.h"
#include "tests/engine/loading/LoadFixture.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"
#include "ui/libraries/SampleFileLoads.h"

namespace {

// Loads sample files into the interleaved stereo buffer gSampleBuffer and compares single frames
// with values worked out by hand. A test puts an AIFF into the temporary folder, makes a library
// entry for it, loads it, then looks at frames inside, at the edges and just outside the target.
// Frames a load leaves alone still read kFill, 77, so a stray write shows, and the fades blend
// with that old value. gSampleBufferEnd and gSampleDropFrame are globals that steer where a load
// lands, so their values before the call are part of each case.
constexpr int16_t kLeft = -100;
constexpr int16_t kRight = 5000;

// Both globals outlive a test, so they go back to 0 here; otherwise an earlier test's end would
// decide where the next Option load starts.
struct SampleFileLoadsTest : LoadFixture {
  void SetUp() override {
    LoadFixture::SetUp();
    gSampleBufferEnd = 0;
    gSampleDropFrame = 0;
  }
  // A stereo AIFF of `frames` frames of (kLeft, kRight), or a mono one of kLeft.
  SampleFileRecord* Constant(const std::string& name, int32_t frames, int32_t channels = 2) {
    // Samples are interleaved, left then right; a mono file has one value per frame.
    std::vector<int16_t> samples;
    for (int32_t k = 0; k < frames; ++k) {
      samples.push_back(kLeft);
      if (channels == 2) samples.push_back(kRight);
    }
    WriteAiffSamples(name, samples, channels);
    return Entry(name);
  }
};

TEST_F(SampleFileLoadsTest, FadesFollowTheIntegerRuleAtBothEdges) {
  LoadSampleIntoBuffer(Constant("c", 1000), 0);
  EXPECT_TRUE(StatusSays("Loaded", "c"));
  EXPECT_EQ(gSampleBufferEnd, 1000);
  struct Case {
    int64_t frame;
    int16_t left, right;
  };
  // Fade in at i: 77 x (64 - i) / 64 + i x new / 64; fade out at i: i x 77 / 64 + (64 - i) x new / 64.
  const Case cases[] = {
      {0, 77, 77},           {1, 74, 153},      {32, -12, 2538},  {63, -97, 4922},
      {64, kLeft, kRight},   {935, kLeft, kRight},
      {936, kLeft, kRight},  {968, -12, 2538},  {999, 74, 153},   {1000, 77, 77},
  };
  // Each product is divided and truncated by itself before the sum. Frame 63 right is 77 / 64 = 1
  // plus 63 x 5000 / 64 = 4921, so 4922; dividing the sum once would give 4923. The fade out
  // counts i from frame 936, so frame 999 has i = 63 and gives 75 + 78 = 153.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    EXPECT_TRUE(FrameIs(c.frame, c.left, c.right))
        << gSampleBuffer[2 * c.frame] << " " << gSampleBuffer[2 * c.frame + 1];
  }
}

TEST_F(SampleFileLoadsTest, PlacementByModifiers) {
  struct Case {
    const char* what;
    int32_t modifiers;
    int32_t endBefore, dropFrame;
    int32_t start;
  };
  // The shown frame counts only with both keys held, and a negative one becomes 0.
  const Case cases[] = {
      {"plain, at the start", 0, 3000, 7000, 0},
      {"Option, after the last sample", kOptionKey, 3000, 7000, 3000},
      {"Control-Option, at the shown frame", kOptionKey | kControlKey, 3000, 7000, 7000},
      {"Control alone counts as plain", kControlKey, 3000, 7000, 0},
      {"a drop frame before the buffer", kOptionKey | kControlKey, 3000, -50, 0},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    gSampleBufferEnd = c.endBefore;
    gSampleDropFrame = c.dropFrame;
    // The counter gives every case its own file name in the shared folder.
    LoadSampleIntoBuffer(Constant("p" + std::to_string(n++), 500), c.modifiers);
    // The end is set to start + frames even when that lowers it: a plain load of 500 frames takes
    // it from 3000 to 500.
    EXPECT_EQ(gSampleBufferEnd, c.start + 500);
    // Frame 250 of 500 lies past the 64-frame fade in and before the fade out at 436, so it holds
    // the file's exact values.
    EXPECT_TRUE(FrameIs(c.start + 250, kLeft, kRight));
    EXPECT_TRUE(FrameIs(c.start + 500, kFill, kFill));
    if (c.start > 0) {
      EXPECT_TRUE(FrameIs(c.start - 1, kFill, kFill));
    }
  }
}

TEST_F(SampleFileLoadsTest, ShortFilesAndTheBufferEndKeepEveryWriteInside) {
  // 100 frames: each fade takes half; 1 frame: no fade at all.
  LoadSampleIntoBuffer(Constant("hundred", 100), 0);
  // With i = 0 the first faded frame is still wholly the old content.
  EXPECT_TRUE(FrameIs(0, kFill, kFill));
  // The fade length drops to 50, half the file, and so does the divisor: left is 38 - 50 = -12,
  // right 38 + 2500 = 2538.
  EXPECT_TRUE(FrameIs(25, 77 * 25 / 50 + 25 * kLeft / 50, 77 * 25 / 50 + 25 * kRight / 50));
  EXPECT_TRUE(FrameIs(50, kLeft, kRight));
  // The last frame has i = 49 of 50: left 75 - 2 = 73, right 75 + 100 = 175.
  EXPECT_TRUE(FrameIs(99, 49 * 77 / 50 + kLeft / 50, 49 * 77 / 50 + kRight / 50));
  EXPECT_TRUE(FrameIs(100, kFill, kFill));
  Reset();
  LoadSampleIntoBuffer(Constant("one", 1), 0);
  // Half of one frame is 0, so there is nothing to blend and no division by a fade length of 0 may
  // happen.
  EXPECT_TRUE(FrameIs(0, kLeft, kRight));
  EXPECT_TRUE(FrameIs(1, kFill, kFill));
  EXPECT_EQ(gSampleBufferEnd, 1);
  // A load 10 frames before the end is cut there.
  Reset();
  gSampleDropFrame = gSampleFrames - 10;
  LoadSampleIntoBuffer(Constant("near end", 1000), kOptionKey | kControlKey);
  EXPECT_EQ(gSampleBufferEnd, gSampleFrames);
  EXPECT_TRUE(FrameIs(gSampleFrames - 11, kFill, kFill));
  // The 1000 frames are cut to 10, which makes each fade 5 long; this frame is the first of the
  // fade out, where i = 0 leaves the new value whole.
  EXPECT_TRUE(FrameIs(gSampleFrames - 5, kLeft, kRight));
  // Index 2 x gSampleFrames is the first value behind the last frame; the product is made in 64
  // bits so that it can't overflow an int32_t.
  EXPECT_EQ(gSampleBuffer[2 * int64_t{gSampleFrames}], pastEnd[0]);
  EXPECT_EQ(gSampleBuffer[2 * int64_t{gSampleFrames} + 1], pastEnd[1]);
  // A full buffer takes nothing after the last sample.
  Reset();
  // This case relies on gSampleBufferEnd still standing at gSampleFrames from the load before it;
  // without that load the file would fit.
  LoadSampleIntoBuffer(Constant("full", 100), kOptionKey);
  EXPECT_EQ(gSampleBufferEnd, gSampleFrames);
  EXPECT_TRUE(FrameIs(gSampleFrames - 1, kFill, kFill));
}

TEST_F(SampleFileLoadsTest, TruncatedMissingAndMonoFiles) {
  // The entry promises 1,000 frames; the file holds 200: end of file counts as loaded and
  // the fade out ends on the last frame read.
  SampleFileRecord* truncated = Constant("short", 200);
  // 2000 bytes per channel are 1000 frames of 16 bits, five times what the file holds.
  truncated->bytesPerChannel = 2000;
  gSampleBufferEnd = 4000;
  LoadSampleIntoBuffer(truncated, kOptionKey);
  EXPECT_TRUE(StatusSays("Loaded", "short"));
  EXPECT_EQ(gSampleBufferEnd, 4200);
  // The fade out is laid over the 200 frames really read, 4136 to 4199, so its last frame equals
  // frame 999 of a full 1000-frame load.
  EXPECT_TRUE(FrameIs(4199, 74, 153));
  EXPECT_TRUE(FrameIs(4200, kFill, kFill));

  Reset();
  SampleFileRecord* missing = Constant("gone", 100);
  // The file goes only after its entry exists, so the load itself has to meet the missing file.
  std::remove(folder.Path("gone").c_str());
  gSampleBufferEnd = 10;
  LoadSampleIntoBuffer(missing, kOptionKey);
  EXPECT_TRUE(StatusSays("Failed to load", "gone"));
  EXPECT_EQ(gSampleBufferEnd, 10);
  EXPECT_TRUE(FrameIs(50, kFill, kFill));

  Reset();
  // Mono samples are copied to both channels, and both get the same fades.
  LoadSampleIntoBuffer(Constant("mono", 20000, 1), 0);
  EXPECT_EQ(gSampleBufferEnd, 20000);
  EXPECT_TRUE(FrameIs(10000, kLeft, kLeft));
  EXPECT_TRUE(FrameIs(32, -12, -12));
}

TEST_F(SampleFileLoadsTest, RegionLoadsAreCappedByZoneAndBuffer) {
  struct Case {
    const char* what;
    int32_t channels;
    int32_t start, length, endBefore;
    int32_t fileFrames;
    int32_t destination, frames;
  };
  const int32_t f = gSampleFrames;
  // The frames loaded are the least of the file's length, the zone's length, the room behind
  // gSampleBufferEnd and the room from the destination, with the destination first held within 0
  // to f - 1. A start at f - 40 with length 3000 thus takes 40 of the 1000 frames.
  const Case cases[] = {
      {"stereo, the zone's length", 2, 2000, 300, 0, 1000, 2000, 300},
      {"mono, the whole file", 1, 2000, 3000, 0, 1000, 2000, 1000},
      {"the room left behind the end", 2, 2000, 3000, f - 100, 1000, 2000, 100},
      {"the buffer's end from the destination", 2, f - 40, 3000, 0, 1000, f - 40, 40},
      {"a start past the buffer", 2, f + 500, 3000, 0, 1000, f - 1, 1},
      {"a start before the buffer", 1, -500, 300, 0, 1000, 0, 300},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    gZoneCount = 1;
    gZones[0] = &zone;
    zone.play.start = c.start;
    zone.play.length = c.length;
    gSampleBufferEnd = c.endBefore;
    LoadSampleIntoZoneRegion(Constant("r" + std::to_string(n++), c.fileFrames, c.channels), 0, 0);
    // The end grows by the frames loaded, wherever the zone lies: 300 frames written at 2000 move
    // it from 0 to 300.
    EXPECT_EQ(gSampleBufferEnd, c.endBefore + c.frames);
    const int16_t right = c.channels == 2 ? kRight : kLeft;
    // A region load has no fades, so its first and last frames already hold the file's values.
    EXPECT_TRUE(FrameIs(c.destination, kLeft, right));
    EXPECT_TRUE(FrameIs(c.destination + c.frames - 1, kLeft, right));
    if (c.destination + c.frames < f) {
      EXPECT_TRUE(FrameIs(c.destination + c.frames, kFill, kFill));
    }
    if (c.destination > 0) {
      EXPECT_TRUE(FrameIs(c.destination - 1, kFill, kFill));
    }
    EXPECT_EQ(gSampleBuffer[2 * int64_t{f}], pastEnd[0]);
    // The checks above are EXPECTs, which don't leave the loop body, so this pointer is taken out
    // of the global table even after a failure.
    gZones[0] = nullptr;
    gZoneCount = 0;
  }
}

// Files made by sox from known big-endian samples: a stereo AIFF and its mono mix-down read
// back sample for sample past the fades.
TEST_F(SampleFileLoadsTest, SoxFilesLoadSampleForSample) {
  if (RunProgram({"sox", "--version"}).status != 0) GTEST_SKIP() << "sox is not installed";
  constexpr int32_t kFrames = 3000;
  WriteBytes(folder.Path("known.raw"), SoundBytes(kFrames, 2));
  // Raw data has no header, so sox must be told rate, sample format and byte order.
  const std::vector<std::string> raw = {"-t", "raw", "-r", "44100", "-e", "signed", "-b", "16", "-B"};
  std::vector<std::string> stereo = {"sox"};
  stereo.insert(stereo.end(), raw.begin(), raw.end());
  stereo.insert(stereo.end(), {"-c", "2", folder.Path("known.raw"), folder.Path("stereo.aiff")});
  ASSERT_EQ(RunProgram(stereo).status, 0);
  LoadSampleIntoBuffer(Entry("stereo.aiff"), 0);
  EXPECT_EQ(gSampleBufferEnd, kFrames);
  // 2935 is the last frame before the fade out, which starts at 3000 - 64 = 2936.
  for (int64_t k : {64, 65, 1500, 2935}) EXPECT_TRUE(FrameIs(k, Sound(k, 0), Sound(k, 1))) << k;
  EXPECT_TRUE(FrameIs(0, kFill, kFill));

  Reset();
  // remix 1 keeps just the first channel, so both buffer channels must match the left sound.
  ASSERT_EQ(RunProgram({"sox", folder.Path("stereo.aiff"), folder.Path("left.aiff"), "remix", "1"}).status, 0);
  gSampleBufferEnd = 100;
  LoadSampleIntoBuffer(Entry("left.aiff"), kOptionKey);
  EXPECT_EQ(gSampleBufferEnd, 100 + kFrames);
  for (int64_t k : {64, 1500, 2935}) EXPECT_TRUE(FrameIs(100 + k, Sound(k, 0), Sound(k, 0))) << k;
}

}  // namespace
