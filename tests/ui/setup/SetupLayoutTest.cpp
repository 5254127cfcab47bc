// The Setup window's layout on the real panes: which pane a click at every seam of the
// keyboard hits in each view, the start-up Preset, and the window as it first shows.
#include <gtest/gtest.h>

#include "data/records/PresetRecord.h"
#include "tests/ui/setup/SetupFixture.h"

namespace {

struct Hit {
  int h, v;
  int16_t keyMap;  // the pane hit in the key-map view
  int16_t tuning;  // and in the key-pitch view
};

// Local points at the seams: black against white, upper against lower parts, octave borders,
// the top C, the fields over the keys, and the buttons' exclusive edges.
constexpr Hit kHits[] = {
    {46, 80, 3, 100},    {52, 119, 3, 100},   {53, 80, 4, 100},    {58, 119, 4, 100},
    {53, 120, 3, 100},   {56, 137, 3, 100},   {57, 120, 5, 100},   {57, 137, 5, 100},
    {59, 80, 5, 100},    {65, 119, 5, 100},   {66, 80, 6, 100},    {72, 80, 7, 100},
    {78, 137, 7, 100},   {79, 137, 8, 100},   {116, 80, 14, 100},  {122, 137, 14, 100},
    {123, 80, 15, 100},  {123, 137, 15, 100}, {430, 100, 62, 100}, {431, 80, 63, 100},
    {440, 137, 63, 100}, {441, 100, 100, 100}, {431, 138, 100, 100}, {45, 100, 100, 100},
    {46, 79, 100, 100},  {49, 123, 3, 64},    {86, 94, 9, 65},    {78, 83, 7, 65},
    {437, 134, 63, 75},  {438, 134, 63, 100}, {426, 62, 93, 93},  {442, 62, -1, -1},
    {93, 60, 76, 76},    {105, 60, -1, -1},   {112, 69, 77, 77},   {221, 12, 1, 1},
};

TEST_F(SetupWindowTest, EverySeamHitsItsPaneInBothViews) {
  for (const Hit& hit : kHits) EXPECT_EQ(PaneAt(hit.h, hit.v), hit.keyMap) << hit.h << "," << hit.v;
  HandleKeyDown(EventRecord{kKeyDown, 9, 0, {}, 0});
  RunRefresh();
  ASSERT_EQ(gTuningView, 1);
  for (const Hit& hit : kHits) EXPECT_EQ(PaneAt(hit.h, hit.v), hit.tuning) << hit.h << "," << hit.v;
  Pump();
  Capture("key-pitch-view");
}

TEST_F(SetupWindowTest, StartsWithInitPresetShownAtKey36) {
  ASSERT_NE(gPresets[0], nullptr);
  EXPECT_STREQ(gPresets[0]->name, "Init Preset");
  EXPECT_EQ(std::string(gPresets[0]->sampleFileName, 15), "      ---      ");
  EXPECT_EQ(gPresets[0]->sampleFileName[15], '\0');
  for (int j = 0; j < kMouseSliderCount; ++j) {
    EXPECT_EQ(gPresets[0]->mouseSliderSource[j], j + 2);
    EXPECT_EQ(gPresets[0]->mouseSliderValue[j], 422);
  }
  EXPECT_EQ(gEditedPreset.load(), &gCurrentPreset);
  EXPECT_EQ(gCurrentPreset.activity, gPresets[0]->activity);
  EXPECT_EQ(SetupPane(kPresetNumberPane)->value, 1);
  EXPECT_EQ(gKeyboardFirstKey, 36);
  EXPECT_EQ(gTuningFirstKey, 60);
  EXPECT_EQ(gTuningView, 0);
  for (int16_t pane = kFirstPitchPane; pane <= kLastPitchPane; ++pane) EXPECT_EQ(SetupPane(pane)->state, kPaneInactive);
  for (int j = 0; j < 16; ++j) EXPECT_EQ(SetupPane(static_cast<int16_t>(kFirstLayerPane + j))->value, j + 1);
  const Rect content = WindowContentRect(gWindows[kSetupWindow].window);
  EXPECT_EQ(content.right - content.left, 480);
  Capture("start-up");
  // White keys white, black keys black, the selected layer's button inverted.
  EXPECT_EQ(PixelAt(50, 130) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(PixelAt(55, 100) & 0xFFFFFF, 0x000000u);
}

}  // namespace
