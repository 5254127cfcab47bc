// The audio thread's analysis and copy posts allocate nothing: both followers and both
// trackers at the largest buffer, and a Copy zone posted after every buffer.
#include <gtest/gtest.h>

#include <cmath>

#include "data/setup/PreferenceSettings.h"
#include "engine/EngineHooks.h"
#include "engine/voices/CopyRequest.h"
#include "tests/engine/devices/FollowerScene.h"
#include "tests/support/AllocationTripwire.h"

namespace {

using FollowerTripwire = FollowerScene;

// Renders 40 buffers with all the analysis switched on and compares the realtime allocation
// counters before and after. Each render calls the dispatch hook, which posts gCopyZone, and the
// test then services that request before feeding the next buffer.
ZoneRecord gCopyZone{};
int32_t gCopyPosts = 0;

void PostACopyJob() noexcept {
  ++gCopyPosts;
  PostCopyRequest(&gCopyZone);
}

TEST_F(FollowerTripwire, FollowersTrackersAndCopyPostsAllocateNothingOnTheAudioThread) {
  Start(2048);
  gInputFollowers[0] = {1, 1, 36, 20, 1};
  gInputFollowers[1] = {1, 2, 37, 20, 2};
  gPitchTrackers[0] = {1, 3, 129, 55, 7040};
  gPitchTrackers[1] = {1, 4, 8, 55, 7040};
  gCopyZone.play.type = kZoneCopy;
  gCopyZone.copySource = 1;
  gCopyZone.copyLengthUnits = 1;
  gCopyZone.lengthUnits = 1;
  SetMidiDispatchHook(PostACopyJob);
  gCopyPosts = 0;
  // Read after all setup, so only the loop's own allocations can change the totals.
  const uint64_t allocations = gRealtimeAllocations.load();
  const uint64_t frees = gRealtimeFrees.load();
  for (int32_t b = 0; b < 40; ++b) {
    // Switching between two pitches keeps the estimates moving, so the run covers note changes as
    // well as a held note.
    const double hz = b % 2 ? 441.0 : 882.0;
    Feed([&](int64_t f) { return 0.6 * std::sin(2 * M_PI * hz * f / 44100.0); },
         [&](int64_t f) { return 0.4 * std::sin(2 * M_PI * 2 * hz * f / 44100.0); });
    EXPECT_TRUE(ServiceCopyRequest());
  }
  EXPECT_EQ(gRealtimeAllocations.load(), allocations);
  EXPECT_EQ(gRealtimeFrees.load(), frees);
  EXPECT_EQ(gCopyPosts, 40);
  // Without messages the unchanged counters would prove little; these checks show that the posting
  // paths really ran.
  EXPECT_FALSE(gNotes.empty());
  EXPECT_FALSE(gChannelMessages.empty());
  SetMidiDispatchHook(nullptr);
}

}  // namespace
