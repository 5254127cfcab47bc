// The type-ins of the number and name fields: the keys each takes, its commit keys, the caret
// on a second click, a click outside, and the name field's refused characters and limit.
#include <cstring>

#include "app/fields/NameField.h"
#include "app/fields/NumberFields.h"
#include "data/setup/SetupChanged.h"
#include "platform/Clock.h"
#include "platform/ui/services/SystemServices.h"
#include "tests/app/fields/FieldFixture.h"

namespace {

uint32_t Quarter() { return GetDblTime() / 4; }

// A click on the field (a release at once), then `typing` once the type-in waits for keys.
void ClickAndType(Point at, std::function<void()> typing) {
  ScriptAt(1, [at] { QTest::mouseRelease(FieldTestHandle(), Qt::LeftButton, {}, Q(at)); });
  ScriptAt(3 * Quarter(), std::move(typing));
}

TEST_F(FieldTest, EachNumberTypeInTakesItsKeysAndCommitsOnItsKeys) {
  struct Case {
    const char* name;
    const char* typed;
    bool tab;  // commit with Tab (then Return, for the fields Tab does not commit)
    int32_t min, max;
    double expected;
  };
  const Case cases[] = {
      {"int", "12ab", true, -100, 100, 12},   {"int", "-", true, 5, 100, 5},
      {"int", "-7", false, -100, 100, -7},    {"int", "99999999999", false, 0, 500, 500},
      {"float", "-1.5", true, -10, 10, 1.5},  // no minus; Tab does not commit
      {"float", "2.25", false, 0, 10, 2.25},  {"milli", "0.25", true, -1000, 1000, 250},
      {"milli", "-1.2345", false, -5000, 5000, -1234},
      {"seconds", "1.5", true, 0, 100000, 1500},
      {"dialogInt", "42", false, 0, 60, 42},
  };
  const DialogItemDefinition items[] = {{DialogItemKind::kUserItem, {10, 10, 30, 80}, ""}};
  for (const Case& c : cases) {
    pane().value = 3;
    PressAt(Upper());
    ClickAndType(Upper(), [c] {
      Type(c.typed);
      Key(c.tab ? Qt::Key_Tab : Qt::Key_Return);
      if (c.tab) Key(Qt::Key_Return);
    });
    StartScript();
    const std::string name = c.name;
    double result = 0;
    if (name == "int") {
      EditIntPane(kWindow, 0, c.min, c.max, 1);
      result = pane().value;
    } else if (name == "float") {
      float v = 3;
      EditFloatPane(kWindow, 0, static_cast<float>(c.min), static_cast<float>(c.max), 1, &v);
      result = v;
    } else if (name == "milli") {
      int32_t v = 3;
      EditMilliPane(kWindow, 0, c.min, c.max, 1, &v);
      result = v;
    } else {
      DialogDefinition d{"Test", {300, 300, 360, 420}, items, 1, 0, 0};
      const DialogRef dialog = NewDialog(d);
      int32_t v = 3;
      // The press point is in the pane's window; the field's own rectangle is the dialog's.
      if (name == "seconds") {
        EditDialogSeconds(dialog, items[0].rect, c.min, c.max, &v);
      } else {
        EditDialogInt(dialog, items[0].rect, c.min, c.max, &v);
      }
      DisposeDialog(dialog);
      result = v;
    }
    EXPECT_EQ(result, c.expected) << c.name << " " << c.typed;
    EXPECT_EQ(UnrunScriptSteps(), 0);
    FlushEvents();
  }
}

TEST_F(FieldTest, ASecondClickPutsTheCaretAtTheFirstClicksPointElseAllIsSelected) {
  for (bool second : {false, true}) {
    pane().value = 123;
    // The left end of the field: the caret goes before the centred text.
    const Point left = P(152, 144);
    PressAt(left);
    ScriptAt(1, [left] { ReleaseAt(left); });
    if (second) {
      ScriptAt(2, [left] { QTest::mousePress(FieldTestHandle(), Qt::LeftButton, {}, Q(left)); });
      ScriptAt(3, [left] { ReleaseAt(left); });
    }
    ScriptAt(3 * Quarter(), [] {
      Type("9");
      Key(Qt::Key_Return);
    });
    StartScript();
    EditIntPane(kWindow, 0, 0, 100000, 1);
    EXPECT_EQ(pane().value, second ? 9123 : 9);
    FlushEvents();
  }
}

TEST_F(FieldTest, AClickOutsideCommitsAndThenActsOnWhatWasClicked) {
  pane().value = 3;
  PressAt(Upper());
  ClickAndType(Upper(), [] {
    Type("55");
    QTest::mousePress(FieldTestHandle(), Qt::LeftButton, {}, Q(Outside()));
  });
  StartScript();
  EditIntPane(kWindow, 0, 0, 100, 1);
  EXPECT_EQ(pane().value, 55);
  EXPECT_EQ(gSetupChanged, 1);
  EventRecord next;
  do {
    ASSERT_TRUE(TakeInputEvent(next));
  } while (next.what != kMouseDown);
  EXPECT_EQ(next.where.h, Outside().h);
  EXPECT_EQ(next.where.v, Outside().v);
}

TEST_F(FieldTest, NameFieldsRefuseTheirCharactersAndKeepToTheLimit) {
  struct Case {
    const char* start;
    int16_t limit;
    std::function<void()> typing;
    const char* expected;
  };
  const Case cases[] = {
      // All selected: the first letter replaces it, the limit stops the fourth.
      {"abc", 3, [] { Type("wxyz"); }, "wxy"},
      // Caret at the end (right arrow): full, a further letter is refused.
      {"abc", 3, [] { Key(Qt::Key_Right); Type("d"); }, "abc"},
      {"ab", 15, [] { Key(Qt::Key_Right); Type("(/;^!<-c"); }, "abc"},
      {"ab", 15, [] { Key(Qt::Key_Right); Key(Qt::Key_Escape); Key(Qt::Key_Backspace); }, "a"},
      // A paste drops refused characters and those with no Mac Roman form; the limit cuts it.
      {"", 15, [] {
         SetClipboardText("ab(c/d\xE2\x9C\x93" "efghijklmnopqrst");
         Key(Qt::Key_V, Qt::ControlModifier);
       }, "abcdefghijklmno"},
      {"name", -4, [] { Type("x"); }, ""},
  };
  for (const Case& c : cases) {
    char buffer[32];
    std::memset(buffer, 'Z', sizeof buffer);
    std::memcpy(buffer, c.start, std::strlen(c.start) + 1);
    char original[32];
    std::memcpy(original, buffer, sizeof buffer);
    gNameFieldBuffer = buffer;
    gNameFieldLimit = c.limit;
    gSetupChanged = 0;
    PressAt(Upper());
    ClickAndType(Upper(), [&c] {
      c.typing();
      Key(Qt::Key_Return);
    });
    StartScript();
    EditNamePane(kWindow, 0);
    EXPECT_STREQ(buffer, c.expected) << c.start << " limit " << c.limit;
    // The commit wrote the name and its NUL only.
    for (size_t i = std::strlen(c.expected) + 1; i < sizeof buffer; ++i)
      EXPECT_EQ(buffer[i], original[i]) << i;
    EXPECT_EQ(gSetupChanged, 1);
    FlushEvents();
  }
  gNameFieldBuffer = nullptr;
}

}  // namespace
