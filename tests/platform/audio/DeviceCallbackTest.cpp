// A device period cut into engine buffers: every piece runs and the output is clamped; a
// period the engine cannot cut gives silence, not the last cycle's output, and is counted.
#include "platform/audio/DeviceCallback.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/audio/DeviceFlags.h"

namespace {

int gCalls = 0;

int32_t WriteTwo(const AudioBufferList*, AudioBufferList* output) noexcept {
  ++gCalls;
  AudioBuffer& out = output->buffers[0];
  for (int32_t i = 0; i < out.frames * out.channels; ++i) out.data[i] = 2.0f;
  return 0;
}

}  // namespace

TEST(DeviceCallback, APeriodTheEngineCannotCutIsSilentAndCounted) {
  struct Case {
    int32_t period;
    int calls;
    float expected;
  };
  const Case cases[] = {{256, 1, 1.0f}, {4096, 2, 1.0f}, {3000, 0, 0.0f}, {6144, 3, 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.period);
    gCalls = 0;
    std::vector<float> output(2 * static_cast<size_t>(c.period), 0.7f);  // the last cycle's
    const uint64_t unfit = gDeviceUnfitPeriods.load();
    RunDeviceBuffers(WriteTwo, nullptr, 0, output.data(), 2, c.period, EngineChunkFrames(c.period));
    EXPECT_EQ(gCalls, c.calls);
    int wrong = 0;
    for (float s : output) wrong += s != c.expected;
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(gDeviceUnfitPeriods.load() - unfit, c.calls == 0 ? 1u : 0u);
  }
}
