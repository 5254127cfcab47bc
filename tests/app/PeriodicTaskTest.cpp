// The periodic task and the event loop's own rules on the started window framework: the zone
// rings served one request per tick in the order posted, from another thread too, nothing
// before the program is ready; remote Meta Control requests; Caps Lock's key map; the double-click boundary; the loop's first pass.
#include <QTest>
#include <string>
#include <thread>
#include <vector>

#include "app/MainEventLoop.h"
#include "app/PeriodicTask.h"
#include "app/placeholders/PlaceholderCalls.h"
#include "app/windows/MetaControlHooks.h"
#include "data/hooks/StatusLine.h"
#include "engine/EngineControl.h"
#include "engine/devices/AudioPreferences.h"
#include "engine/voices/ZoneRequests.h"
#include "midi/input/RemoteControl.h"
#include "midi/keyboard/KeyboardMidi.h"
#include "platform/Clock.h"
#include "tests/app/SampleEditorHookRecorder.h"
#include "tests/app/AppFixture.h"

namespace {

ZoneRecord gZoneA{};
ZoneRecord gZoneB{};

template <typename Ring>
uint32_t Pending(const Ring& ring) {
  return ring.writeIndex.load() - ring.readIndex.load();
}

TEST_F(AppTest, EachRingYieldsOneRequestPerTickInTheOrderPosted) {
  // Two Load requests from a producer thread, one LSes request, and a DynL request. Their zones
  // are none of the library's, so the loaders let them go: what shows is what each tick takes.
  std::thread producer([] {
    PushRequest(gZoneKind2Ring, ZoneKind2Request{1, 100, &gZoneA});
    PushRequest(gZoneKind2Ring, ZoneKind2Request{2, 90, &gZoneB});
  });
  producer.join();
  PushRequest(gZoneKind6Ring, ZoneKind6Request{3, &gZoneA});
  ASSERT_TRUE(PostZoneRequest(60, &gZoneB, 100));

  gAppReady = 0;
  PeriodicTask();
  EXPECT_EQ(Pending(gZoneKind2Ring), 2u) << "nothing before the program is ready";
  EXPECT_EQ(Pending(gZoneKind6Ring), 1u);
  EXPECT_EQ(gZoneRequest.active.load(), 1);
  gAppReady = 1;
  PeriodicTask();
  EXPECT_EQ(Pending(gZoneKind6Ring), 0u);
  EXPECT_EQ(gZoneRequest.active.load(), 0);
  ASSERT_EQ(Pending(gZoneKind2Ring), 1u);
  ZoneKind2Request left;
  ASSERT_TRUE(PopRequest(gZoneKind2Ring, left));
  EXPECT_EQ(left.zone, &gZoneB) << "the first posted is taken first";
}

TEST_F(AppTest, TheTimerPhaseCountsNineTicks) {
  gTimerPhase = 0;
  for (int tick = 1; tick <= 9; ++tick) {
    PeriodicTask();
    EXPECT_EQ(gTimerPhase, tick % 9);
  }
}

TEST_F(AppTest, ADoubleClickNeedsLessThanTheDoubleClickTime) {
  struct Case {
    uint32_t after;
    int16_t doubleClick;
  };
  const uint32_t limit = GetDblTime();
  for (const Case c : {Case{limit - 1, 1}, Case{limit, 0}, Case{limit + 1, 0}}) {
    gLastMouseUpTime = 0xFFFFFFF0u;  // the tick count wraps between the two
    EventRecord down;
    down.what = kMouseDown;
    down.when = gLastMouseUpTime + c.after;
    down.where = P(2, 2);  // the menu bar strip: nothing else happens
    HandleMouseDown(down);
    EXPECT_EQ(gDoubleClick, c.doubleClick) << c.after;
  }
}

TEST_F(AppTest, TheFirstPassOpensAudioSetupWhenTheSavedDeviceIsMissing) {
  const SampleEditorHookRecorder recorder;
  ClearPlaceholderCalls();
  gSavedDeviceMissing = 1;
  gRunState = 0;  // one pass
  MainEventLoop();
  EXPECT_EQ(gSavedDeviceMissing, 0);
  EXPECT_TRUE(IsWindowVisible(gAudioSetupWindow));
  EXPECT_EQ(FrontWindow(), gAudioSetupWindow);
  EXPECT_EQ(gAudioRunning.load(), 0) << "the engine waits for the window's OK or Cancel";
  const std::vector<std::string> calls = {"StoreViewMemory"};
  EXPECT_EQ(gPlaceholderCalls, calls);
  gRunState = 1;
}

// What the periodic task asked of Meta Control, in order.
std::vector<std::string> gMetaControlAsked;

TEST_F(AppTest, RemoteRequestsReachMetaControlOnceEachAndCornersInTheirOrder) {
  gRemoteShown = RemoteShown{};
  for (auto& flag : gRemoteFlags) flag.store(0);
  gMetaControlAsked.clear();
  MetaControlHooks hooks;
  hooks.recallCorner = [] { gMetaControlAsked.push_back("RecallSnapSetCorner " + std::to_string(gClickedPane)); };
  hooks.interpolateByMidi = [](uint8_t x, uint8_t y) {
    gMetaControlAsked.push_back("InterpolateSnapSetByMidi " + std::to_string(x) + " " + std::to_string(y));
  };
  hooks.selectSnapSet = [](uint8_t n) { gMetaControlAsked.push_back("SelectSnapSet " + std::to_string(n)); };
  gMetaControlHooks = hooks;
  gRemoteFlags[6].store(40);   // X
  gRemoteFlags[4].store(200);  // no Snap Set has that number
  gRemoteFlags[0].store(1);
  gRemoteFlags[3].store(1);
  PeriodicTask();
  const std::vector<std::string> first = {"InterpolateSnapSetByMidi 40 0", "RecallSnapSetCorner 2",
                                          "RecallSnapSetCorner 4"};
  EXPECT_EQ(gMetaControlAsked, first);
  EXPECT_EQ(gRemoteFlags[0].load(), 0);
  EXPECT_EQ(gRemoteFlags[3].load(), 0);
  // Nothing new: nothing runs again; a new Snap Set is taken once.
  gMetaControlAsked.clear();
  gRemoteFlags[4].store(7);
  PeriodicTask();
  PeriodicTask();
  EXPECT_EQ(gMetaControlAsked, std::vector<std::string>{"SelectSnapSet 7"});
  EXPECT_EQ(gRemoteShown.snapSet, 7);
  for (auto& flag : gRemoteFlags) flag.store(0);
  gMetaControlHooks = MetaControlHooks{};
}

TEST_F(AppTest, CapsLockTurnsTheKeyMapOnAndItsReleaseEndsThatTick) {
  gTimerPhase = 0;
  QTest::keyClick(DesktopHandle(), Qt::Key_CapsLock);
  PeriodicTask();
  EXPECT_EQ(gKeyboardMidiMode, 1);
  ASSERT_TRUE(TakeStatusMessage());
  EXPECT_STREQ(gStatusText, "Key Map Active!");
  EXPECT_EQ(gTimerPhase, 1);

  // The release tick posts its message and skips the rest, the phase and the rings included.
  PushRequest(gZoneKind6Ring, ZoneKind6Request{0, &gZoneA});
  QTest::keyClick(DesktopHandle(), Qt::Key_CapsLock);
  PeriodicTask();
  EXPECT_EQ(gKeyboardMidiMode, 0);
  ASSERT_TRUE(TakeStatusMessage());
  EXPECT_STREQ(gStatusText, "Normal keyboard");
  EXPECT_EQ(gTimerPhase, 1);
  EXPECT_EQ(Pending(gZoneKind6Ring), 1u);
  PeriodicTask();
  EXPECT_EQ(Pending(gZoneKind6Ring), 0u);
  EXPECT_EQ(gTimerPhase, 2);
}

}  // namespace
