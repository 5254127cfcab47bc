// The one-shot player: the Sample Buffer played on from a frame while the key is held and data
// is loaded, one faded buffer after the release, its volume from the request, and never past
// the end of the Sample Buffer.
#include "engine/memory/AudioMemory.h"
#include "engine/players/OneShot.h"
#include "engine/voices/ZoneRequests.h"
#include "tests/engine/players/PlayerFixture.h"

namespace {

struct OneShotTest : PlayerFixture {
  void SetUp() override {
    PlayerFixture::SetUp();
    for (int32_t k = 0; k < gSampleFrames; ++k) {
      gSampleBuffer[2 * k] = Sound(k, 0);
      gSampleBuffer[2 * k + 1] = Sound(k, 1);
    }
  }
  static void Hold(uint8_t velocity) {
    gZoneRequest.velocity = velocity;
    gZoneRequest.active.store(1);
  }
};

TEST_F(OneShotTest, PlaysWhileHeldAndFadesOneBufferAfterTheRelease) {
  constexpr int32_t kStart = 1000;
  Hold(127);
  gOneShot.loadedBytes.store(1 << 30);
  StartOneShot(kStart, 1, 0);
  std::vector<float> out;
  // The release comes while the second buffer plays: the third is the faded one.
  Render(12, out);
  gZoneRequest.active.store(0);
  Render(28, out);
  constexpr int32_t kFadeFrom = 2 * kOneShotFrames;
  for (int32_t i = 0; i < kFadeFrom + kOneShotFrames; ++i) {
    const int32_t k = kStart + i;
    const int32_t g = i - kFadeFrom;
    for (int32_t c = 0; c < 2; ++c) {
      const int16_t s = Sound(k, c);
      const int16_t want =
          g < 0 ? s : static_cast<int16_t>(static_cast<float>(s) * (1.0f - static_cast<float>(g) / 2048.0f));
      ASSERT_EQ(gSampleBuffer[2 * k + c], want) << i;  // the faded frames stay faded
      ASSERT_FLOAT_EQ(out[2 * i + c], Expected(want, 127)) << i;
    }
  }
  for (size_t i = 2 * (kFadeFrom + kOneShotFrames); i < out.size(); ++i) ASSERT_EQ(out[i], 0.0f) << i;
  EXPECT_EQ(gOneShot.playing.load(), 0);
}

TEST_F(OneShotTest, StopsWhenTheLoadedDataRunsOut) {
  Hold(127);
  gOneShot.loadedBytes.store(3 * kOneShotBytes);
  StartOneShot(0, 1, 0);
  std::vector<float> out;
  Render(40, out);
  for (int32_t i = 0; i < 40 * kFrames; ++i) {
    const float want = i < 3 * kOneShotFrames ? Expected(Sound(i, 0), 127) : 0.0f;
    ASSERT_FLOAT_EQ(out[2 * i], want) << i;
  }
  EXPECT_EQ(gOneShot.consumed.load(), 1);
  EXPECT_EQ(gOneShot.more.load(), 0);
}

TEST_F(OneShotTest, VolumeComesFromTheRequest) {
  struct Case {
    int32_t listen, onlyOne;
    uint8_t velocity;
    int32_t heard;
  };
  for (const Case& c : {Case{0, 0, 90, 0}, Case{1, 1, 90, 100}, Case{1, 0, 90, 90}}) {
    SCOPED_TRACE(testing::Message() << "listen " << c.listen << " onlyOne " << c.onlyOne);
    Hold(c.velocity);
    gOneShot.loadedBytes.store(kOneShotBytes);
    StartOneShot(0, c.listen, c.onlyOne);
    std::vector<float> out;
    Render(8, out);
    EXPECT_EQ(gZoneRequest.velocity, c.heard);
    for (int32_t i = 0; i < kOneShotFrames; ++i) {
      ASSERT_FLOAT_EQ(out[2 * i + 1], Expected(Sound(i, 1), c.heard)) << i;
    }
  }
}

TEST_F(OneShotTest, NeverPlaysOrFadesPastTheEndOfTheSampleBuffer) {
  const int32_t start = gSampleFrames - 3000;  // one whole buffer, then 952 frames
  const int16_t past = gSampleBuffer[2 * int64_t{gSampleFrames}];
  struct Case {
    bool held;
  };
  for (const Case& c : {Case{true}, Case{false}}) {
    SCOPED_TRACE(c.held ? "held" : "released after the first buffer");
    Hold(127);
    gOneShot.loadedBytes.store(1 << 30);
    StartOneShot(start, 1, 0);
    std::vector<float> out;
    Render(8, out);
    if (!c.held) gZoneRequest.active.store(0);
    Render(16, out);
    for (int32_t i = 3000; i < 24 * kFrames; ++i) ASSERT_EQ(out[2 * i], 0.0f) << i;
    EXPECT_NE(out[2 * 2999], 0.0f);
    EXPECT_EQ(gSampleBuffer[2 * int64_t{gSampleFrames}], past);
    EXPECT_EQ(gOneShot.playing.load(), 0);
  }
  StartOneShot(gSampleFrames, 1, 0);  // nothing left to play
  std::vector<float> out;
  Render(2, out);
  for (float s : out) ASSERT_EQ(s, 0.0f);
}

}  // namespace
