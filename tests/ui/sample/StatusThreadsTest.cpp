// The Status window's refreshes while the engine records on the device's thread and the
// device's notification thread posts its messages: the audio thread allocates nothing and
// never waits for the lock, and the sanitizer build sees no race.
#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <string>
#include <thread>

#include "data/samples/SampleBufferFlags.h"
#include "data/samples/SampleBufferSize.h"
#include "engine/voices/VoicePool.h"
#include "midi/dispatch/MidiDispatch.h"
#include "tests/engine/EngineFixture.h"
#include "tests/support/AllocationTripwire.h"
#include "tests/ui/sample/StatusFixture.h"

namespace {

// The engine fixture's voice helpers, without its own set-up.
struct EngineVoices : EngineFixture {
  void TestBody() override {}
};

TEST_F(StatusWindowTest, RefreshesWhileTheEngineRecordsAndTheDeviceNotifies) {
  InstallMidiDispatch();
  EngineVoices engine;
  ASSERT_NE(engine.AddMonitorVoice(0, 0, gSampleFrames), nullptr);
  StartAudio();
  const RealtimeWork before = TakeRealtimeWork();
  std::atomic<bool> stop{false};
  std::atomic<int> rendered{0};
  std::thread device([&] {
    while (!stop.load()) rendered += RenderOfflineBuffers(1);
  });
  std::thread notifications([&] {
    const int32_t codes[] = {kStatusDeviceStopped, kStatusDeviceOverload, kStatusDeviceError};
    for (int i = 0; !stop.load(); ++i) PostStatusMessage(codes[i % 3], 0, {});
  });
  // The refreshes start once the device renders, so that the two always meet.
  while (rendered.load() == 0) std::this_thread::yield();
  std::set<std::string> seen;
  for (int i = 0; i < 100; ++i) {
    gRedrawBufferOverview.store(1);
    RunRefresh();
    seen.insert(gStatusText);
  }
  stop = true;
  device.join();
  notifications.join();
  StopAudio();
  EXPECT_GT(rendered.load(), 0);
  ExpectNoRealtimeWorkSince(before);
  // Whole messages only, each the last one posted before its refresh; with no voice playing
  // the overload rule takes an overload message back at once, and a recording that filled its
  // region ends with "Ready...".
  const std::set<std::string> texts = {"Audio device has stopped....", "Audio device overload!",
                                       "Audio device error....",       "Recording audio data...",
                                       "Normal keyboard",              "Ready..."};
  for (const std::string& t : seen) EXPECT_EQ(texts.count(t), 1u) << t;
  EXPECT_GE(seen.size(), 2u);
  gRecordingVoiceCount.store(0);
}

}  // namespace
