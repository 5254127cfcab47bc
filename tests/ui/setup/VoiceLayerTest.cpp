// The Voice Layer buttons: a quick click selects, a press held 0.4 s opens the channel menu
// (a chosen channel is stored and marks the Preset, a dismissed menu changes nothing), the
// buttons' faces, and the digit keys.
#include <gtest/gtest.h>

#include <memory>

#include "engine/voices/NoteOn.h"
#include "platform/Clock.h"
#include "tests/ui/setup/MenuWatch.h"
#include "tests/ui/setup/SetupFixture.h"

namespace {

int ButtonH(int layer) { return 99 + 19 * layer; }
constexpr int kButtonV = 65;

TEST_F(SetupWindowTest, AQuickClickSelectsTheLayerWithoutTheMenu) {
  MenuWatch watch([](QMenu* menu) { menu->close(); });
  const uint64_t start = Microseconds();
  Click(ButtonH(2), kButtonV);
  EXPECT_EQ(watch.opened, 0);
  EXPECT_LT(Microseconds() - start, 400000u);
  EXPECT_EQ(gSelectedVoiceLayer, 2);
  EXPECT_EQ(gLastNoteChannel.load(), 2);
  EXPECT_EQ(SetupPane(kFirstLayerPane + 2)->state, kPaneHilited);
  EXPECT_EQ(SetupPane(kFirstLayerPane)->state, kPaneNormal);
  EXPECT_EQ(gCurrentPreset.layerChannel[2], 2);
  EXPECT_EQ(gPresetModified.load(), 0);
  // The selected layer's keys are shown.
  gCurrentPreset.keyZone[2][40] = 7;
  Click(ButtonH(2), kButtonV);
  EXPECT_EQ(SetupPane(static_cast<int16_t>(kFirstKeyPane + 40 - 36))->value, 7);
}

TEST_F(SetupWindowTest, AHeldButtonOffersTheChannelAndStoresTheChoice) {
  auto chooser = std::make_unique<MenuWatch>([](QMenu* menu) {
    EXPECT_EQ(menu->activeAction(), menu->actions()[3 + 3 - 1]) << "channel 4 under the pointer";
    ChooseItem(menu, 9);  // channel 7
  });
  const uint64_t start = Microseconds();
  Press(ButtonH(3), kButtonV);
  Pump();
  EXPECT_GE(Microseconds() - start, 400000u);
  EXPECT_EQ(gSelectedVoiceLayer, 3);
  EXPECT_EQ(gCurrentPreset.layerChannel[3], 6);
  EXPECT_EQ(SetupPane(kFirstLayerPane + 3)->value, 7);
  EXPECT_EQ(gPresetModified.load(), 1);
  Release(ButtonH(3), kButtonV);
  Pump();

  EXPECT_EQ(chooser->opened, 1);
  chooser.reset();
  gPresetModified = 0;
  MenuWatch dismiss([](QMenu* menu) { menu->close(); });
  Press(ButtonH(5), kButtonV);
  Pump();
  EXPECT_EQ(gSelectedVoiceLayer, 5);
  EXPECT_EQ(gCurrentPreset.layerChannel[5], 5) << "a dismissed menu keeps the channel";
  EXPECT_EQ(gPresetModified.load(), 0);
  Release(ButtonH(5), kButtonV);
  Pump();
  EXPECT_EQ(dismiss.opened, 1);
}

TEST_F(SetupWindowTest, TwoDigitsSelectALayerAndNeverOpenTheMenu) {
  MenuWatch watch([](QMenu* menu) { menu->close(); });
  HandleKeyDown(EventRecord{kKeyDown, '1', 0, {}, 0});
  HandleKeyDown(EventRecord{kKeyDown, '2', 0, {}, 0});
  EXPECT_EQ(gSelectedVoiceLayer, 11);
  EXPECT_EQ(watch.opened, 0);
  HandleKeyDown(EventRecord{kKeyDown, '9', 0, {}, 0});
  HandleKeyDown(EventRecord{kKeyDown, '9', 0, {}, 0});
  EXPECT_EQ(gSelectedVoiceLayer, 15) << "99 is held to layer 16";
}

// A layer that maps a key shows its button bold in the key-map view, never in the key-pitch
// view; two buttons with the same channel text are compared.
TEST_F(SetupWindowTest, MappedLayersShowTheirButtonsBoldInTheKeyMapView) {
  gCurrentPreset.layerChannel[1] = 4;
  gCurrentPreset.layerChannel[2] = 4;
  gCurrentPreset.keyZone[2][0] = 1;
  InvalWindow(gWindows[kSetupWindow].window);
  Pump();
  Capture("bold-layer");
  EXPECT_NE(PaneImage(kFirstLayerPane + 1), PaneImage(kFirstLayerPane + 2));
  HandleKeyDown(EventRecord{kKeyDown, 9, 0, {}, 0});
  RunRefresh();
  InvalWindow(gWindows[kSetupWindow].window);
  Pump();
  EXPECT_EQ(PaneImage(kFirstLayerPane + 1), PaneImage(kFirstLayerPane + 2));
}

}  // namespace
