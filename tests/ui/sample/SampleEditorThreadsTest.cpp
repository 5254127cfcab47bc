// The Sample Editor's drawing and refresh while the engine records into the Sample Buffer on
// the device's thread, and its audition voice's jumps while the engine renders it: the audio
// thread allocates nothing and never waits for the lock, and the sanitizer build sees no fault.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "data/samples/SampleBufferSize.h"
#include "engine/voices/AuditionState.h"
#include "engine/voices/VoicePool.h"
#include "midi/dispatch/MidiDispatch.h"
#include "tests/engine/EngineFixture.h"
#include "tests/support/AllocationTripwire.h"
#include "tests/ui/sample/SampleEditorFixture.h"
#include "ui/sample/SampleAuditionFollow.h"
#include "ui/sample/SampleEditorTick.h"
#include "ui/sample/SampleOverview.h"
#include "ui/sample/SampleView.h"
#include "ui/sample/SampleWaveform.h"

namespace {

// The engine fixture's voice helpers, without its own set-up.
struct EngineVoices : EngineFixture {
  void TestBody() override {}
};

class SampleEditorThreadsTest : public SampleEditorTest {
 protected:
  void TearDown() override {
    gRecordingVoiceCount.store(0);
    gPlayingVoiceCount.store(0);
    gActiveVoices = nullptr;
    BuildFreeVoiceList();
    SampleEditorTest::TearDown();
  }
  // Runs `main` on this thread while the device renders buffers on another one.
  static void WhileTheEngineRenders(const std::function<void(int)>& main) {
    StartAudio();
    const RealtimeWork before = TakeRealtimeWork();
    std::atomic<bool> stop{false};
    std::atomic<int> rendered{0};
    std::thread device([&] {
      while (!stop.load()) rendered += RenderOfflineBuffers(1);
    });
    // The main thread's work starts once the device renders, so that the two always meet.
    while (rendered.load() == 0) std::this_thread::yield();
    for (int i = 0; i < 100; ++i) main(i);
    stop = true;
    device.join();
    StopAudio();
    EXPECT_GT(rendered.load(), 0);
    ExpectNoRealtimeWorkSince(before);
  }
};

TEST_F(SampleEditorThreadsTest, DrawsAndTicksWhileARecordingWritesTheBuffer) {
  InstallMidiDispatch();
  BuildFreeVoiceList();
  gActiveVoices = nullptr;
  EngineVoices engine;
  ASSERT_NE(engine.AddMonitorVoice(0, 0, gSampleFrames), nullptr);
  gRecordingVoiceCount.store(1);
  WhileTheEngineRenders([](int i) {
    if (i % 20 == 0) {
      DrawSampleWaveform();
      DrawSampleOverview();
    }
    SampleEditorTick();
  });
}

TEST_F(SampleEditorThreadsTest, TheAuditionVoiceJumpsWhileItRenders) {
  InstallMidiDispatch();
  BuildFreeVoiceList();
  gActiveVoices = nullptr;
  EngineVoices engine;
  Voice* v = engine.AddPlayingVoice(1);
  ASSERT_NE(v, nullptr);
  v->Zone = &gSampleEditorZone;
  gSampleEditorAudition.store(1);
  WhileTheEngineRenders([](int i) {
    SetSampleViewStart((i * 997) % 40000);
    gSampleViewLength = 4000;
    UpdateOverviewMarker();
    AuditionJumpsToView();
    SampleEditorTick();
  });
  EXPECT_EQ(v->ZoneCopy.length, 4000);
}

}  // namespace
