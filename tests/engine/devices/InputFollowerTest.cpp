// The input followers through the offline device: the smoothed level sent as a controller,
// the note above the threshold and its release, the analysed input, and settings out of range.
#include "engine/devices/InputFollower.h"

#include <gtest/gtest.h>

#include "data/setup/PreferenceSettings.h"
#include "data/setup/Preferences.h"
#include "engine/devices/AudioPreferences.h"
#include "tests/engine/devices/FollowerScene.h"

namespace {

using InputFollower = FollowerScene;

std::vector<int> Values(const std::vector<PostedMessage>& messages) {
  std::vector<int> values;
  for (const PostedMessage& m : messages) values.push_back(m.data2);
  return values;
}

// A left peak of 25,800 is level 100: from silence the smoothed level climbs 20, 36, 48, 58 ...
TEST_F(InputFollower, TheSmoothedLevelClimbsTowardsTheInputLevel) {
  Start(256);
  gInputFollowers[0] = {1, 3, 36, 127, 7};
  FeedPeak(25800, 0, 5);
  const std::vector<PostedMessage> first = {{0xB2, 7, 20}, {0xB2, 7, 36}};
  ASSERT_GE(gChannelMessages.size(), 2u);
  EXPECT_EQ(gChannelMessages[0], first[0]);
  EXPECT_EQ(gChannelMessages[1], first[1]);
  EXPECT_EQ(Values(gChannelMessages), (std::vector<int>{20, 36, 48, 58, 66}));
  EXPECT_TRUE(gNotes.empty()) << "a threshold of 127 is never passed";

  // A steady level sends nothing more once it has settled.
  FeedPeak(25800, 0, 40);
  const size_t settled = gChannelMessages.size();
  EXPECT_EQ(gChannelMessages.back().data2, 96);
  FeedPeak(25800, 0, 3);
  EXPECT_EQ(gChannelMessages.size(), settled);
}

// The note sounds once the smoothed level is above the threshold and is released with
// velocity 64 when it falls back to the threshold or below.
TEST_F(InputFollower, TheNoteSoundsAboveTheThresholdAndEndsAtOrBelowIt) {
  Start(256);
  gInputFollowers[1] = {1, 16, 40, 58, 1};
  BuildLevelVelocityTable(127, 58);
  FeedPeak(0, 25800, 4);  // right channel: 20, 36, 48, 58 (at the threshold)
  EXPECT_TRUE(gNotes.empty());
  FeedPeak(0, 25800, 1);  // 66
  ASSERT_EQ(gNotes.size(), 1u);
  EXPECT_EQ(gNotes[0], (PostedMessage{0x9F, 40, static_cast<uint8_t>(8 * 127 / 69)}));
  FeedPeak(0, 25800, 3);  // still above: no second note
  EXPECT_EQ(gNotes.size(), 1u);
  const int32_t level = gInputFollowerState.lastSent[1];
  ASSERT_GT(level, 72);
  FeedPeak(0, 0, 1);  // 0.8 × level: still above 58
  EXPECT_EQ(gNotes.size(), 1u);
  FeedPeak(0, 0, 1);
  ASSERT_EQ(gNotes.size(), 2u);
  EXPECT_EQ(gNotes[1], (PostedMessage{0x8F, 40, 64}));

  // Switching a sounding follower off releases its note.
  FeedPeak(0, 25800, 6);
  ASSERT_EQ(gNotes.size(), 3u);
  gInputFollowers[1].on = 0;
  const size_t levels = gChannelMessages.size();
  FeedPeak(0, 25800, 1);
  ASSERT_EQ(gNotes.size(), 4u);
  EXPECT_EQ(gNotes[3], (PostedMessage{0x8F, 40, 64}));
  EXPECT_EQ(gChannelMessages.size(), levels);
}

// Pair 0, or one past the four inputs, analyses nothing: the smoothed levels stay.
TEST_F(InputFollower, NoAnalysedInputSendsNothingNew) {
  Start(256);
  gInputFollowers[0] = {1, 1, 36, 10, 0};
  gPitchTrackers[0] = {1, 1, 129, 55, 7040};
  for (int32_t pair : {0, 5, -1}) {
    SCOPED_TRACE(pair);
    gFollowerInputPair.store(pair);
    FeedPeak(25800, 25800, 3);
    EXPECT_TRUE(gChannelMessages.empty());
    EXPECT_TRUE(gNotes.empty());
    EXPECT_EQ(gInputFollowerState.smoothed[0], 0);
  }
  gFollowerInputPair.store(2);  // input B has no device pair here: silent
  FeedPeak(25800, 25800, 3);
  EXPECT_TRUE(gChannelMessages.empty());
}

// Channel, note, controller and threshold are held to their ranges when used.
TEST_F(InputFollower, SettingsOutOfRangeAreHeldAtUse) {
  struct Case {
    InputFollowerSettings settings;
    PostedMessage level, note;
  };
  const Case cases[] = {
      {{1, 0, 200, -5, 300}, {0xB0, 127, 20}, {0x90, 127, 0}},
      {{1, 17, -3, -5, -1}, {0xBF, 0, 20}, {0x9F, 0, 0}},
      {{1, 99, 60, 500, 10}, {0xBF, 10, 20}, {0, 0, 0}},  // threshold 127: no note
  };
  Start(256);
  for (const Case& c : cases) {
    gInputFollowerState = InputFollowerState{};
    gChannelMessages.clear();
    gNotes.clear();
    gInputFollowers[0] = c.settings;
    BuildLevelVelocityTable(127, 127);
    FeedPeak(25800, 0, 1);
    ASSERT_EQ(gChannelMessages.size(), 1u);
    EXPECT_EQ(gChannelMessages[0], c.level);
    if (c.note.status == 0) {
      EXPECT_TRUE(gNotes.empty());
    } else {
      ASSERT_EQ(gNotes.size(), 1u);
      EXPECT_EQ(gNotes[0].status, c.note.status);
      EXPECT_EQ(gNotes[0].data1, c.note.data1);
    }
  }
}

}  // namespace
