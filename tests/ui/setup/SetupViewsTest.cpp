// The two views and the octave buttons: Tab through the periodic task and the pane states it
// leaves, the fields beyond key 127, the fields following the played key, and scrolling by
// held and single clicks to both limits in both views, one step every 0.2 s.
#include <gtest/gtest.h>

#include "engine/voices/FollowPlayed.h"
#include "engine/voices/NoteOn.h"
#include "platform/Clock.h"
#include "tests/ui/setup/SetupFixture.h"
#include "ui/setup/KeyPitchView.h"
#include "ui/setup/SetupViews.h"

namespace {

constexpr int kDownH = 50, kUpH = 430, kButtonV = 66;

void Tab() { HandleKeyDown(EventRecord{kKeyDown, 9, 0, {}, 0}); }

TEST_F(SetupWindowTest, TabSwitchesTheViewsOnTheRefreshTick) {
  Tab();
  EXPECT_EQ(gTuningView, 0) << "the key only asks; the periodic task switches";
  RunRefresh();
  ASSERT_EQ(gTuningView, 1);
  EXPECT_EQ(gWindows[kSetupWindow].draw, &DrawSetupTuningView);
  for (int16_t pane = kFirstKeyPane; pane <= kLastKeyPane; ++pane) EXPECT_EQ(SetupPane(pane)->state, kPaneInactive);
  for (int16_t pane = kFirstPitchPane; pane <= kLastPitchPane; ++pane) EXPECT_EQ(SetupPane(pane)->state, kPaneNormal);
  RunRefresh();
  EXPECT_EQ(gTuningView, 1) << "a second refresh keeps the view";
  Tab();
  RunRefresh();
  ASSERT_EQ(gTuningView, 0);
  EXPECT_EQ(gWindows[kSetupWindow].draw, &DrawSetupKeyMapView);
  for (int16_t pane = kFirstKeyPane; pane <= kLastKeyPane; ++pane) EXPECT_EQ(SetupPane(pane)->state, kPaneNormal);
  for (int16_t pane = kFirstPitchPane; pane <= kLastPitchPane; ++pane) EXPECT_EQ(SetupPane(pane)->state, kPaneInactive);
}

// Holding a button runs to the view's limit, one step per 0.2 s; a click is one step.
TEST_F(SetupWindowTest, OctaveButtonsStepToTheirLimitsInBothViews) {
  struct Step {
    bool tuning;
    int h;       // which button
    bool held;
    int32_t from, to;
    uint64_t us;  // the time the held steps take
  };
  const Step steps[] = {
      {false, kUpH, true, 36, 60, 200000},  {false, kUpH, false, 60, 60, 0},
      {false, kDownH, true, 60, 0, 800000}, {false, kDownH, false, 0, 0, 0},
      {false, kUpH, false, 0, 12, 0},       {true, kUpH, true, 0, 108, 1600000},
      {true, kUpH, false, 108, 120, 0},     {true, kUpH, false, 120, 120, 0},
      {true, kDownH, false, 120, 108, 0},   {true, kDownH, true, 120, 0, 1800000},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << s.tuning << " " << s.h << " " << s.held << " " << s.from);
    if ((gTuningView != 0) != s.tuning) {
      Tab();
      RunRefresh();
    }
    int32_t& first = s.tuning ? gTuningFirstKey : gKeyboardFirstKey;
    first = s.from;
    const uint64_t start = Microseconds();
    if (s.held) {
      Press(s.h, kButtonV);
      Pump();
      const uint64_t took = Microseconds() - start;
      EXPECT_GE(took, s.us);
      EXPECT_LT(took, s.us + (s.us / 200000 + 1) * 17000) << "a wait ends on the tick after 0.2 s";
      Release(s.h, kButtonV);
      Pump();
    } else {
      Click(s.h, kButtonV);
    }
    EXPECT_EQ(first, s.to);
    EXPECT_EQ(SetupPane(s.h == kUpH ? kOctaveUpPane : kOctaveDownPane)->state, kPaneNormal);
  }
}

TEST_F(SetupWindowTest, ScrolledKeysShowTheirZonesAndTheArrowKeysStepOnce) {
  gCurrentPreset.keyZone[0][72] = 5;
  gKeyboardFirstKey = 36;
  HandleKeyDown(EventRecord{kKeyDown, 29, 0, {}, 0});  // right arrow
  EXPECT_EQ(gKeyboardFirstKey, 48);
  EXPECT_EQ(SetupPane(static_cast<int16_t>(kFirstKeyPane + 72 - 48))->value, 5);
  HandleKeyDown(EventRecord{kKeyDown, 28, 0, {}, 0});
  EXPECT_EQ(gKeyboardFirstKey, 36);
  EXPECT_EQ(SetupPane(static_cast<int16_t>(kFirstKeyPane + 72 - 36))->value, 5);
}

// At first key 120 the last four fields would stand for keys 128..131: they are blank and
// take no clicks, and nothing beyond the layer is read.
TEST_F(SetupWindowTest, FieldsBeyondKey127StayBlankAndInactive) {
  Tab();
  RunRefresh();
  gTuningFirstKey = 108;
  Click(kUpH, kButtonV);
  ASSERT_EQ(gTuningFirstKey, 120);
  gCurrentPreset.keyPitch[1][0] = 1234.0f;  // what key 128 of layer 0 would read
  DrawPitchFields();
  for (int i = 0; i < 12; ++i) {
    const int16_t pane = static_cast<int16_t>(kFirstPitchPane + i);
    EXPECT_EQ(SetupPane(pane)->state, i < 8 ? kPaneNormal : kPaneInactive) << i;
    const QImage field = PaneImage(pane);
    bool blank = true;
    for (int y = 0; y < field.height(); ++y)
      for (int x = 0; x < field.width(); ++x) blank = blank && (field.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF;
    EXPECT_EQ(blank, i >= 8) << i;
  }
  const Rect last = GetRegionBounds(SetupPane(kLastPitchPane)->area);
  EXPECT_NE(PaneAt(last.left + 5, last.top + 5), kLastPitchPane);
  Capture("fields-at-120");
}

TEST_F(SetupWindowTest, TheFieldsFollowThePlayedKeyOutsideTheirOctave) {
  struct Case {
    int32_t key, first;
  };
  constexpr Case cases[] = {{60, 60}, {71, 60}, {72, 72}, {59, 48}, {0, 0}, {127, 120}};
  Tab();
  RunRefresh();
  for (const Case& c : cases) {
    gTuningFirstKey = 60;
    gLastNoteKey = c.key;
    FollowKeyInTuningView();
    EXPECT_EQ(gTuningFirstKey, c.first) << c.key;
  }
}

}  // namespace
