// vornx's start without preferences: the 22 windows exist, the first-run five are shown with
// the Zone Editor in front, and the desktop is saved as a PNG.
#include "app/windows/ZRanks.h"
#include "platform/ui/windows/Desktop.h"
#include "tests/app/AppFixture.h"

namespace {

TEST_F(AppTest, FirstRunShowsTheFiveWindowsInOrder) {
  EXPECT_EQ(gPreferencesLoaded, 0);
  for (const WindowSlot& slot : gWindows) EXPECT_NE(slot.window, kNoWindow) << slot.title;
  struct Case {
    WindowNumber n;
    int16_t rank;
  };
  for (const Case c : {Case{1, 0}, Case{2, 1}, Case{3, 2}, Case{8, 3}, Case{0, 4}, Case{13, 22}, Case{21, 22}}) {
    EXPECT_EQ(gWindows[c.n].zRank, c.rank) << c.n;
    EXPECT_EQ(IsWindowVisible(gWindows[c.n].window), c.rank != 22) << c.n;
  }
  EXPECT_TRUE(RanksConsistent());
  EXPECT_EQ(FrontNonFloatingWindow(), gWindows[kZoneEditorWindow].window);
  const Rect sampleEditor = WindowContentRect(gWindows[kSampleEditorWindow].window);
  EXPECT_EQ(sampleEditor.right - sampleEditor.left, 640);
  EXPECT_EQ(sampleEditor.bottom - sampleEditor.top, 480);
  EXPECT_STREQ(gPresets[0]->name, "Init Preset");
  EXPECT_TRUE(SaveDesktopImage((folder_.path + "/first-run.png").c_str()));
}

}  // namespace
