// Copy jobs of Copy zones: posting into the ring, carrying a job out from the Output Buffer
// or bus A, repeating a short stretch, normalising, and keeping every read and write inside
// the buffers as they are when the job is served.
#include "engine/voices/CopyRequest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "data/records/ZoneDefaults.h"
#include "data/samples/SampleBufferFlags.h"
#include "engine/memory/AudioMemory.h"
#include "tests/engine/EngineFixture.h"

namespace {

constexpr int16_t kSentinel = 777;

struct CopyJobs : EngineFixture {
  void SetUp() override {
    EngineFixture::SetUp();
    // Sample Buffer 3 s (132,300 frames), Output Buffer 1 s (44,100), bus rings 100 ms (4,410).
    ASSERT_EQ(AllocateAudioMemory({1000, 3000, 100}), 1);
    for (int64_t i = 0; i < 2 * int64_t{gSampleFrames}; ++i) gSampleBuffer[i] = kSentinel;
    gCopyRequests.readIndex.store(gCopyRequests.writeIndex.load());
    gCopyRequests.dropped.store(0);
    gSampleBufferEnd = 0;
    gRedrawBufferOverview.store(0);
    gRedrawSampleEditor.store(0);
    gSampleBufferModified.store(0);
  }
  // A Copy zone with its region and its copy source, offset and length, all in frames.
  static ZoneRecord CopyZone(bool fromOutput, int32_t offset, int32_t copyLength, int32_t start,
                             int32_t length) {
    ZoneRecord zone{};
    zone.play.type = kZoneCopy;
    zone.copySource = fromOutput ? 1 : 0;
    zone.copyOffsetUnits = UnitsOfFrames(offset);
    zone.copyOffsetRemainder = RemainderOfFrames(offset);
    zone.copyLengthUnits = UnitsOfFrames(copyLength);
    zone.copyLengthRemainder = RemainderOfFrames(copyLength);
    zone.startUnits = UnitsOfFrames(start);
    zone.startRemainder = RemainderOfFrames(start);
    zone.lengthUnits = UnitsOfFrames(length);
    zone.lengthRemainder = RemainderOfFrames(length);
    return zone;
  }
  static void SetOutput(int32_t frame, int16_t left, int16_t right) {
    gOutputBuffer[2 * frame] = left;
    gOutputBuffer[2 * frame + 1] = right;
  }
  static void SetBus(int32_t frame, float left, float right) {
    gOutputBuses[0][2 * frame] = left;
    gOutputBuses[0][2 * frame + 1] = right;
  }
  static int16_t Left(int32_t frame) { return gSampleBuffer[2 * frame]; }
  static int16_t Right(int32_t frame) { return gSampleBuffer[2 * frame + 1]; }
};

// One source frame repeated over a short region: what each channel becomes.
struct BlockCase {
  const char* name;
  bool fromOutput;
  float left, right;  // bus values, or Output Buffer values when fromOutput
  int16_t wantLeft, wantRight;
};

TEST_F(CopyJobs, ABlockIsClippedAndNormalisedToAPeakOf32000) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const BlockCase cases[] = {
      {"loudest 16000 is doubled", true, 16000, -8000, 32000, -16000},
      {"loudest 32760 scales by 32000/32760", true, 32760, 16380, 32000, 16000},
      {"an Output value beyond the clip is clipped first", true, -32768, 16380, -32000, 16000},
      {"a silent block stays silent", true, 0, 0, 0, 0},
      {"bus 1.2 is 32760 before scaling", false, 1.2f, 0.25f, 32000, 8000},
      {"a NaN bus value is 0", false, nan, 0.5f, 0, 32000},
      {"an infinite bus value saturates", false, -INFINITY, 0.125f, -32000, 4000},
  };
  for (const BlockCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (int32_t i = 0; i < 8; ++i) {
      if (c.fromOutput) {
        SetOutput(i, static_cast<int16_t>(c.left), static_cast<int16_t>(c.right));
      } else {
        SetBus(i, c.left, c.right);
      }
    }
    ZoneRecord zone = CopyZone(c.fromOutput, 0, 8, 1000, 20);
    PostCopyRequest(&zone);
    ASSERT_TRUE(ServiceCopyRequest());
    for (int32_t f = 1000; f < 1020; ++f) {
      ASSERT_EQ(Left(f), c.wantLeft) << f;
      ASSERT_EQ(Right(f), c.wantRight) << f;
    }
    EXPECT_EQ(Left(999), kSentinel);
    EXPECT_EQ(Left(1020), kSentinel);
  }
}

// The Output Buffer's stretch of 44,100 frames written twice into a region of 88,200, and the
// default zone's copy length (longer than the Output Buffer) read only up to its end.
TEST_F(CopyJobs, AShortStretchRepeatsAndALongOneStopsAtTheSourceEnd) {
  for (int32_t i = 0; i < gOutputBufferFrames; ++i)
    SetOutput(i, static_cast<int16_t>(i % 16000), static_cast<int16_t>(-(i % 8000)));
  ZoneRecord twice = CopyZone(true, 0, 44100, 0, 88200);
  PostCopyRequest(&twice);
  ASSERT_TRUE(ServiceCopyRequest());
  // Peak 15,999 (left): scale 32000 / 15999.
  auto scaled = [](int32_t v) { return static_cast<int16_t>(int64_t{v} * 32000 / 15999); };
  for (int32_t f : {0, 1, 15999, 16000, 44099}) {
    EXPECT_EQ(Left(f), scaled(f % 16000)) << f;
    EXPECT_EQ(Left(f + 44100), scaled(f % 16000)) << f;
    EXPECT_EQ(Right(f + 44100), scaled(-(f % 8000))) << f;
  }
  EXPECT_EQ(Left(88200), kSentinel);
  EXPECT_EQ(gSampleBufferEnd, 88200);

  ZoneRecord defaults{};
  InitZoneRecord(defaults, 0);
  ASSERT_GT(FramesFromUnits(defaults.copyLengthUnits, defaults.copyLengthRemainder),
            gOutputBufferFrames);
  defaults.copySource = 1;
  defaults.copyOffsetUnits = defaults.copyOffsetRemainder = 0;
  const int32_t start = 88000;
  const int32_t length = 44104;  // four frames past the source's end: they repeat its start
  defaults.startUnits = UnitsOfFrames(start);
  defaults.startRemainder = RemainderOfFrames(start);
  defaults.lengthUnits = UnitsOfFrames(length);
  defaults.lengthRemainder = RemainderOfFrames(length);
  PostCopyRequest(&defaults);
  ASSERT_TRUE(ServiceCopyRequest());
  EXPECT_EQ(Left(start + 44099), scaled(44099 % 16000));
  EXPECT_EQ(Left(start + 44100 + 3), scaled(3));
  EXPECT_EQ(Left(start + length), kSentinel);
  EXPECT_EQ(gSampleBufferEnd, start + length);
  EXPECT_EQ(gRedrawBufferOverview.load(), 1);
  EXPECT_EQ(gRedrawSampleEditor.load(), 1);
  EXPECT_EQ(gSampleBufferModified.load(), 1);
}

// Jobs that the buffers leave nothing of are dropped and the ring moves on; a region running
// past the Sample Buffer is cut at its end.
TEST_F(CopyJobs, OutOfRangeJobsAreCutOrDropped) {
  for (int32_t i = 0; i < gOutputBufferFrames; ++i) SetOutput(i, 1000, 1000);
  for (int32_t i = 0; i < gBusLength; ++i) SetBus(i, 0.5f, 0.5f);
  struct Case {
    const char* name;
    ZoneRecord zone;
    int32_t firstWritten;  // -1: nothing is written
    int32_t lastWritten;
  };
  const int32_t end = gSampleFrames;
  const Case cases[] = {
      {"an offset past the Output Buffer", CopyZone(true, 44100, 10, 100, 10), -1, 0},
      {"an offset past bus A", CopyZone(false, 4410, 10, 100, 10), -1, 0},
      {"a negative offset", CopyZone(true, -1, 10, 100, 10), -1, 0},
      {"a copy length of 0", CopyZone(true, 0, 0, 100, 10), -1, 0},
      {"a region of 0 frames", CopyZone(true, 0, 10, 100, 0), -1, 0},
      {"a region starting past the Sample Buffer", CopyZone(true, 0, 10, end, 10), -1, 0},
      {"a negative region start", CopyZone(true, 0, 10, -5, 10), -1, 0},
      {"a region running past the Sample Buffer", CopyZone(true, 0, 10, end - 5, 20), end - 5,
       end - 1},
      {"a bus stretch running past the ring", CopyZone(false, 4400, 100, 200, 30), 200, 229},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int64_t i = 0; i < 2 * int64_t{gSampleFrames}; ++i) gSampleBuffer[i] = kSentinel;
    ZoneRecord zone = c.zone;
    PostCopyRequest(&zone);
    ASSERT_TRUE(ServiceCopyRequest());
    EXPECT_FALSE(ServiceCopyRequest());
    if (c.firstWritten < 0) {
      for (int32_t f = 0; f < 300; ++f) ASSERT_EQ(Left(f), kSentinel) << f;
      ASSERT_EQ(Left(end - 1), kSentinel);
      continue;
    }
    EXPECT_EQ(Left(c.firstWritten - 1), kSentinel);
    for (int32_t f = c.firstWritten; f <= c.lastWritten; ++f) ASSERT_EQ(Left(f), 32000) << f;
    if (c.lastWritten + 1 < end) {
      EXPECT_EQ(Left(c.lastWritten + 1), kSentinel);
    }
  }
}

// A job posted before the audio memory shrinks is cut to the buffers that exist when served.
TEST_F(CopyJobs, AJobPostedBeforeAResizeUsesTheNewBuffers) {
  ZoneRecord zone = CopyZone(true, 40000, 4000, 130000, 2000);
  PostCopyRequest(&zone);
  gSampleBufferMs = 1000;
  gOutputBufferMs = 500;
  ASSERT_TRUE(LayOutAudioMemory());
  ASSERT_EQ(gSampleFrames, 44100);
  ASSERT_TRUE(ServiceCopyRequest());  // both the source and the region are gone: dropped
  EXPECT_EQ(gSampleBufferEnd, 0);

  zone = CopyZone(true, 22000, 4000, 44000, 2000);
  PostCopyRequest(&zone);
  gOutputBufferMs = 1000;
  gSampleBufferMs = 1000;
  ASSERT_TRUE(LayOutAudioMemory());
  for (int32_t i = 0; i < gOutputBufferFrames; ++i) SetOutput(i, 500, -500);
  gOutputBufferMs = 500;  // 22,050 frames: 50 of the stretch are left
  ASSERT_TRUE(LayOutAudioMemory());
  for (int32_t i = 0; i < gOutputBufferFrames; ++i) SetOutput(i, static_cast<int16_t>(i), 0);
  ASSERT_TRUE(ServiceCopyRequest());
  EXPECT_EQ(Left(44000), static_cast<int16_t>(int64_t{22000} * 32000 / 22049));
  EXPECT_EQ(Left(44049), 32000);
  EXPECT_EQ(Left(44050), static_cast<int16_t>(int64_t{22000} * 32000 / 22049));
  EXPECT_EQ(gSampleBufferEnd, 44100);
}

// Seventeen posts between two ticks: sixteen are served in order, one per call, and the
// seventeenth is counted as dropped.
TEST_F(CopyJobs, TheRingServesSixteenJobsInOrderOnePerTick) {
  for (int32_t i = 0; i < 8; ++i) SetOutput(i, 100, 100);
  ZoneRecord zones[17];
  for (int32_t k = 0; k < 17; ++k) {
    zones[k] = CopyZone(true, 0, 8, 10 * k, 1);
    PostCopyRequest(&zones[k]);
  }
  EXPECT_EQ(gCopyRequests.dropped.load(), 1u);
  for (int32_t k = 0; k < 16; ++k) {
    ASSERT_TRUE(ServiceCopyRequest());
    EXPECT_EQ(Left(10 * k), 32000) << k;
    EXPECT_EQ(Left(10 * (k + 1)), kSentinel) << k;
  }
  EXPECT_FALSE(ServiceCopyRequest());
  EXPECT_EQ(Left(160), kSentinel);
}

}  // namespace
