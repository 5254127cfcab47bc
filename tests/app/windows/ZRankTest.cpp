// Z-ranks through showing, clicking, closing and hiding: fixed sequences and a seeded random
// walk, each step checked against the invariant and against the desktop's own window order.
#include <random>
#include <vector>

#include "app/windows/WindowActions.h"
#include "app/windows/ZRanks.h"
#include "platform/ui/windows/Windows.h"
#include "tests/app/AppFixture.h"

namespace {

// The random walk casts numbers to Step, so the order matters: 0 to 2 act on one window and 3 is
// kHideAll.
enum class Step { kShow, kClick, kClose, kHideAll };
struct Action {
  Step step;
  WindowNumber window;
};

void Apply(const Action& a) {
  switch (a.step) {
    case Step::kShow: ShowWindowInFront(a.window); break;
    case Step::kClick:
      gClickPoint = P(WindowContentRect(gWindows[a.window].window).left + 1,
                      WindowContentRect(gWindows[a.window].window).top + 1);
      ClickInWindowContent(a.window, 0);
      break;
    case Step::kClose:
      // CloseFrontWindow takes no window, so the target is brought forward first. The open check
      // keeps a closed window from being shown just to be closed.
      if (gWindows[a.window].open) {
        ShowWindowInFront(a.window);
        CloseFrontWindow();
      }
      break;
    case Step::kHideAll: HideAllWindows(); break;
  }
}

// The open windows front to back by rank must be the desktop's order of registry windows.
void ExpectDesktopOrderMatches() {
  WindowRef order[64];
  const int n = WindowOrder(order, 64);
  int16_t expected = 0;
  for (int i = 0; i < n; ++i) {
    const WindowNumber w = WindowNumberOf(order[i]);
    // Skipped without advancing expected, so other desktop windows leave no gap in the ranks.
    if (!IsRegistryWindow(w)) continue;
    EXPECT_EQ(gWindows[w].zRank, expected++) << "window " << w;
  }
}

std::vector<int16_t> Ranks(std::initializer_list<WindowNumber> windows) {
  std::vector<int16_t> out;
  for (WindowNumber w : windows) out.push_back(gWindows[w].zRank);
  return out;
}

class ZRankTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    Reset();
  }
  static void Reset() {
    // Hiding alone keeps the ranks: in the last sequence below, window 1 still has rank 1 after
    // kHideAll, not 22. The loop therefore clears them.
    HideAllWindows();
    for (WindowSlot& slot : gWindows) slot.zRank = kClosedRank;
  }
};

TEST_F(ZRankTest, SequencesGiveTheExpectedRanks) {
  struct Case {
    std::vector<Action> actions;
    std::initializer_list<WindowNumber> windows;
    std::vector<int16_t> ranks;
  };
  // In the kClose case the six shows leave ranks 5, 4, 3, 2, 1, 0. Bringing window 2 forward gives
  // 5, 4, 0, 3, 2, 1; closing it sets 22 and moves the others down one, hence 4, 3, 22, 2, 1, 0.
  const Case cases[] = {
      {{{Step::kShow, 0}, {Step::kShow, 1}, {Step::kShow, 2}}, {0, 1, 2}, {2, 1, 0}},
      {{{Step::kShow, 0}, {Step::kShow, 1}, {Step::kShow, 2}, {Step::kClick, 0}}, {0, 1, 2}, {0, 2, 1}},
      {{{Step::kShow, 0}, {Step::kShow, 1}, {Step::kShow, 2}, {Step::kShow, 3}, {Step::kShow, 4}, {Step::kShow, 5},
        {Step::kClose, 2}},
       {0, 1, 2, 3, 4, 5},
       {4, 3, 22, 2, 1, 0}},
      {{{Step::kShow, 0}, {Step::kShow, 1}, {Step::kClick, 1}}, {0, 1}, {1, 0}},
      {{{Step::kShow, 0}, {Step::kShow, 1}, {Step::kHideAll, 0}, {Step::kShow, 0}}, {0, 1}, {0, 1}},
  };
  for (const Case& c : cases) {
    Reset();
    for (const Action& a : c.actions) Apply(a);
    EXPECT_EQ(Ranks(c.windows), c.ranks);
    EXPECT_TRUE(RanksConsistent());
  }
}

TEST_F(ZRankTest, RandomWalkKeepsTheInvariant) {
  std::mt19937 random(17);
  bool hidden = false;
  for (int i = 0; i < 300; ++i) {
    // One draw in ten hides everything; otherwise a second draw picks among the other three steps.
    // The braces fix the order of the draws, step before window, so the seed repeats the same
    // walk.
    const Action a{static_cast<Step>(random() % 10 == 0 ? 3 : random() % 3),
                   static_cast<WindowNumber>(random() % kWindowCount)};
    Apply(a);
    // Stays set from the first kHideAll on, since hidden windows keep ranks that the desktop order
    // need not match.
    hidden = hidden || a.step == Step::kHideAll;
    ASSERT_TRUE(RanksConsistent()) << "step " << i;
    if (!hidden) ExpectDesktopOrderMatches();
  }
}

}  // namespace
