// The follower pop-up of an element row, pressed and chosen from with Qt input offscreen: New
// Element, a follower, Delete Element (disabled on the first row), and the "Element" items.
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <functional>

#include "data/hooks/DataUiHooks.h"
#include "engine/voices/VoicePool.h"
#include "tests/ui/editors/PatternEditorFixture.h"
#include "ui/editors/PatternEditorPanes.h"
#include "ui/editors/PatternUndo.h"

namespace {

class PatternElementMenuTest : public PatternEditorTest {
 protected:
  // Presses the Follower pane of `row`, and once the pop-up is open notes whether "Delete
  // Element" is enabled and releases over `item`.
  bool ChooseFromRow(int row, int item, bool answerAlert = false) {
    const int16_t pane = RowPane(row, kFollowerField);
    const Rect r = GetRegionBounds(PaneOf(kEditor, pane)->area);
    if (!PressPane(pane, r.left + 10, r.top + 6)) return false;
    bool deleteEnabled = false;
    QTimer::singleShot(0, [&deleteEnabled, item, answerAlert] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (menu == nullptr) return;
      deleteEnabled = menu->actions()[1]->isEnabled();
      const QPoint at = menu->actionGeometry(menu->actions()[item - 1]).center();
      QTest::mouseMove(menu->windowHandle(), at);
      QTest::mouseRelease(menu->windowHandle(), Qt::LeftButton, {}, at);
      if (answerAlert) PostEvent(EventRecord{kKeyDown, 13, 0, {}, 0});  // Return for an alert
    });
    gWindows[kEditor].handlers[pane](pane);
    return deleteEnabled;
  }
};

TEST_F(PatternElementMenuTest, NewFollowerAndDeleteWorkOnTheCurrentPattern) {
  PatternRecord& p = *gPatterns[0];
  EXPECT_FALSE(ChooseFromRow(0, 1));  // New Element; the first row cannot be deleted
  EXPECT_EQ(p.elementCount, 2);
  EXPECT_EQ(CountMenuItems(kElementMenuId), 3 + 2);
  EXPECT_EQ(GetMenuItemText(kElementMenuId, 5), "Element 2");
  EXPECT_EQ(PaneOf(kEditor, RowPane(1, kFollowerField))->value, 1);

  EXPECT_TRUE(ChooseFromRow(1, 1));  // New Element from the second row
  EXPECT_TRUE(ChooseFromRow(1, 6));  // "Element 3": the second follows the third
  EXPECT_EQ(Followers(p), (std::vector<int>{2, 3, 1}));
  EXPECT_EQ(PaneOf(kEditor, RowPane(1, kFollowerField))->value, 3);

  EXPECT_TRUE(ChooseFromRow(2, 2));  // Delete Element 3: the second takes its follower
  ExpectConsistent(p);
  EXPECT_EQ(Followers(p), (std::vector<int>{2, 1}));
  EXPECT_EQ(CountMenuItems(kElementMenuId), 3 + 2);
  EXPECT_EQ(PaneOf(kEditor, RowPane(2, kFollowerField))->value, 0);

  UndoRedoPattern();  // the delete undone
  EXPECT_EQ(Followers(p), (std::vector<int>{2, 3, 1}));
  EXPECT_EQ(CountMenuItems(kElementMenuId), 3 + 3);
  for (int i = 0; i < 8; ++i) ChooseFromRow(0, 1);
  EXPECT_EQ(p.elementCount, 10);  // an eleventh is refused
  ExpectConsistent(p);
  EXPECT_EQ(CountMenuItems(kElementMenuId), 3 + 10);
}

TEST_F(PatternElementMenuTest, AnElementFollowingItselfIsNotDeletedWhileAVoiceSounds) {
  Append({2, 2, 1}, "Loop");
  gCurrentPattern = 1;
  ClearElementMenu(0);
  FillElementMenu(1);
  PatternRecord& p = *gPatterns[1];
  gPlayingVoiceCount = 1;
  EXPECT_TRUE(ChooseFromRow(1, 2, true));
  gPlayingVoiceCount = 0;
  EventRecord left;
  EXPECT_FALSE(TakeInputEvent(left)) << "the alert took the Return";
  EXPECT_EQ(Offsets(p), (std::vector<int>{100, 200, 300}));
  EXPECT_EQ(CountMenuItems(kElementMenuId), 3 + 3);
  EXPECT_TRUE(ChooseFromRow(1, 2));  // no voice: deleted, the first element takes its successor
  EXPECT_EQ(Offsets(p), (std::vector<int>{100, 300}));
  EXPECT_EQ(Followers(p), (std::vector<int>{2, 1}));
}

}  // namespace
