// The Pattern editor's fields typed into through the value fields' own loop, with real Qt input
// scripted from the periodic task: what an element and a map store and what they show again.
#include <QTest>

#include "app/fields/ValueFieldPress.h"
#include "data/samples/SampleBufferSize.h"
#include "platform/Clock.h"
#include "tests/app/fields/FieldFixture.h"
#include "tests/ui/editors/PatternEditorFixture.h"
#include "data/hooks/DataUiHooks.h"
#include "ui/editors/PatternEditorDraw.h"
#include "ui/editors/PatternEditorPanes.h"
#include "ui/editors/PatternUndo.h"

namespace {

class PatternTypeInTest : public PatternEditorTest {
 protected:
  // A press held in the upper half of the pane just past a quarter of the double-click time:
  // one step up, with Shift when `shift`.
  void StepOnce(int16_t pane, bool shift) {
    const Rect r = GetRegionBounds(PaneOf(kEditor, pane)->area);
    const Point at = Global((r.left + r.right) / 2, r.top + 2);
    ASSERT_TRUE(PressPane(pane, (r.left + r.right) / 2, r.top + 2, shift ? kShiftKey : 0));
    ScriptAt(GetDblTime() / 4 + 1, [at] { QTest::mouseRelease(FieldTestHandle(), Qt::LeftButton, {}, Q(at)); });
    StartScript();
    gWindows[kEditor].handlers[pane](pane);
    gClickModifiers = 0;
    UnrunScriptSteps();
    FlushEvents();
  }
  // A click on the pane (pressed, then released at once), `typed` and Return, through its
  // handler, as the event loop hands a click on it over.
  void TypeInto(int16_t pane, const char* typed) {
    const Rect r = GetRegionBounds(PaneOf(kEditor, pane)->area);
    const Point at = Global((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    ASSERT_TRUE(PressPane(pane, (r.left + r.right) / 2, (r.top + r.bottom) / 2));
    const std::string text = typed;
    ScriptAt(1, [at] { QTest::mouseRelease(FieldTestHandle(), Qt::LeftButton, {}, Q(at)); });
    ScriptAt(3 * GetDblTime() / 4, [text] {
      for (char c : text) QTest::keyClick(FieldTestHandle(), c);
      QTest::keyClick(FieldTestHandle(), Qt::Key_Return);
    });
    StartScript();
    gWindows[kEditor].handlers[pane](pane);
    EXPECT_EQ(UnrunScriptSteps(), 0);
  }
};

TEST_F(PatternTypeInTest, TypedElementValuesAreStoredInBothFieldsAndShownAsTyped) {
  struct Case {
    RowField field;
    const char* typed;
    bool inSamples;
    int32_t shown;
  };
  const Case cases[] = {
      {kPitchField, "29", false, 29},        {kAmplitudeField, "33", false, 33},
      {kPanningField, "-100", false, -100},  {kRepeatsField, "12", false, 12},
      {kOffsetField, "-0.25", false, -250},  {kLengthField, "1.5", false, 1500},
      {kLengthField, "2205", true, 2205},
  };
  PatternElement& e = gPatterns[0]->firstElement;
  const int32_t frames = gSampleFrames;
  gSampleFrames = 441000;  // ten seconds of Sample Buffer bound offsets and lengths
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    gPreferences.showLengthInKSamples = c.inSamples ? 1 : 0;
    TypeInto(RowPane(0, c.field), c.typed);
    UpdatePatternEditorFields();
    EXPECT_EQ(PaneOf(kEditor, RowPane(0, c.field))->value, c.shown);
  }
  EXPECT_EQ(e.pitch, 1.29f);
  EXPECT_EQ(e.pitchSetting, 1.29f);
  EXPECT_EQ(e.amplitudeSetting, 0.33f);
  EXPECT_EQ(e.pan, 1.0f);
  EXPECT_EQ(e.repeats, 12);
  EXPECT_EQ(e.offsetSetting, -11025);
  EXPECT_EQ(e.length, 2205);
  EXPECT_EQ(e.lengthSetting, 2205);
  EXPECT_EQ(gPatternUndo.state, 0);
  gPreferences.showLengthInKSamples = 0;
  TypeInto(RowPane(0, kLengthField), "99");  // seconds beyond the Sample Buffer
  EXPECT_EQ(e.lengthSetting, 441000);
  gSampleFrames = frames;
}

TEST_F(PatternTypeInTest, ShiftStepsMillisecondsByAHundredAndFramesByOne) {
  const int32_t frames = gSampleFrames;
  gSampleFrames = 441000;
  PatternElement& e = gPatterns[0]->firstElement;
  struct Case {
    bool inSamples, shift;
    int32_t offset;
  };
  const Case cases[] = {{false, true, 4410}, {false, false, 4454}, {true, true, 4455}, {true, false, 4456}};
  for (const Case& c : cases) {
    gPreferences.showLengthInKSamples = c.inSamples ? 1 : 0;
    StepOnce(RowPane(0, kOffsetField), c.shift);
    EXPECT_EQ(e.offsetSetting, c.offset) << c.inSamples << c.shift;
    EXPECT_EQ(e.offset, c.offset);
  }
  gSampleFrames = frames;
}

TEST_F(PatternTypeInTest, ALengthMapInSecondsKeepsToItsFramesRange) {
  PatternControllerMap& map = gPatterns[0]->controllerMaps[0];
  map.parameter = 2;
  map.targetElementNumber = 1;
  map.target = &gPatterns[0]->firstElement.length;
  map.rangeMin = 45;
  map.rangeMax = 999999;
  map.low = map.high = 45;
  TypeInto(MapPane(0, kMapLowField), "0.001");  // one millisecond would be 44 frames
  EXPECT_EQ(map.low, 45);
  TypeInto(MapPane(0, kMapHighField), "1.000");
  EXPECT_EQ(map.high, 44100);
  EXPECT_FLOAT_EQ(map.values[127], 45.0f + 127.0f * (44100.0f - 45.0f) / 128.0f);
  TypeInto(MapPane(0, kMapElementField), "7");  // clamped to the one element
  EXPECT_EQ(map.targetElementNumber, 1);
  EXPECT_EQ(map.target, &gPatterns[0]->firstElement.length);
}

}  // namespace

namespace {

TEST_F(PatternTypeInTest, TheNumberShowsAnotherPatternAndARenameCanBeUndone) {
  Append({2, 3, 1}, "Three");
  TypeInto(kPatternNumberPane, "2");
  EXPECT_EQ(gCurrentPattern, 1);
  EXPECT_EQ(CountMenuItems(kElementMenuId), 3 + 3);
  EXPECT_EQ(gPatternUndo.state, -1);  // showing another Pattern takes no snapshot
  TypeInto(kPatternNumberPane, "9");
  EXPECT_EQ(gCurrentPattern, 1);

  gCurrentPattern = 0;
  ClearElementMenu(1);
  FillElementMenu(0);
  TypeInto(kPatternNamePane, "groove");
  EXPECT_EQ(Name(*gPatterns[0]), "groove");
  EXPECT_EQ(GetMenuItemText(kPatternMenuId, 4), "groove");
  EXPECT_EQ(Row(0), "  groove");
  UndoRedoPattern();
  EXPECT_EQ(Name(*gPatterns[0]), "Simple Pattern");
  EXPECT_EQ(GetMenuItemText(kPatternMenuId, 4), "Simple Pattern");
}

}  // namespace
