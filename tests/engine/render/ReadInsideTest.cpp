#include "engine/render/ReadInside.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>

#include "tests/engine/EngineFixture.h"
#include "engine/memory/AudioMemory.h"
#include "engine/render/RenderShared.h"

namespace {

constexpr int64_t kNoLimitBelow = std::numeric_limits<int64_t>::min();
constexpr int64_t kNoLimitAbove = std::numeric_limits<int64_t>::max();

// A Sample Buffer holding every 16-bit value: value number v at sample v, wrapping.
struct ReadInsideTest : EngineFixture {
  void SetUp() override {
    EngineFixture::SetUp();
    StartEngine({1, {2}}, 64);
    ASSERT_GE(2 * int64_t{gSampleFrames}, 65536);
    for (int64_t v = 0; v < 2 * int64_t{gSampleFrames}; ++v) {
      gSampleBuffer[v] = static_cast<int16_t>(static_cast<uint16_t>(v * 40503 % 65536));
    }
  }
};

bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

TEST_F(ReadInsideTest, EverySixteenBitValueReadsAsItsQuotient) {
  // Whole read points: each frame's samples come out alone, as s / 32767 rounded once.
  const int32_t frames = gSampleFrames - 1;
  int64_t checked = 0;
  for (int32_t first = 0; first + kRunFrames <= frames; first += kRunFrames) {
    float run[2 * kRunFrames];
    ReadFramesInside(first, 0.0f, 1.0f, kRunFrames, run);
    for (int32_t i = 0; i < 2 * kRunFrames; ++i) {
      const int16_t s = gSampleBuffer[2 * int64_t{first} + i];
      ASSERT_TRUE(SameBits(run[i], static_cast<float>(s / 32767.0))) << "sample " << s;
      ++checked;
    }
  }
  EXPECT_GE(checked, 65536);
}

TEST_F(ReadInsideTest, TheClampFreeReadEqualsTheClampedReadNearBothEnds) {
  const int32_t last = gSampleFrames - 1;
  struct Case {
    int32_t position;
    float fraction, step;
    int32_t count;
  };
  const Case cases[] = {
      {2, 0.0f, 1.0594631f, 255},      // from frame 2 upwards, an odd count
      {3, -0.75f, 0.37f, 256},         // a negative fraction floors to frame 2
      {last - 300, 0.25f, 1.1f, 256},  // ends with k + 1 a few frames below the last
      {last - 3, 0.5f, -0.9f, 256},    // downwards from just below the last frame
      {last - 40, 0.0f, 0.15f, 200},   // slow, just below the end
      {300, 0.9999f, -1.1719f, 256},   // downwards to frame 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    ReadPoint point{c.position, c.fraction, 0, 0.0f, -1.0f};
    ASSERT_TRUE(ReadsStayInside(point, c.step, c.count, kNoLimitBelow, kNoLimitAbove));
    float run[2 * kRunFrames];
    const float after = ReadFramesInside(c.position, c.fraction, c.step, c.count, run);
    float fraction = c.fraction;
    for (int32_t i = 0; i < c.count; ++i) {
      const StereoValue m = ReadInterpolated(c.position, fraction);
      ASSERT_TRUE(SameBits(run[2 * i], m.left)) << "frame " << i;
      ASSERT_TRUE(SameBits(run[2 * i + 1], m.right)) << "frame " << i;
      fraction += c.step;
    }
    EXPECT_TRUE(SameBits(after, fraction));
  }
}

TEST_F(ReadInsideTest, TheBufferCheckRefusesReadsOutsideAndLimitsReached) {
  const int32_t last = gSampleFrames - 1;
  const ReadPoint low{2, 0.0f, 0, 0.0f, -1.0f};
  const ReadPoint high{last - 100, 0.0f, 0, 0.0f, -1.0f};
  // Inside; the check keeps a margin of about a frame for the rounding of the steps.
  EXPECT_TRUE(ReadsStayInside(low, 1.0f, 64, kNoLimitBelow, kNoLimitAbove));
  EXPECT_TRUE(ReadsStayInside(high, 1.0f, 64, kNoLimitBelow, kNoLimitAbove));
  // Below frame 0, through a negative fraction or a downward step.
  EXPECT_FALSE(ReadsStayInside({0, -0.5f, 0, 0.0f, -1.0f}, 1.0f, 64, kNoLimitBelow, kNoLimitAbove));
  EXPECT_FALSE(ReadsStayInside({10, 0.0f, 0, 0.0f, -1.0f}, -1.0f, 64, kNoLimitBelow, kNoLimitAbove));
  // k + 1 past the last frame.
  EXPECT_FALSE(ReadsStayInside(high, 1.6f, 64, kNoLimitBelow, kNoLimitAbove));
  EXPECT_FALSE(ReadsStayInside({last, 0.0f, 0, 0.0f, -1.0f}, 0.0f, 64, kNoLimitBelow, kNoLimitAbove));
  // A wrap or turn due inside the buffer: frame 1000 + 63 reaches a limit at 1063.
  const ReadPoint middle{1000, 0.0f, 0, 0.0f, -1.0f};
  EXPECT_FALSE(ReadsStayInside(middle, 1.0f, 64, kNoLimitBelow, 1063));
  EXPECT_FALSE(ReadsStayInside(middle, -1.0f, 64, 937, kNoLimitAbove));
  EXPECT_TRUE(ReadsStayInside(middle, 1.0f, 64, kNoLimitBelow, 1100));
  EXPECT_TRUE(ReadsStayInside(middle, -1.0f, 64, 900, kNoLimitAbove));
  // A running crossfade, a speed that is not a number, a read point beyond any buffer.
  EXPECT_FALSE(ReadsStayInside({1000, 0.0f, 990, 0.0f, 0.5f}, 1.0f, 64, kNoLimitBelow, kNoLimitAbove));
  EXPECT_FALSE(ReadsStayInside(middle, std::numeric_limits<float>::quiet_NaN(), 64, kNoLimitBelow,
                               kNoLimitAbove));
  EXPECT_FALSE(ReadsStayInside(middle, 3.0e9f, 64, kNoLimitBelow, kNoLimitAbove));
}
