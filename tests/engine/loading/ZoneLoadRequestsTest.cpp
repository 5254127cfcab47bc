// The periodic task's zone loads: a request is carried out while its zone is in the library,
// and dropped when the zones were replaced since the note that queued it.
#include "data/libraries/Libraries.h"
#include "engine/loading/LoadJobs.h"
#include "engine/loading/ZoneLoads.h"
#include "engine/voices/ZoneRequests.h"
#include "tests/engine/loading/LoadFixture.h"

namespace {

struct ZoneLoadRequests : LoadFixture {
  void SetUp() override {
    LoadFixture::SetUp();
    WriteAiff("file", 200, 2);
    zone.loadFile = Entry("file");
    zone.dynSlots[0] = {zone.loadFile, 0, true};
    zone.dynLevel = 100;
    zone.play.start = 1000;
    zone.play.length = 200;
    zone.play.end = 1200;
    keptZone = gZones[0];
    keptCount = gZoneCount;
    gZones[0] = &zone;
    gZoneCount = 1;
  }
  void TearDown() override {
    AbandonZoneSampleList();
    gZoneRequest.active.store(0);
    gZones[0] = keptZone;
    gZoneCount = keptCount;
    LoadFixture::TearDown();
  }
  ZoneRecord* keptZone = nullptr;
  int32_t keptCount = 0;
  ZoneRecord other{};  // what the library holds once the zones were replaced
};

TEST_F(ZoneLoadRequests, AZoneThatLeftTheLibraryIsNotLoaded) {
  struct Case {
    const char* what;
    int32_t type;  // 2 Load, 3 DynL
    bool replaced;
  };
  const Case cases[] = {
      {"a Load zone still in the library", 2, false},
      {"a Load zone replaced since its note", 2, true},
      {"a DynL zone still in the library", 3, false},
      {"a DynL zone replaced since its note", 3, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    gZones[0] = &zone;
    zone.play.type = c.type;
    if (c.type == 2) {
      ASSERT_TRUE(PushRequest(gZoneKind2Ring, ZoneKind2Request{0, 127, &zone}));
    } else {
      ASSERT_TRUE(PostZoneRequest(60, &zone, 127));
    }
    if (c.replaced) gZones[0] = &other;
    RunZoneLoadRequests();
    EXPECT_EQ(FrameIs(1000, kFill, kFill), c.replaced);
    EXPECT_EQ(gZoneRequest.active.load(), 0);
    EXPECT_FALSE(ZoneSampleListPending());
  }
}

}  // namespace
