// The Pattern editor's changes while pattern voices render on the offline device in another
// thread: elements added and deleted, followers chosen, pastes, undos, map and field edits, a
// thousand times over. Under the sanitizer build a voice reading a freed element fails it;
// every voice's element copy must lead only to live elements of the Pattern, and the audio
// thread must neither allocate nor wait for the lock.
#include <random>

#include "data/libraries/EditorSelection.h"
#include "data/libraries/Libraries.h"
#include "engine/voices/PatternChainSwap.h"
#include "engine/voices/VoicePool.h"
#include "platform/realtime/EngineLock.h"
#include "tests/engine/EngineFixture.h"
#include "tests/engine/RenderingThread.h"
#include "tests/support/AllocationTripwire.h"
#include "tests/ui/editors/PatternChainFixture.h"
#include "ui/editors/PatternFieldValues.h"
#include "ui/editors/PatternUndo.h"

namespace {

const OfflineDeviceLayout kStereo{1, {2}};

class PatternVoicesTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    gPatterns[0] = MakeChain({2, 3, 1});
    gPatternCount = 1;
    gCurrentPattern = 0;
    ResetPatternUndo();
  }
  void TearDown() override {
    EngineFixture::TearDown();
    FreePattern(gPatterns[0]);
    gPatterns[0] = nullptr;
    gPatternCount = 0;
  }
};

// Under the lock: every voice's copy that leads anywhere leads into the Pattern's chain.
int CopiesOutsideTheChain(PatternRecord& pattern) {
  LockEngine();
  int outside = 0;
  for (const Voice& v : gVoices) {
    const PatternElement& c = v.CurrentElement;
    if (c.follower && !InChain(pattern, c.follower)) ++outside;
    if (c.next && !InChain(pattern, c.next)) ++outside;
  }
  UnlockEngine();
  return outside;
}

TEST_F(PatternVoicesTest, EditsWhilePatternVoicesRenderNeverLeaveAVoiceOnAFreedElement) {
  StartEngine(kStereo, 64);
  FillRamp();
  PatternRecord& pattern = *gPatterns[0];
  for (int mode : {kPlayModePattern, kPlayModePatternCrossfade}) {
    ZoneRecord* zone = MakeZone(mode == kPlayModePattern ? 0 : 8000, 4000, mode);
    zone->play.patternNumber = 1;
    zone->play.pattern = &pattern;
    zone->play.patternElements = &pattern.firstElement;
    for (int key = 0; key < 4; ++key) HoldFullGain(StartZoneVoice(zone, 60 + key));
  }
  // Short elements, so that the voices change elements many times over.
  for (PatternElement* e : Chain(pattern)) e->length = e->lengthSetting = 40;
  ASSERT_EQ(gPlayingVoiceCount.load(), 8);
  const RealtimeWork before = TakeRealtimeWork();

  // The edits start once the voices are sounding on the other thread, however busy the machine.
  RenderingThread audio;
  std::mt19937 random(40);
  auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  int outside = 0;
  for (int i = 0; i < 1000; ++i) {
    const int count = pattern.elementCount;
    switch (pick(8)) {
      case 0: AddPatternElement(pattern); break;
      case 1: DeletePatternElement(pattern, 1 + pick(count)); break;
      case 2: SetElementFollower(pattern, pick(count), 1 + pick(count)); break;
      case 3: CopyPattern(); break;
      case 4: PastePattern(); break;
      case 5: UndoRedoPattern(); break;
      case 6: {
        const int k = pick(kPatternMapCount);
        PatternControllerMap map = pattern.controllerMaps[k];
        map.parameter = pick(8);
        map.targetElementNumber = pick(count + 2);
        ApplyMapRange(map, false);
        PatternElement* chain[kMaxPatternElements];
        for (int j = 0; j < count; ++j) chain[j] = ElementAtPlace(pattern, j);
        AimControllerMap(map, chain, count);
        PublishControllerMap(pattern, k, map);
        break;
      }
      default: {
        PatternElement* e = ElementAtPlace(pattern, pick(count));
        WriteElementPair(e->length, e->lengthSetting, 20 + pick(80));
        WriteElementPair(e->direction, e->directionSetting, pick(2));
        break;
      }
    }
    outside += CopiesOutsideTheChain(pattern);
    ExpectConsistent(pattern);
    if (HasFailure()) break;
  }
  EXPECT_GT(audio.Stop(), 0);
  EXPECT_EQ(outside, 0);
  ExpectNoRealtimeWorkSince(before);
}

}  // namespace
