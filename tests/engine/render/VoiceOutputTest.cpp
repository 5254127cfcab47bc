/*
 * Compares the samples that reach the offline device with the frames a voice should be playing.
 * The sample buffer holds a ramp whose value depends on frame and channel, so a sample taken from
 * the wrong place shows up as a wrong value. Gain is held at full so that the output can be
 * compared directly with the source.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/EngineFixture.h"
#include "engine/memory/AudioMemory.h"
#include "engine/render/OutputMix.h"
#include "engine/voices/VoicePool.h"
#include "platform/audio/OfflineDevice.h"

namespace {

using VoiceOutputTest = EngineFixture;

float DeviceSample(int32_t buffer, int32_t frame, int32_t channel) {
  const AudioBuffer& b = OfflineOutputList().buffers[buffer];
  return b.data[frame * b.channels + channel];
}

}  // namespace

TEST_F(VoiceOutputTest, DeviceOutputIsTheFramesTheVoicePlays) {
  StartEngine({1, {2}}, 64);
  FillRamp();
  Voice* voice = StartZoneVoice(MakeZone(5000, 4000));
  HoldFullGain(voice);
  for (int32_t b = 0; b < 3; ++b) {
    ASSERT_EQ(RenderOfflineBuffers(1), 1);
    for (int32_t i = 0; i < 64; ++i) {
      for (int c = 0; c < 2; ++c) {
        // Buffer 2, frame 5 must be ramp frame 5000 + 128 + 5 = 5133.
        const double expected = RampValue(5000 + 64 * b + i, c);
        ASSERT_NEAR(DeviceSample(0, i, c), expected, 1e-6 * std::fabs(expected)) << b << " " << i;
      }
    }
  }
}

TEST_F(VoiceOutputTest, VoicesOnBusesAAndBStayApartWithAOneMillisecondRing) {
  StartEngine({2, {2, 2}}, 64, 1000, 1000, 1);
  gOutputPairs[1].store(2);
  FillRamp();
  ZoneRecord* a = MakeZone(1000, 3000);
  ZoneRecord* b = MakeZone(8000, 3000);
  b->play.outputBus = 1;
  HoldFullGain(StartZoneVoice(a));
  HoldFullGain(StartZoneVoice(b));
  // Twenty buffers take 1280 frames, well inside both 3000-frame zones, so neither voice reaches
  // its end.
  for (int32_t n = 0; n < 20; ++n) {
    ASSERT_EQ(RenderOfflineBuffers(1), 1);
    for (int32_t i = 0; i < 64; i += 7) {
      for (int c = 0; c < 2; ++c) {
        const double fromA = RampValue(1000 + 64 * n + i, c);
        const double fromB = RampValue(8000 + 64 * n + i, c);
        ASSERT_NEAR(DeviceSample(0, i, c), fromA, 1e-6 * std::fabs(fromA)) << n << " " << i;
        ASSERT_NEAR(DeviceSample(1, i, c), fromB, 1e-6 * std::fabs(fromB)) << n << " " << i;
      }
    }
  }
}
