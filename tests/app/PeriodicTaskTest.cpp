// The periodic task and the event loop's own rules on the started window framework: the zone
// rings served one request per tick in the order posted, from another thread too, nothing
// before the program is ready; the double-click boundary; the loop's first pass.
#include <thread>

#include "app/MainEventLoop.h"
#include "app/PeriodicTask.h"
#include "app/placeholders/PlaceholderCalls.h"
#include "engine/devices/AudioPreferences.h"
#include "engine/voices/ZoneRequests.h"
#include "platform/Clock.h"
#include "tests/app/AppFixture.h"

namespace {

ZoneRecord gZoneA{};
ZoneRecord gZoneB{};

TEST_F(AppTest, EachRingYieldsOneRequestPerTickInTheOrderPosted) {
  ClearPlaceholderCalls();
  // Two Load requests from a producer thread, one LSes request, and a DynL request.
  std::thread producer([] {
    PushRequest(gZoneKind2Ring, ZoneKind2Request{1, 100, &gZoneA});
    PushRequest(gZoneKind2Ring, ZoneKind2Request{2, 90, &gZoneB});
  });
  producer.join();
  PushRequest(gZoneKind6Ring, ZoneKind6Request{3, &gZoneA});
  ASSERT_TRUE(PostZoneRequest(60, &gZoneB, 100));

  gAppReady = 0;
  PeriodicTask();
  EXPECT_TRUE(gPlaceholderCalls.empty()) << "nothing before the program is ready";
  gAppReady = 1;
  PeriodicTask();
  const std::vector<std::string> first = {"LoadRecordingIntoZone", "LoadSampleIntoZone", "LoadZoneSampleList"};
  EXPECT_EQ(gPlaceholderCalls, first);
  ClearPlaceholderCalls();
  PeriodicTask();
  EXPECT_EQ(gPlaceholderCalls, std::vector<std::string>{"LoadSampleIntoZone"});
  ClearPlaceholderCalls();
  PeriodicTask();
  EXPECT_TRUE(gPlaceholderCalls.empty());
  ZoneKind2Request left;
  EXPECT_FALSE(PopRequest(gZoneKind2Ring, left));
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
  ClearPlaceholderCalls();
  gSavedDeviceMissing = 1;
  gRunState = 0;  // one pass
  MainEventLoop();
  gSavedDeviceMissing = 0;
  const std::vector<std::string> calls = {"ShowAudioSetupWindow", "StoreViewMemory"};
  EXPECT_EQ(gPlaceholderCalls, calls);
  gRunState = 1;
}

}  // namespace
