// The fixture of the renderer tests: the ramp Sample Buffer, one voice rendered alone into
// cleared buses, and its output checked against frames worked out by hand.
#pragma once

#include <cmath>
#include <vector>

#include "engine/devices/AudioDevices.h"
#include "engine/memory/AudioMemory.h"
#include "engine/render/RenderVoice.h"
#include "tests/engine/EngineFixture.h"

struct StreamRenderTest : EngineFixture {
  void Start(int32_t frames, int32_t sampleMs = 1000) {
    StartEngine({1, {2}}, frames, sampleMs);
    FillRamp();
  }
  // Renders one buffer of the voice alone into cleared buses and keeps what bus `bus` got.
  void RenderOne(Voice* voice, int32_t bus = 0) {
    for (int32_t k = 0; k < kBusCount; ++k) {
      for (int32_t i = 0; i < 2 * gOutputFrames; ++i) gOutputBuses[k][2 * gBusPosition.load() + i] = 0.0f;
    }
    RenderVoice(*voice, voice->ZoneCopy);
    out.assign(2 * gOutputFrames, 0.0f);
    for (int32_t i = 0; i < gOutputFrames; ++i) {
      out[2 * i] = BusAt(bus, i, 0);
      out[2 * i + 1] = BusAt(bus, i, 1);
    }
  }
  void ExpectFrame(int32_t i, double left, double right) {
    EXPECT_NEAR(out[2 * i], left, 1e-6 * std::fabs(left) + 1e-9) << "frame " << i;
    EXPECT_NEAR(out[2 * i + 1], right, 1e-6 * std::fabs(right) + 1e-9) << "frame " << i;
  }
  // The ramp read at frame k with weight w on frame k + 1.
  static double Ramp(int64_t k, int channel, double w = 0.0) {
    return RampValue(k, channel) + (RampValue(k + 1, channel) - RampValue(k, channel)) * w;
  }
  void ExpectRead(int32_t i, int64_t k, double w = 0.0) { ExpectFrame(i, Ramp(k, 0, w), Ramp(k, 1, w)); }
  std::vector<float> out;
};

