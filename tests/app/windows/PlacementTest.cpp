// Saved placements are moved onto the screen, and saved windows come back in their order.
#include "app/windows/WindowCreation.h"
#include "app/windows/ZRanks.h"
#include "tests/app/AppFixture.h"

namespace {

TEST(Placement, FixedAndSizableClamps) {
  const Rect screen = MakeRect(0, 22, 1000, 800);  // left, top, right, bottom
  struct Case {
    bool sizable;
    WindowPlacement saved;
    WindowPlacement expected;
  };
  const Case cases[] = {
      // fixed 300 x 200: negative, off-screen right and bottom, above the top margin
      {false, {-50, -80, 200, 300, 0, 1}, {62, 0, 200, 300, 0, 1}},
      {false, {5000, 5000, 200, 300, 0, 1}, {600, 700, 200, 300, 0, 1}},
      {false, {100, 120, 200, 300, 0, 1}, {100, 120, 200, 300, 0, 1}},
      {false, {-32768, 32767, 200, 300, 0, 1}, {62, 700, 200, 300, 0, 1}},
      // sizable: wider than the screen comes back narrower and on the screen
      {true, {100, 200, 500, 1400, 0, 1}, {100, 0, 500, 1000, 0, 1}},
      // a left edge off the screen shrinks the width; a top above 20 shrinks the height
      {true, {30, -100, 800, 500, 0, 1}, {42, 0, 758, 560, 0, 1}},
      // undersized comes back at least 560 x 384
      {true, {100, 100, 10, 10, 0, 1}, {100, 100, 384, 560, 0, 1}},
      {true, {-32768, -32768, -32768, -32768, 0, 1}, {42, 0, 384, 560, 0, 1}},
      {true, {32767, 32767, 32767, 32767, 0, 1}, {42, 0, 758, 1000, 0, 1}},
  };
  for (const Case& c : cases) {
    WindowPlacement p = c.saved;
    if (c.sizable) ClampSizablePlacement(p, screen);
    else ClampFixedPlacement(p, 300, 200, screen);
    EXPECT_EQ(p.top, c.expected.top) << c.saved.top << "," << c.saved.left;
    EXPECT_EQ(p.left, c.expected.left) << c.saved.top << "," << c.saved.left;
    EXPECT_EQ(p.height, c.expected.height) << c.saved.top << "," << c.saved.left;
    EXPECT_EQ(p.width, c.expected.width) << c.saved.top << "," << c.saved.left;
  }
}

class ReopenTest : public AppTest {
 protected:
  void Reopen(std::initializer_list<std::pair<WindowNumber, std::pair<int, int>>> saved) {
    for (WindowSlot& slot : gWindows) {
      if (slot.open) HideWindow(slot.window);
      slot.open = 0;
      slot.zRank = kClosedRank;
    }
    for (WindowPlacement& p : gPreferences.windows) p = WindowPlacement{0, 0, 0, 0, 22, 0};
    for (const auto& [n, rankOpen] : saved) {
      gPreferences.windows[n].zRank = static_cast<uint8_t>(rankOpen.first);
      gPreferences.windows[n].open = static_cast<uint8_t>(rankOpen.second);
    }
    ReopenSavedWindows();
  }
};

TEST_F(ReopenTest, ConsistentAndDamagedBytes) {
  struct Case {
    std::initializer_list<std::pair<WindowNumber, std::pair<int, int>>> saved;
    std::vector<std::pair<WindowNumber, int>> ranks;  // window, expected rank
  };
  const Case cases[] = {
      {{{3, {0, 1}}, {5, {1, 1}}, {7, {2, 1}}}, {{3, 0}, {5, 1}, {7, 2}, {1, 22}}},
      // repeated ranks: by number; a rank without open byte is not shown; gaps close up
      {{{3, {4, 1}}, {5, {4, 1}}, {7, {0, 0}}, {9, {200, 1}}}, {{3, 0}, {5, 1}, {9, 2}, {7, 22}}},
      {{{2, {22, 1}}, {4, {22, 0}}}, {{2, 0}, {4, 22}}},
  };
  for (const Case& c : cases) {
    Reopen(c.saved);
    for (const auto& [n, rank] : c.ranks) {
      EXPECT_EQ(gWindows[n].zRank, rank) << "window " << n;
      EXPECT_EQ(gWindows[n].open, rank != 22 ? 1 : 0) << "window " << n;
    }
    EXPECT_TRUE(RanksConsistent());
  }
}

}  // namespace
