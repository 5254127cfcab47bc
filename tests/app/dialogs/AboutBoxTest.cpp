// The About box: its version line where it belongs on the dialog's port, and the clicks and
// keys that end it through the menu's own command.
#include <QImage>
#include <algorithm>

#include "app/dialogs/AboutBox.h"
#include "app/menus/MenuCommands.h"
#include "platform/ui/drawing/Ports.h"
#include "tests/app/AppFixture.h"

namespace {

using AboutBoxTest = AppTest;

// The dark pixels of a rectangle of an image: their left, right and lowest row; left > right
// when there are none.
struct Ink {
  int left = 10000, right = -1, bottom = -1;
};
Ink InkIn(const QImage& image, const Rect& r) {
  Ink ink;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x)
      if (qGray(image.pixel(x, y)) < 128) {
        ink.left = std::min(ink.left, x);
        ink.right = std::max(ink.right, x);
        ink.bottom = std::max(ink.bottom, y);
      }
  return ink;
}

TEST_F(AboutBoxTest, TheVersionLineSitsOnItsBaselineSixtyPixelsIn) {
  EXPECT_STREQ(kAboutVersionLine, "version 1.25 created Nov 16 2005");
  const DialogRef dialog = NewDialog(AboutBoxDefinition());
  ASSERT_NE(dialog, kNoDialog);
  SetDialogUserItem(dialog, 2, DrawAboutText);
  DrawDialog(dialog);
  const Rect item = GetDialogItemRect(dialog, 2);
  const QImage port = PortImage(GetDialogWindow(dialog));
  // Kept in the build tree for a look at the box.
  EXPECT_TRUE(SaveWindowImage(GetDialogWindow(dialog), QT_TESTCASE_BUILDDIR "/about-box.png"));
  DisposeDialog(dialog);
  const Ink ink = InkIn(port, item);
  // No letter of the line descends: the lowest ink is the row above the baseline.
  EXPECT_EQ(ink.bottom, item.bottom - 5 - 1);
  EXPECT_GE(ink.left, item.left + 60);
  EXPECT_LE(ink.left, item.left + 61);
  // Nine-pixel text of 32 characters: far narrower than twelve-pixel text would be.
  EXPECT_GT(ink.right - ink.left, 100);
  EXPECT_LT(ink.right - ink.left, 170);
}

TEST_F(AboutBoxTest, AClickInItsTextsOrAKeyEndsTheBox) {
  const Rect content = AboutBoxDefinition().content;
  struct Case {
    const char* name;
    EventRecord event;
  };
  auto click = [&](int16_t item) {
    const Rect r = AboutBoxDefinition().items[item - 1].rect;
    EventRecord e;
    e.what = kMouseDown;
    e.where = P(content.left + (r.left + r.right) / 2, content.top + (r.top + r.bottom) / 2);
    return e;
  };
  EventRecord returnKey;
  returnKey.what = kKeyDown;
  returnKey.message = 13;
  const Case cases[] = {{"item 3", click(3)}, {"item 5", click(5)}, {"Return", returnKey}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FlushEvents();
    PostEvent(c.event);
    DoMenuCommand(128, 1);  // returns only once the box has ended
    EventRecord left;
    EXPECT_FALSE(TakeInputEvent(left)) << "the event was the box's";
  }
}

}  // namespace
