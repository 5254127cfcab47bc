// The pitch range dialog: the range a divisor stands for, OK and Cancel on the divisor, the
// Setup's changed flag and the gathered preference, every range through the dialog, the
// drag's limits and the number's drawing.
#include <QImage>
#include <algorithm>
#include <cmath>
#include <limits>

#include "app/fields/PitchRangeDialog.h"
#include "app/menus/MenuBar.h"
#include "app/menus/MenuCommands.h"
#include "data/setup/PreferenceSettings.h"
#include "data/setup/Preferences.h"
#include "data/setup/SetupChanged.h"
#include "platform/Clock.h"
#include "tests/app/fields/FieldFixture.h"

namespace {

// The dialog tests set the divisor, queue input against the tick clock, start the script and then
// run the dialog, which blocks until a queued key or click closes it. Range and divisor are tied
// by range = 768 / divisor, so a test sets the divisor and reads the outcome from the globals the
// dialog leaves behind. A script therefore needs a closing step, or nothing would end the dialog's
// loop.
uint32_t Quarter() { return GetDblTime() / 4; }

// Global points of the dialog's items (its content at 160, 120).
Point NumberUpper() { return P(380, 138); }
Point OkButton() { return P(350, 214); }
Point CancelButton() { return P(265, 214); }

using PitchRangeDialogTest = FieldTest;

TEST(PitchRange, TheRangeShownIsTheDivisorsRoundedAndHeldToItsLimits) {
  struct Case {
    float divisor;
    int32_t expected;
  };
  // The quotient is rounded, then held to 1..60: 768 / 64 gives 12, a divisor of 1 gives 768 and
  // so 60, and 10000 gives about 0.08 and so 1. Zero, negative and non-finite divisors give 2
  // instead; infinity does too, although its quotient of 0 would otherwise be raised to 1.
  const Case cases[] = {
      {768.0f / 7.0f, 7},  {384.0f, 2},   {64.0f, 12},  {768.0f / 60.0f, 60}, {1.0f, 60},
      {10000.0f, 1},       {0.0f, 2},     {-5.0f, 2},   {std::numeric_limits<float>::infinity(), 2},
      {std::numeric_limits<float>::quiet_NaN(), 2},
  };
  for (const Case& c : cases) EXPECT_EQ(PitchRangeOfDivisor(c.divisor), c.expected) << c.divisor;
  // Rounding has to recover the range even where 768 / r has no exact float, as with 7.
  for (int32_t r = 1; r <= 60; ++r)
    EXPECT_EQ(PitchRangeOfDivisor(768.0f / static_cast<float>(r)), r);
}

TEST_F(PitchRangeDialogTest, OkTakesTheNewRangeAndCancelLeavesEverythingAsItWas) {
  struct Case {
    std::function<void()> close;
    bool ok;
    bool mouse;  // a button pressed, released on it in the next step
  };
  const Case cases[] = {
      {[] { QTest::mousePress(FieldTestHandle(), Qt::LeftButton, {}, Q(OkButton())); }, true, true},
      {[] { Key(Qt::Key_Return); }, true, false},
      {[] { QTest::mousePress(FieldTestHandle(), Qt::LeftButton, {}, Q(CancelButton())); }, false, true},
      {[] { Key(Qt::Key_Period, Qt::ControlModifier); }, false, false},
  };
  for (const Case& c : cases) {
    gPitchControlDivisor = 384.0f;  // 2 semitones
    gPitchRangeSemitones = 2;
    gSetupChanged = 0;
    // One step up on the number, then the close.
    ScriptAt(2, [] { QTest::mousePress(FieldTestHandle(), Qt::LeftButton, {}, Q(NumberUpper())); });
    // Held just past a quarter of the double-click time, the press counts as a hold and steps
    // once, from 2 to 3. The release comes before the 0.2 s repeat could add another step. OK then
    // stores 768 / 3 = 256 as the divisor.
    ScriptAt(2 + Quarter() + 2, [] { ReleaseAt(NumberUpper()); });
    // The case is captured by reference, which holds because the steps run within this pass of the
    // loop and UnrunScriptSteps clears any left over before the next.
    ScriptAt(4 * Quarter(), [&c] { c.close(); });
    if (c.mouse) ScriptAt(4 * Quarter() + 1, [&c] { ReleaseAt(c.ok ? OkButton() : CancelButton()); });
    StartScript();
    RunPitchRangeDialog();
    if (c.ok) {
      EXPECT_EQ(gPitchRangeSemitones, 3);
      EXPECT_FLOAT_EQ(gPitchControlDivisor, 256.0f);
      EXPECT_EQ(gSetupChanged, 1);
    } else {
      EXPECT_EQ(gPitchRangeSemitones, 2);
      EXPECT_FLOAT_EQ(gPitchControlDivisor, 384.0f);
      EXPECT_EQ(gSetupChanged, 0);
    }
    GatherPreferences();
    // The preference holds the range less one: 3 is kept as 2, and the untouched 2 as 1.
    EXPECT_EQ(gPreferences.pitchRangeMinusOne, c.ok ? 2 : 1);
    EXPECT_EQ(UnrunScriptSteps(), 0);
    FlushEvents();
  }
}

TEST_F(PitchRangeDialogTest, TheSettingsMenusSecondItemOpensIt) {
  gPitchControlDivisor = 768.0f / 5.0f;
  // Starts at 0, so the 5 found afterwards can only have been written by closing the dialog with
  // Return.
  gPitchRangeSemitones = 0;
  ScriptAt(2, [] { Key(Qt::Key_Return); });
  StartScript();
  DoMenuCommand(kSettingsMenuId, 2);
  EXPECT_EQ(UnrunScriptSteps(), 0) << "the dialog took the key";
  EXPECT_EQ(gPitchRangeSemitones, 5);
  FlushEvents();
}

TEST_F(PitchRangeDialogTest, EveryRangeGoesThroughTheDialogUnchangedAndDraggingStaysInOneToSixty) {
  for (int32_t r = 1; r <= 60; ++r) {
    gPitchControlDivisor = 768.0f / static_cast<float>(r);
    ScriptAt(2, [] { Key(Qt::Key_Return); });
    StartScript();
    RunPitchRangeDialog();
    ASSERT_EQ(gPitchRangeSemitones, r);
    ASSERT_FLOAT_EQ(gPitchControlDivisor, 768.0f / static_cast<float>(r));
    GatherPreferences();
    ASSERT_EQ(gPreferences.pitchRangeMinusOne, r - 1);
    FlushEvents();
  }
  struct Case {
    int16_t toV;
    int32_t expected;
  };
  // From the press at row 138, row 10 is 128 pixels up and row 700 is 562 down, far more than the
  // 30 and 29 steps between the starting range of 30 and its limits.
  for (const Case& c : {Case{10, 60}, Case{700, 1}}) {
    gPitchControlDivisor = 768.0f / 30.0f;
    ScriptAt(2, [] { QTest::mousePress(FieldTestHandle(), Qt::LeftButton, {}, Q(NumberUpper())); });
    // The move waits until the press already counts as a hold, so it is taken as a drag.
    ScriptAt(2 + Quarter() + 2, [c] { MoveTo(P(NumberUpper().h, c.toV)); });
    ScriptAt(2 + Quarter() + 4, [c] { ReleaseAt(P(NumberUpper().h, c.toV)); });
    ScriptAt(4 * Quarter(), [] { Key(Qt::Key_Return); });
    StartScript();
    RunPitchRangeDialog();
    EXPECT_EQ(gPitchRangeSemitones, c.expected);
    FlushEvents();
  }
}

}  // namespace

namespace {

// The ink of the number item: its lowest row and its horizontal middle, in the dialog's port.
struct Ink {
  int lowest = -1;
  int left = 10000;
  int right = -1;
};

// Pixels darker than mid-grey count as ink. With none found the starting values come back, so
// lowest stays -1 and the baseline check fails instead of passing by chance.
Ink InkIn(const QImage& image, const Rect& r) {
  Ink ink;
  for (int y = r.top; y < r.bottom; ++y) {
    for (int x = r.left; x < r.right; ++x) {
      if (qGray(image.pixel(x, y)) >= 128) continue;
      ink.lowest = std::max(ink.lowest, y);
      ink.left = std::min(ink.left, x);
      ink.right = std::max(ink.right, x);
    }
  }
  return ink;
}

TEST_F(PitchRangeDialogTest, TheNumberIsCentredWithItsBaselineFourPixelsAboveTheItemsBottom) {
  const Rect item{14, 200, 34, 240};  // item 4, local
  for (int32_t r : {2, 12, 60}) {
    gPitchControlDivisor = 768.0f / static_cast<float>(r);
    Ink ink;
    // The picture has to be taken while the dialog is open, one tick before Return closes it.
    ScriptAt(2, [&ink, item] { ink = InkIn(PortImage(FrontWindow()), item); });
    ScriptAt(3, [] { Key(Qt::Key_Return); });
    StartScript();
    RunPitchRangeDialog();
    // With the bottom at 34 the baseline is 30, and the last row of ink above it is 29.
    EXPECT_EQ(ink.lowest, item.bottom - 4 - 1) << r << ": digits stand on the baseline";
    // The right column is inclusive, hence the 1: ink in columns 215 to 224 has its middle at 220,
    // the item's own centre.
    const int middle = (ink.left + ink.right + 1) / 2;
    EXPECT_NEAR(middle, (item.left + item.right) / 2, 1) << r;
    FlushEvents();
  }
}

}  // namespace
