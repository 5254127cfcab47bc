// DynL zones: the slot list chosen by velocity, files placed one after another, merging with
// its limits, and "Listen" mode driven tick by tick ahead of the one-shot.
#include "data/hooks/StatusLine.h"
#include "engine/EngineControl.h"
#include "engine/loading/ZoneLoads.h"
#include "engine/memory/AudioMemory.h"
#include "engine/players/OneShot.h"
#include "engine/voices/ZoneRequests.h"
#include "tests/engine/loading/LoadFixture.h"

namespace {

struct LoadZoneSampleListTest : LoadFixture {
  void SetUp() override {
    LoadFixture::SetUp();
    zone.play.type = 3;
    zone.play.start = 1000;
    zone.dynLevel = 100;
  }
  // A file of `frames` frames of one stereo value (mono: `left` only) in slot `slot`.
  void Slot(int32_t slot, int32_t frames, int32_t channels, int16_t left, int16_t right) {
    const std::string name = "slot" + std::to_string(slot) + "_" + std::to_string(made++);
    std::vector<int16_t> samples;
    for (int32_t k = 0; k < frames; ++k) {
      samples.push_back(left);
      if (channels == 2) samples.push_back(right);
    }
    WriteAiffSamples(name, samples, channels);
    zone.dynSlots[slot] = {Entry(name), 0, true};
  }
  void Press(uint8_t velocity) {
    gZoneRequest.zone = &zone;
    gZoneRequest.velocity = velocity;
    gZoneRequest.active.store(1);
  }
  // Frames [from, from + count) hold one stereo value.
  static void ExpectRun(int64_t from, int64_t count, int16_t left, int16_t right) {
    for (int64_t k = from; k < from + count; ++k) ASSERT_TRUE(FrameIs(k, left, right)) << k;
  }
  int made = 0;
};

TEST_F(LoadZoneSampleListTest, FilesFollowEachOtherFromTheSlotTheVelocityChooses) {
  Slot(0, 300, 2, 10, 11);
  Slot(1, 200, 1, 20, 20);
  Slot(3, 100, 2, 40, 41);
  Slot(4, 50, 2, 50, 51);
  zone.dynSlots[2] = {nullptr, 0, true};  // a file that cannot be opened: skipped, no room
  Press(127);
  LoadZoneSampleList();
  ExpectRun(1000, 300, 10, 11);
  ExpectRun(1300, 200, 20, 20);
  ExpectRun(1500, 100, 40, 41);
  ExpectRun(1600, 50, 50, 51);
  ExpectRun(1650, 10, kFill, kFill);
  EXPECT_EQ(gZoneRequest.active.load(), 0);
  EXPECT_TRUE(StatusSays("Failed to load", "sample collection"));  // the file that was skipped

  struct Case {
    const char* what;
    int32_t used, onlyOne;
    uint8_t velocity;
    int32_t first;
  };
  const Case cases[] = {
      {"4 slots at velocity 100 start at slot 3", 4, 0, 100, 3},
      {"onlyOne loads that slot alone", 4, 1, 100, 3},
      {"a slot count beyond 8 stays within the slots", 50, 1, 127, 7},
      {"a negative slot count starts at slot 0", -9, 1, 127, 0},
  };
  Slot(7, 80, 2, 80, 81);
  zone.dynSlots[5] = {nullptr, 0, false};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    zone.dynOffset = 1;
    zone.dynOnlyOne = c.onlyOne;
    zone.dynSlotsUsed = c.used;
    Press(c.velocity);
    LoadZoneSampleList();
    const int16_t v = static_cast<int16_t>((c.first + 1) * 10);
    const int32_t frames = c.first == 7 ? 80 : c.first == 3 ? 100 : 300;
    ExpectRun(1000, frames, v, static_cast<int16_t>(v + 1));
    // Slot 4 follows slot 3 unless only one file loads.
    const bool next = c.first == 3 && c.onlyOne == 0;
    ExpectRun(1000 + frames, 5, next ? 50 : kFill, next ? 51 : kFill);
  }
}

TEST_F(LoadZoneSampleListTest, MergingMixesLevelledFramesIntoBothChannels) {
  struct Case {
    const char* what;
    int32_t channels, level;
    int16_t fileLeft, fileRight, bufferLeft, bufferRight;
    int16_t left, right;
  };
  const Case cases[] = {
      {"stereo at 100%", 2, 100, 1000, 3000, 30000, -30000, 32000, -28000},
      {"stereo at 200% is limited", 2, 200, 1000, 3000, 30000, -30000, 32767, -26000},
      {"downward limit", 2, 100, -2000, -2000, -32000, 100, -32767, -1900},
      {"mono at 150%", 1, 150, 1001, 0, 0, 7, 1501, 1508},
      {"truncated toward zero", 2, 50, 3, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    Slot(0, 2500, c.channels, c.fileLeft, c.fileRight);  // two whole blocks and a part
    zone.dynMerge = 1;
    zone.dynLevel = c.level;
    for (int64_t k = 1000; k < 3500; ++k) {
      gSampleBuffer[2 * k] = c.bufferLeft;
      gSampleBuffer[2 * k + 1] = c.bufferRight;
    }
    Press(64);
    LoadZoneSampleList();
    ExpectRun(1000, 2500, c.left, c.right);
    ExpectRun(3500, 3, kFill, kFill);
  }
  // A merge at the end of the buffer stops there.
  Reset();
  Slot(0, 3000, 2, 5, 5);
  zone.dynLevel = 100;
  zone.play.start = gSampleFrames - 1500;
  Press(64);
  LoadZoneSampleList();
  ExpectRun(gSampleFrames - 1500, 1500, kFill + 5, kFill + 5);
  EXPECT_EQ(gSampleBuffer[2 * int64_t{gSampleFrames}], pastEnd[0]);
}

struct ListenTest : LoadZoneSampleListTest {
  void SetUp() override {
    LoadZoneSampleListTest::SetUp();
    zone.dynMode = 1;
    zone.dynListen = 1;
    WriteAiff("listen", 20000, 2);
    zone.dynSlots[0] = {Entry("listen"), 0, true};
  }
  // One tick; returns the frames it loaded.
  static int32_t Tick() {
    const int32_t before = gOneShot.loadedBytes.load();
    LoadZoneSampleList();
    return (gOneShot.loadedBytes.load() - before) / 4;
  }
  // The file's frames [0, frames) are at the region's start, the fill after them.
  static void ExpectLoaded(int32_t frames) {
    for (int64_t i = 0; i < frames; ++i) ASSERT_TRUE(FrameIs(1000 + i, Sound(i, 0), Sound(i, 1))) << i;
    ASSERT_TRUE(FrameIs(1000 + frames, kFill, kFill));
  }
};

TEST_F(ListenTest, EachTickReadsOneChunkOnceTheOneShotConsumedOne) {
  Press(127);
  EXPECT_EQ(Tick(), 8192);
  EXPECT_EQ(gOneShot.playing.load(), 1);
  EXPECT_EQ(Tick(), 0);  // nothing consumed yet: wait, showing the play position
  EXPECT_EQ(gStatusLevel, 3);
  std::vector<float> out;
  Render(8, out);  // one buffer of the one-shot
  EXPECT_EQ(Tick(), 2048);
  EXPECT_EQ(Tick(), 0);
  Render(8, out);
  EXPECT_EQ(Tick(), 2048);
  gZoneRequest.active.store(0);  // released mid-file: the file ends with the chunk read
  EXPECT_EQ(Tick(), 0);
  EXPECT_TRUE(ZoneSampleListPending());
  EXPECT_EQ(Tick(), 0);
  EXPECT_FALSE(ZoneSampleListPending());
  EXPECT_TRUE(StatusSays("Loaded:", "sample collection"));
  ExpectLoaded(8192 + 2 * 2048);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Tick(), 0);  // nothing pending: nothing done
}

TEST_F(ListenTest, WithoutAPlayingOneShotEachTickReadsAChunkAtOnce) {
  struct Case {
    const char* what;
    bool stopEngine;
  };
  for (const Case& c : {Case{"the one-shot ran out of data", false}, Case{"the engine stopped", true}}) {
    SCOPED_TRACE(c.what);
    Reset();
    gOneShot.loadedBytes.store(0);
    Press(127);
    EXPECT_EQ(Tick(), 8192);
    std::vector<float> out;
    if (c.stopEngine) {
      StopAudio();
    } else {
      Render(40, out);  // the one-shot plays the 8,192 frames loaded, then stops
      EXPECT_EQ(gOneShot.playing.load(), 0);
    }
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Tick(), 2048) << i;
    EXPECT_EQ(Tick(), 20000 - 8192 - 5 * 2048);  // what is left after the last whole chunk
    EXPECT_EQ(Tick(), 0);                        // no slot after it: the list ends
    EXPECT_FALSE(ZoneSampleListPending());
    EXPECT_EQ(gZoneRequest.active.load(), 0);
    ExpectLoaded(20000);
    if (c.stopEngine) StartAudio();
  }
}

TEST_F(ListenTest, AKeyReleasedBeforeTheTickLoadsNothing) {
  Press(127);
  gZoneRequest.active.store(0);
  EXPECT_EQ(Tick(), 0);
  EXPECT_FALSE(ZoneSampleListPending());
  ExpectLoaded(0);
}

}  // namespace
