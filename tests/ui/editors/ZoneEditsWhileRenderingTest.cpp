// Zone region edits, undo, redo and paste while the zone's voices render on the offline device
// in another thread: the audio thread neither allocates nor waits for the lock, every hold of
// the main thread is short, and no voice ever plays outside the Sample Buffer.
#include <algorithm>
#include <chrono>
#include <random>

#include "data/libraries/EditorSelection.h"
#include "data/libraries/Libraries.h"
#include "data/records/ZoneRegion.h"
#include "data/samples/SampleBufferSize.h"
#include "engine/voices/VoicePool.h"
#include "engine/voices/ZoneLiveEdit.h"
#include "platform/realtime/EngineLock.h"
#include "tests/engine/EngineFixture.h"
#include "tests/engine/RenderingThread.h"
#include "tests/support/AllocationTripwire.h"
#include "ui/editors/ZoneUndo.h"

namespace {

const OfflineDeviceLayout kStereo{1, {2}};
using Clock = std::chrono::steady_clock;

class ZoneEditsWhileRenderingTest : public EngineFixture {
 protected:
  void TearDown() override {
    EngineFixture::TearDown();
    for (int32_t z = 0; z < gZoneCount; ++z) gZones[z] = nullptr;
    gZoneCount = 0;
    gShownZone = 0;
  }
};

// Under the lock: voices whose region leaves the Sample Buffer.
int VoicesOutsideTheBuffer() {
  EngineLockHold hold;
  int outside = 0;
  for (Voice* v = gActiveVoices; v != nullptr; v = v->Next) {
    const VoiceZoneCopy& c = v->ZoneCopy;
    if (c.start < 0 || c.end > gSampleFrames || c.start > c.end) ++outside;
  }
  return outside;
}

TEST_F(ZoneEditsWhileRenderingTest, EditsUndoAndPasteNeverBlockTheAudioThread) {
  StartEngine(kStereo, 64);
  FillRamp();
  ZoneRecord* zone = MakeZone(1000, 4000);
  ZoneRecord* other = MakeZone(9000, 2000);
  for (int32_t z = 0; z < 2; ++z) {
    zones[z].index = z;
    zones[z].play.linkedZone = z;
    zones[z].play.baseLength = zones[z].play.length;
    gZones[z] = &zones[z];
  }
  gZoneCount = 2;
  gShownZone = 0;
  for (int key = 0; key < 4; ++key) HoldFullGain(StartZoneVoice(zone, 60 + key));
  HoldFullGain(StartZoneVoice(other));
  ResetZoneUndo();
  const RealtimeWork before = TakeRealtimeWork();

  RenderingThread audio;

  std::mt19937 random(37);
  auto pick = [&random](int64_t n) { return static_cast<int64_t>(random() % static_cast<uint64_t>(n)); };
  Clock::duration longest{};
  int outside = 0;
  for (int i = 0; i < 1000; ++i) {
    switch (pick(5)) {
      case 0:
      case 1: {
        SaveZoneUndo();
        // Anywhere, past the end included: the region is kept inside the buffer.
        const ZoneRegionFrames region = KeepRegionInBuffer(pick(gSampleFrames + 5000), 1 + pick(30000), gSampleFrames);
        const ZoneLiveEdit what = pick(2) == 0 ? ZoneLiveEdit::Start : ZoneLiveEdit::Length;
        Clock::time_point held;
        WriteZoneLive(*zone, what, [&](ZoneRecord& z) {
          held = Clock::now();
          WriteZoneRegion(z, region);
        });
        longest = std::max(longest, Clock::now() - held);
        break;
      }
      case 2: UndoRedoZone(); break;
      case 3: CopyZone(); break;
      default: PasteZone(); break;
    }
    outside += VoicesOutsideTheBuffer();
  }
  EXPECT_GT(audio.Stop(), 0);
  EXPECT_EQ(outside, 0);
  EXPECT_EQ(zone->play.soundingVoices, 4) << "undo and paste keep the count";
  // A hold copies and walks a handful of voices: far below one buffer of 64 frames (1.45 ms).
  EXPECT_LT(std::chrono::duration_cast<std::chrono::microseconds>(longest).count(), 1000);
  ExpectNoRealtimeWorkSince(before);
}

}  // namespace
