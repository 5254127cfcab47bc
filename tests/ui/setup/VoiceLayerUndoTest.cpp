// Undo, Redo, Copy, Paste and Clear of the selected Voice Layer through the Edit commands with
// the Setup window in front: sequences in both views, with another Preset, another layer, a
// view switch or a library change in between, and images whose zones or Controllers are gone.
#include <gtest/gtest.h>

#include <cstring>

#include "app/menus/EditCommands.h"
#include "app/menus/EditMenu.h"
#include "app/menus/MenuBar.h"
#include "data/libraries/ClearLibraries.h"
#include "data/records/PresetDefaults.h"
#include "platform/ui/controls/Menus.h"
#include "platform/ui/services/SystemServices.h"
#include "tests/ui/setup/KeyMapFixture.h"
#include "ui/setup/ModulationDestination.h"
#include "ui/setup/SetupViews.h"

namespace {

class LayerUndoTest : public KeyMapTest {
 protected:
  void SetUp() override {
    KeyMapTest::SetUp();
    savedControllers_ = gControllerCount;
    gControllerCount = 3;
    // Layer 0: zone 2 on 40..42, zone 5 on 50, pitch 7 on key 60, slot 0 "Output level"
    // driven by Controller 2 through entry 137.
    MapRun(0, 40, 42, 2);
    Map(0, 50, 5);
    gCurrentPreset.keyPitch[0][60] = 7;
    gCurrentPreset.slotParameter[0][0] = 1 << 4;
    gCurrentPreset.parameterController[0][4] = 2;
    gCurrentPreset.routing[0][137] = 1 << 4;
    gCurrentPreset.layerUsed[0] = 1;
    ShowAnew();
  }
  void TearDown() override {
    gControllerCount = savedControllers_;
    ShowKeyMap();
    for (int l = 0; l < kVoiceLayerCount; ++l) {
      std::memset(gCurrentPreset.routing[l], 0, sizeof gCurrentPreset.routing[l]);
      std::memset(gCurrentPreset.slotParameter[l], 0, sizeof gCurrentPreset.slotParameter[l]);
      std::memset(gCurrentPreset.parameterController[l], 0, sizeof gCurrentPreset.parameterController[l]);
      for (int k = 0; k < kKeyCount; ++k) gCurrentPreset.keyPitch[l][k] = 100.0f * static_cast<float>(k);
      gCurrentPreset.layerUsed[l] = 0;
    }
    gSelectedVoiceLayer = 0;
    KeyMapTest::TearDown();
  }
  static void ShowTuning() {
    gTuningViewRequested = 1;
    RunRefresh();
  }
  static void ShowKeyMap() {
    gTuningViewRequested = 0;
    RunRefresh();
  }
  // Layer 0 as the fixture made it.
  static void ExpectFixtureLayer(int layer = 0) {
    EXPECT_EQ(gCurrentPreset.keyZone[layer][41], 2);
    EXPECT_EQ(gCurrentPreset.keyZonePointer[layer][41], gZones[1]);
    EXPECT_EQ(gCurrentPreset.rangeKey[layer][42], 40);
    EXPECT_EQ(gCurrentPreset.keyZone[layer][50], 5);
    EXPECT_EQ(gCurrentPreset.keyPitch[layer][60], 7.0f);
    EXPECT_EQ(gCurrentPreset.slotParameter[layer][0], 1 << 4);
    EXPECT_EQ(gCurrentPreset.parameterController[layer][4], 2);
    EXPECT_EQ(gCurrentPreset.routing[layer][137], 1 << 4);
    EXPECT_EQ(gCurrentPreset.layerUsed[layer], 1);
  }
  static void CommandClick(int key) {
    QTest::mouseClick(DesktopHandle(), Qt::LeftButton, Qt::ControlModifier, Q(GlobalKey(key)));
    Pump();
  }
  int32_t savedControllers_ = 0;
};

TEST_F(LayerUndoTest, UndoAndRedoAlternateInTheKeyMapView) {
  CommandClick(41);
  EXPECT_EQ(gCurrentPreset.keyZone[0][41], 0);
  AdjustEditMenu(kSetupWindow);
  EXPECT_EQ(GetMenuItemText(kEditMenuId, 1), "Undo");
  UndoCommand();
  ExpectFixtureLayer();
  EXPECT_EQ(SetupPane(PaneOfKey(41))->value, 2) << "the panes follow";
  EXPECT_EQ(KeyPixel(41), ZonePixel(2));
  AdjustEditMenu(kSetupWindow);
  EXPECT_EQ(GetMenuItemText(kEditMenuId, 1), "Redo");
  UndoCommand();
  EXPECT_EQ(gCurrentPreset.keyZone[0][41], 0);
  EXPECT_EQ(gCurrentPreset.keyZone[0][40], 2);
  UndoCommand();
  ExpectFixtureLayer();
}

TEST_F(LayerUndoTest, AnImageActsOnlyWhereItWasTaken) {
  struct Case {
    const char* what;
    void (*between)();
  };
  const Case cases[] = {
      {"another layer", [] { gSelectedVoiceLayer = 1; }},
      {"a view switch", [] { ShowTuning(); }},
      {"another Preset number", [] { gEditedPresetNumber = 5; }},
      {"a Zone library change", [] { ++gZoneLibraryChanges; }},
      {"a Controller library change", [] { ++gControllerLibraryChanges; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CommandClick(50);
    ASSERT_EQ(gCurrentPreset.keyZone[0][50], 0);
    c.between();
    UndoCommand();
    EXPECT_EQ(gCurrentPreset.keyZone[0][50], 0) << "nothing happened";
    EXPECT_EQ(gCurrentPreset.keyZone[1][50], 0) << "nothing written into the layer shown now";
    gSelectedVoiceLayer = 0;
    gEditedPresetNumber = 0;
    ShowKeyMap();
    Map(0, 50, 5);
    ShowAnew();
  }
}

TEST_F(LayerUndoTest, AKeyPitchUndoInTheKeyPitchViewGivesBackOnlyThePitches) {
  ShowTuning();
  SavePresetUndo();
  gCurrentPreset.keyPitch[0][60] = 300;
  gCurrentPreset.keyZone[0][50] = 3;  // not the view's field: stays as it is now
  UndoCommand();
  EXPECT_EQ(gCurrentPreset.keyPitch[0][60], 7.0f);
  EXPECT_EQ(gCurrentPreset.keyZone[0][50], 3);
}

TEST_F(LayerUndoTest, CopyAndPasteAcrossLayersAndViews) {
  const uint32_t beeps = SysBeepCount();
  PasteCommand();
  EXPECT_EQ(SysBeepCount(), beeps + 1) << "an empty clipboard beeps";
  ExpectFixtureLayer();

  CopyCommand();
  gSelectedVoiceLayer = 3;
  PasteCommand();
  ExpectFixtureLayer(3);
  EXPECT_EQ(SetupPane(PaneOfKey(41))->value, 2);

  // Pasted in the key-pitch view, the whole clipboard gives only its pitches.
  gSelectedVoiceLayer = 4;
  ShowTuning();
  PasteCommand();
  EXPECT_EQ(gCurrentPreset.keyPitch[4][60], 7.0f);
  EXPECT_EQ(gCurrentPreset.keyZone[4][41], 0);
  // A clipboard copied in the key-pitch view holds only pitches, also in the key-map view.
  gSelectedVoiceLayer = 0;
  CopyCommand();
  ShowKeyMap();
  gSelectedVoiceLayer = 5;
  PasteCommand();
  EXPECT_EQ(gCurrentPreset.keyPitch[5][60], 7.0f);
  EXPECT_EQ(gCurrentPreset.keyZone[5][41], 0);
  EXPECT_EQ(gCurrentPreset.layerUsed[5], 0);

  // A library change drops the clipboard.
  gSelectedVoiceLayer = 0;
  CopyCommand();
  ++gZoneLibraryChanges;
  gSelectedVoiceLayer = 6;
  PasteCommand();
  EXPECT_EQ(SysBeepCount(), beeps + 2);
  EXPECT_EQ(gCurrentPreset.keyZone[6][41], 0);
}

TEST_F(LayerUndoTest, ClearEmptiesTheLayerAndItsUndoGivesEverythingBack) {
  for (int view : {0, 1}) {
    SCOPED_TRACE(view);
    zones_[1].levelSetting = 50;
    zones_[1].play.level = 0.9f;
    zones_[4].play.level = 0.9f;
    zones_[4].levelSetting = 20;
    if (view == 1) ShowTuning();
    ClearCommand();
    EXPECT_EQ(gCurrentPreset.keyZone[0][41], 0);
    EXPECT_EQ(gCurrentPreset.keyZonePointer[0][41], nullptr);
    EXPECT_EQ(gCurrentPreset.rangeKey[0][42], 0);
    EXPECT_EQ(gCurrentPreset.keyPitch[0][60], 6000.0f);
    EXPECT_EQ(gCurrentPreset.routing[0][137], 0);
    EXPECT_EQ(gCurrentPreset.slotParameter[0][0], 0);
    EXPECT_EQ(gCurrentPreset.parameterController[0][4], 0);
    EXPECT_EQ(gCurrentPreset.layerUsed[0], 0);
    // The slot's parameter went back to the zones' settings.
    EXPECT_FLOAT_EQ(zones_[1].play.level, 0.5f);
    EXPECT_FLOAT_EQ(zones_[4].play.level, 0.2f);
    UndoCommand();
    ExpectFixtureLayer();
    EXPECT_FLOAT_EQ(zones_[1].play.level, 0.5f) << "restored zones stay restored";
    UndoCommand();  // Redo: the cleared layer again, every field
    EXPECT_EQ(gCurrentPreset.keyZone[0][41], 0);
    EXPECT_EQ(gCurrentPreset.slotParameter[0][0], 0);
    UndoCommand();
    ExpectFixtureLayer();
  }
}

// Images keep numbers only: a zone the library no longer has becomes no zone, a Controller
// beyond the library none, with its bit out of the routing.
TEST_F(LayerUndoTest, StaleNumbersNeverReachThePreset) {
  CopyCommand();
  CommandClick(50);
  gZoneCount = 4;  // zone 5 gone, without a counter change (a damaged library)
  gControllerCount = 1;
  UndoCommand();
  EXPECT_EQ(gCurrentPreset.keyZone[0][50], 0);
  EXPECT_EQ(gCurrentPreset.keyZonePointer[0][50], nullptr);
  EXPECT_EQ(gCurrentPreset.keyZonePointer[0][41], gZones[1]);
  EXPECT_EQ(gCurrentPreset.parameterController[0][4], 0);
  EXPECT_EQ(gCurrentPreset.routing[0][137], 0);
  EXPECT_EQ(gCurrentPreset.slotParameter[0][0], 1 << 4);
}

// A real library replacement frees the zones the images saw: Undo and Paste then do nothing,
// and no freed record reaches the Preset (the sanitizer build would catch a read).
TEST_F(LayerUndoTest, AfterTheZonesAreReplacedUndoAndPasteDoNothing) {
  CopyCommand();
  CommandClick(41);
  for (int n = 0; n < kZones; ++n) gZones[n] = nullptr;
  gZoneCount = 0;
  ++gZoneLibraryChanges;  // as every replace and every Setup clear does
  for (int l = 0; l < kVoiceLayerCount; ++l)
    for (int k = 0; k < kKeyCount; ++k) Map(l, k, 0);
  const uint32_t beeps = SysBeepCount();
  UndoCommand();
  PasteCommand();
  EXPECT_EQ(SysBeepCount(), beeps + 1);
  for (int k = 0; k < kKeyCount; ++k) EXPECT_EQ(gCurrentPreset.keyZonePointer[0][k], nullptr) << k;
}

}  // namespace
