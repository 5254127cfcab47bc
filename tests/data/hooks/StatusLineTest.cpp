/*
 * Posts status codes with an error number and a name, takes the pending message, and compares the
 * text and level it left in globals. A post only becomes visible through TakeStatusMessage, which
 * fills gStatusText, gStatusLevel and gStatusLevelShown and returns false when nothing new waits.
 * The fixture fixes the played Preset's slot, because many texts begin with its number. The last
 * test lets three threads post while the main thread takes, so a message must arrive whole.
 */
#include "data/hooks/StatusLine.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "data/libraries/Libraries.h"

namespace {

// One post and its outcome. The error can choose the text: code 1 with -39 still reads as loaded,
// while -43 reads as failed.
struct StatusCase {
  int32_t code;
  int32_t error;
  const char* text;
  const char* shown;
  int32_t level;
};

// The played Preset is number 8 (slot 7).
const StatusCase kCases[] = {
    {1, 0, "Kick.aif", "8 - Loaded:  Kick.aif", 2},
    {1, -39, "Kick.aif", "8 - Loaded:  Kick.aif", 2},
    {1, -43, "Kick.aif", "8 - Failed to load Kick.aif", 2},
    {2, 0, "ignored", "8 - Loaded: sample collection!", 2},
    {3, 0, "Rec 007", "8 - Done loading session Rec 007", 2},
    {4, 0, "Rec 007", "Recording saved: Rec 007", 2},
    {4, -128, "Rec 007", "Recording not saved: Rec 007", 2},
    {5, 1, "Pads", "8 - Could not fill buffer with Pads", 2},
    {14, 0, "Loop", "8 - Playing:  Loop", 2},
    {15, -43, "Loop", "8 - Stopped playing  Loop", 2},
    {6, 0, "", "Key Map Active!", 1},
    {11, 0, "", "Ready...", 1},
    {17, 0, "", "8 - No change in Sample Buffer...", 2},
    {19, 0, "", "Audio device has stopped....", 1},
    {20, 0, "", "Audio device overload!", 4},
    {22, 0, "", "Audio device error....", 1},
    {24, 0, "", "No audio device - running silent", 1},
    {23, 0, "", "Audio memory not locked in RAM...", 1},
};

struct StatusLineTest : ::testing::Test {
  void SetUp() override {
    saved = gEditedPresetNumber;
    gEditedPresetNumber = 7;
    // Drains a message left over from an earlier test, which would otherwise answer this test's
    // first take.
    TakeStatusMessage();
  }
  void TearDown() override { gEditedPresetNumber = saved; }
  int32_t saved = 0;
};

}  // namespace

TEST_F(StatusLineTest, EveryCodeShowsItsText) {
  for (const StatusCase& c : kCases) {
    SCOPED_TRACE(c.code);
    PostStatusMessage(c.code, c.error, c.text);
    ASSERT_TRUE(TakeStatusMessage());
    EXPECT_STREQ(gStatusText, c.shown);
    EXPECT_EQ(gStatusLevel, c.level);
    EXPECT_EQ(gStatusLevelShown, c.level);
  }
  EXPECT_FALSE(TakeStatusMessage());  // nothing new
}

TEST_F(StatusLineTest, CodesWithoutATextChangeNothing) {
  PostStatusMessage(6, 0, "");
  ASSERT_TRUE(TakeStatusMessage());
  // Changed by hand so that a stray write by one of the ignored codes would show;
  // gStatusLevelShown keeps the 1 from the take.
  gStatusLevel = 0;
  for (int32_t code : {0, 21, 25, -1, 1000}) PostStatusMessage(code, 0, "x");
  EXPECT_FALSE(TakeStatusMessage());
  EXPECT_STREQ(gStatusText, "Key Map Active!");
  EXPECT_EQ(gStatusLevel, 0);
  EXPECT_EQ(gStatusLevelShown, 1);
}

TEST_F(StatusLineTest, TheTextIsCutAtSixtyThreeCharacters) {
  const std::string name(80, 'n');
  PostStatusMessage(1, 0, name);
  ASSERT_TRUE(TakeStatusMessage());
  // The limit applies to the name, not to the whole line: 80 letters become 63, and with the 13
  // characters of the heading the line has 76.
  EXPECT_EQ(std::string(gStatusText), "8 - Loaded:  " + std::string(63, 'n'));
}

TEST_F(StatusLineTest, ALaterPostReplacesOneNotYetTaken) {
  // There is room for one pending message, so the first text is lost and the second take finds
  // nothing.
  PostStatusMessage(1, 0, "First");
  PostStatusMessage(19, 0, "");
  ASSERT_TRUE(TakeStatusMessage());
  EXPECT_STREQ(gStatusText, "Audio device has stopped....");
  EXPECT_FALSE(TakeStatusMessage());
}

TEST_F(StatusLineTest, ConcurrentPostersNeverTear) {
  // Each poster's message is one letter repeated; a torn copy would mix letters or heads.
  std::vector<std::string> expected;
  for (char letter : {'a', 'b', 'c'}) expected.push_back("8 - Loaded:  " + std::string(60, letter));
  std::atomic<int> running{3};
  // The posters go on until the reader took one, so a busy machine that schedules the reader
  // late still sees posts and takes race.
  std::atomic<int> taken{0};
  std::vector<std::thread> posters;
  for (int p = 0; p < 3; ++p) {
    posters.emplace_back([&, p] {
      const std::string text(60, static_cast<char>('a' + p));
      for (int i = 0; i < 20000 || taken.load() == 0; ++i) PostStatusMessage(1, 0, text);
      running.fetch_sub(1);
    });
  }
  while (running.load() > 0) {
    if (TakeStatusMessage()) {
      taken.fetch_add(1);
      const std::string shown(gStatusText);
      ASSERT_TRUE(shown == expected[0] || shown == expected[1] || shown == expected[2]) << shown;
    }
  }
  for (auto& t : posters) t.join();
  // Picks up a post made after the reader's last take; the result is not checked because there may
  // be none.
  TakeStatusMessage();
  const std::string last(gStatusText);
  EXPECT_TRUE(last == expected[0] || last == expected[1] || last == expected[2]);
  EXPECT_GT(taken.load(), 0);
}
