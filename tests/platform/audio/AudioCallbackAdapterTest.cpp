/*
 * Runs a probe through RunAudioCallback and compares what it sees inside the call with what holds
 * afterwards. The probe notes the thread mark, the product of two tiny floats and the first output
 * sample in gSeen, which the tests then read.
 */
#include "platform/audio/AudioCallbackAdapter.h"

#include <gtest/gtest.h>

#include "platform/realtime/RealtimeThread.h"

namespace {

struct Seen {
  bool realtime;
  float denormalProduct;
  float firstSample;
};
Seen gSeen;

int32_t Probe(const AudioBufferList*, AudioBufferList* output) noexcept {
  // Volatile forces the multiplication to happen at run time, in the mode of the call. The product
  // 1e-41 is below the smallest normal float, about 1.2e-38, so flushing makes it 0.
  volatile float tiny = 1e-38f;
  volatile float factor = 1e-3f;
  // -1 records that the output list was null.
  gSeen = Seen{IsRealtimeThread(), tiny * factor, output ? output->buffers[0].data[0] : -1.0f};
  return 0;
}

}  // namespace

TEST(AudioCallbackAdapter, SilencesOutputsFlushesDenormalsAndMarksTheThreadForTheCall) {
  float left[4 * 2] = {1, 1, 1, 1, 1, 1, 1, 1};
  float mono[4] = {2, 2, 2, 2};
  AudioBuffer buffers[2] = {{left, 2, 4}, {mono, 1, 4}};
  AudioBufferList output{2, buffers};
  RunAudioCallback(Probe, nullptr, &output);
  EXPECT_TRUE(gSeen.realtime);
  EXPECT_EQ(gSeen.firstSample, 0.0f);
#if defined(__x86_64__) || defined(__aarch64__)
  EXPECT_EQ(gSeen.denormalProduct, 0.0f);
#endif
  for (float v : left) EXPECT_EQ(v, 0.0f);
  for (float v : mono) EXPECT_EQ(v, 0.0f);
  EXPECT_FALSE(IsRealtimeThread());
  volatile float tiny = 1e-38f;
  volatile float factor = 1e-3f;
  EXPECT_GT(tiny * factor, 0.0f);  // the caller's floating-point mode is back
}

TEST(AudioCallbackAdapter, NullListsAndNullCallbackAreSafe) {
  EXPECT_EQ(RunAudioCallback(Probe, nullptr, nullptr), 0);
  EXPECT_EQ(gSeen.firstSample, -1.0f);
  float data[2] = {5, 5};
  AudioBuffer buffer{data, 2, 1};
  AudioBufferList output{1, &buffer};
  EXPECT_EQ(RunAudioCallback(nullptr, nullptr, &output), 0);
  EXPECT_EQ(data[0], 0.0f);
}
