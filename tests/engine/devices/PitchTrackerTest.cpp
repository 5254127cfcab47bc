// The pitch trackers through the offline device: the lag of the correlation peak at several
// buffer sizes, the smoothing of the estimate, quiet and pitchless inputs, the note formula at
// exact octaves, the excluded ends of the range and the bytes of every output kind.
#include "engine/devices/PitchTracker.h"

#include <gtest/gtest.h>

#include <cmath>

#include "data/setup/PreferenceSettings.h"
#include "tests/engine/devices/FollowerScene.h"

namespace {

using PitchTracker = FollowerScene;

struct PitchCase {
  double hz;
  double amplitude;
  int32_t frames;
  int32_t raw;   // 44100 / the peak's lag
  int32_t note;  // 33 + trunc(12 log2(raw / 55))
};

// Two buffers of a steady sine: the first reports a tenth of the estimate, the second all of
// it; the note follows on the second. 440 Hz peaks at lag 100 (R(100) > R(101)), not one past;
// 55.125 Hz peaks at lag 798, a raw 55 that the default lowest end excludes.
TEST_F(PitchTracker, ASteadySineIsReportedAtItsPeakLagOnTheSecondBuffer) {
  const PitchCase cases[] = {
      {440.0, 0.5, 512, 441, 69},     // lag 100
      {441.0, 0.5, 256, 441, 69},     // lag 100 at the smallest buffer
      {882.0, 0.3, 256, 882, 81},     // lag 50
      {220.5, 0.5, 2048, 220, 57},    // lag 200: 220 Hz is two octaves above 55
      {110.25, 0.25, 2048, 110, 45},  // lag 400: one octave
      {1764.0, 0.9, 512, 1764, 93},   // lag 25
      {55.125, 0.5, 2048, 55, 33},    // lag 798
  };
  for (const PitchCase& c : cases) {
    SCOPED_TRACE(c.hz);
    SCOPED_TRACE(c.frames);
    Start(c.frames);
    gPitchTrackerStates[0] = PitchTrackerState{};
    gNotes.clear();
    // The first estimate, a tenth of the pitch, is the lowest end of the range: excluded.
    gPitchTrackers[0] = {1, 4, 129, c.raw / 10, 7040};
    FeedSine(c.hz, c.amplitude);
    EXPECT_EQ(gDetectedPitch.load(), c.raw / 10);
    EXPECT_TRUE(gNotes.empty());
    FeedSine(c.hz, c.amplitude);
    EXPECT_EQ(gDetectedPitch.load(), c.raw);
    EXPECT_EQ(gPitchTrackerStates[0].previousRaw, c.raw);
    ASSERT_EQ(gNotes.size(), 1u) << "the first note sends no release of key 0";
    EXPECT_EQ(gNotes[0].status, 0x93);
    EXPECT_EQ(gNotes[0].data1, c.note);
    const int32_t level = static_cast<int32_t>(c.amplitude * 32760) / 258;
    EXPECT_EQ(gNotes[0].data2, level < 7 ? 0 : 110 + (level - 7) / 12);
    FeedSine(c.hz, c.amplitude);
    EXPECT_EQ(gNotes.size(), 1u) << "the same note is not sent again";
  }
}

// A quiet input (peak below 3N), a constant and a lone click have no pitch: the pitch is 0,
// a sounding note ends with a note-on of velocity 0, and the previous estimate stays.
TEST_F(PitchTracker, AnInputWithoutPitchEndsTheNote) {
  struct Case {
    const char* name;
    int32_t frames;
    double (*left)(int64_t);
  };
  const Case cases[] = {
      {"peak 1535 at N = 512", 512,
       [](int64_t f) { return 1535.5 / 32760.0 * std::sin(2 * M_PI * 441.0 * f / 44100.0 + 1.5); }},
      {"a constant", 512, [](int64_t) { return 0.5; }},
      {"a lone click", 256, [](int64_t f) { return f % 256 == 0 ? 1.0 : 0.0; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start(c.frames);
    gPitchTrackerStates[0] = PitchTrackerState{};
    gNotes.clear();
    gPitchTrackers[0] = {1, 1, 129, 55, 7040};
    FeedSine(441.0, 0.5, 2);
    ASSERT_EQ(gNotes.size(), 1u);
    Feed(c.left, [](int64_t) { return 0.0; });
    EXPECT_EQ(gDetectedPitch.load(), 0);
    EXPECT_EQ(gPitchTrackerStates[0].previousRaw, 441);
    ASSERT_EQ(gNotes.size(), 2u);
    EXPECT_EQ(gNotes[1], (PostedMessage{0x90, 69, 0}));
    Feed(c.left, [](int64_t) { return 0.0; });
    EXPECT_EQ(gNotes.size(), 2u) << "no note is left to end";
  }
  // A peak of exactly 3N is analysed.
  Start(512);
  gPitchTrackerStates[0] = PitchTrackerState{};
  gPitchTrackerStates[0].previousRaw = 441;
  Feed([](int64_t f) { return 1536.5 / 32760.0 * std::sin(2 * M_PI * 441.0 * f / 44100.0 + 1.5); },
       [](int64_t) { return 0.0; });
  EXPECT_EQ(gDetectedPitch.load(), 441);
}

// What each output kind sends for 441 Hz (v = trunc((441 - 55) / 6985 × 127) = 7), and what
// a pitch at or outside the range ends, clamps or keeps.
TEST_F(PitchTracker, EveryOutputKindSendsItsBytes) {
  struct Case {
    int32_t output, lo, hi;
    PostedMessage message;  // status 0: nothing
    bool note;
  };
  const Case cases[] = {
      {8, 55, 7040, {0xB1, 7, 7}, false},
      {1, 55, 7040, {0xB1, 0, 7}, false},
      {128, 55, 7040, {0xB1, 127, 7}, false},
      {130, 55, 7040, {0xD1, 7, 7}, false},
      {131, 55, 7040, {0xE1, 64, 7}, false},
      {132, 55, 7040, {0xC1, 7, 7}, false},
      {133, 55, 7040, {0, 0, 0}, false},
      {131, 441, 7040, {0, 0, 0}, false},   // the lowest end is excluded
      {131, 55, 441, {0, 0, 0}, false},     // so is the highest
      {131, 441, 441, {0, 0, 0}, false},    // an empty range sends nothing
      {131, 7040, 55, {0, 0, 0}, false},    // nor does an inverted one
      {131, 0, 882, {0xE1, 64, 63}, false}, // (441 / 882) × 127
      {129, 440, 442, {0x91, 69, 114}, true},
  };
  Start(512);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.output);
    SCOPED_TRACE(c.lo);
    SCOPED_TRACE(c.hi);
    gPitchTrackerStates[1] = PitchTrackerState{};
    gPitchTrackerStates[1].previousRaw = 441;
    gNotes.clear();
    gChannelMessages.clear();
    gPitchTrackers[1] = {1, 2, c.output, c.lo, c.hi};
    Feed([](int64_t) { return 0.0; },
         [](int64_t f) { return 0.5 * std::sin(2 * M_PI * 441.0 * (f % 512) / 44100.0); });
    EXPECT_EQ(gPitchTrackerStates[1].detectedPitch, 441);
    const std::vector<PostedMessage>& sent = c.note ? gNotes : gChannelMessages;
    if (c.message.status == 0) {
      EXPECT_TRUE(gNotes.empty());
      EXPECT_TRUE(gChannelMessages.empty());
    } else {
      ASSERT_EQ(sent.size(), 1u);
      EXPECT_EQ(sent[0], c.message);
    }
  }
}

// A pitch above about 13 kHz is held at note 127; a new note first ends the old one.
TEST_F(PitchTracker, NotesAreClampedAndReplaced) {
  Start(512);
  gPitchTrackers[0] = {1, 1, 129, 55, 20000};
  FeedSine(441.0, 0.5, 2);
  ASSERT_EQ(gNotes.size(), 1u);
  EXPECT_EQ(gNotes[0].data1, 69);
  FeedSine(14700.0, 0.9, 2);  // lag 3: 14,700 Hz, note 33 + 96 = 129
  EXPECT_EQ(gDetectedPitch.load(), 14700);
  // The first buffer's estimate, (9 × 441 + 14700) / 10 = 1866 Hz, is note 33 + 61 = 94; the
  // peak 25,533 is level 98, velocity 110 + 91 / 12 = 117.
  const std::vector<PostedMessage> want = {
      {0x90, 69, 114}, {0x90, 69, 0}, {0x90, 94, 117}, {0x90, 94, 0}, {0x90, 127, 117}};
  EXPECT_EQ(gNotes, want);
}

// Tracker 2 follows the right channel with its own state; tracker 1 is not touched by it.
TEST_F(PitchTracker, TheTwoTrackersFollowTheirOwnChannels) {
  Start(512);
  gPitchTrackers[0] = {1, 1, 129, 55, 7040};
  gPitchTrackers[1] = {1, 2, 129, 88, 7040};  // 88: the first estimate is not sent
  for (int b = 0; b < 2; ++b) {
    Feed([](int64_t f) { return 0.5 * std::sin(2 * M_PI * 441.0 * (f % 512) / 44100.0); },
         [](int64_t f) { return 0.5 * std::sin(2 * M_PI * 882.0 * (f % 512) / 44100.0); });
  }
  EXPECT_EQ(gPitchTrackerStates[0].detectedPitch, 441);
  EXPECT_EQ(gPitchTrackerStates[1].detectedPitch, 882);
  ASSERT_EQ(gNotes.size(), 2u);
  EXPECT_EQ(gNotes[0], (PostedMessage{0x90, 69, 114}));
  EXPECT_EQ(gNotes[1], (PostedMessage{0x91, 81, 114}));
}

}  // namespace
