// The Zone editor's handler tests' fixture: a pane pressed with real Qt input and its handler
// run, with typed text, a bare click or a pop-up item scripted for what the handler opens.
#pragma once

#include <QMenu>
#include <QTest>
#include <string>

#include "platform/Clock.h"
#include "platform/ui/controls/Menus.h"
#include "tests/app/fields/FieldFixture.h"
#include "tests/ui/editors/ZoneEditorFixture.h"

class ZoneHandlerTest : public ZoneEditorTest {
 protected:
  static bool Press(int16_t pane, int16_t modifiers) {
    const Point at = PaneCentre(pane);
    QTest::mousePress(DesktopHandle(), Qt::LeftButton, {}, Q(at));
    EventRecord down;
    do {
      if (!TakeInputEvent(down)) return false;
    } while (down.what != kMouseDown);
    gClickPoint = down.where;
    gClickedPane = pane;
    gClickModifiers = modifiers;
    return true;
  }
  // A click on the pane, `typed` and Return, through the pane's handler.
  void TypeInto(int16_t pane, const char* typed, int16_t modifiers = 0) {
    const Point at = PaneCentre(pane);
    ASSERT_TRUE(Press(pane, modifiers));
    const std::string text = typed;
    ScriptAt(1, [at] { QTest::mouseRelease(FieldTestHandle(), Qt::LeftButton, {}, Q(at)); });
    ScriptAt(3 * GetDblTime() / 4, [text] {
      for (char c : text) QTest::keyClick(FieldTestHandle(), c);
      QTest::keyClick(FieldTestHandle(), Qt::Key_Return);
    });
    StartScript();
    gWindows[kZoneEditorWindow].handlers[pane](pane);
    gClickModifiers = 0;
    EXPECT_EQ(UnrunScriptSteps(), 0);
    FlushEvents();
  }
  // A click with the modifiers that opens no field (the Option path).
  void ClickWith(int16_t pane, int16_t modifiers) {
    ASSERT_TRUE(Press(pane, modifiers));
    QTest::mouseRelease(DesktopHandle(), Qt::LeftButton, {}, Q(PaneCentre(pane)));
    gWindows[kZoneEditorWindow].handlers[pane](pane);
    gClickModifiers = 0;
    FlushEvents();
  }
  // Pops the pane's menu up and chooses `item` (0: Escape), answering an alert with Return.
  void Choose(int16_t pane, int item, bool answerAlert = false, int16_t modifiers = 0) {
    ASSERT_TRUE(Press(pane, modifiers));
    WhenPopUpOpens([item, answerAlert](QMenu* menu) {
      if (item == 0) {
        QTest::keyClick(menu, Qt::Key_Escape);
        return;
      }
      QTest::mouseMove(menu->windowHandle(), MenuItemCentre(menu, item));
      QTest::mouseRelease(menu->windowHandle(), Qt::LeftButton, {}, MenuItemCentre(menu, item));
      if (answerAlert) PostEvent(EventRecord{kKeyDown, 13, 0, {}, 0});
    });
    gWindows[kZoneEditorWindow].handlers[pane](pane);
    gClickModifiers = 0;
  }
};
