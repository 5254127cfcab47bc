// The live display: sounding keys greyed and restored (only changed keys drawn), the routed
// values as bars and as "name = value" texts by pixel at and beyond both ends, and the
// windows following played layers and program changes.
#include <gtest/gtest.h>

#include <cstring>

#include "app/menus/OptionsToggles.h"
#include "data/records/ColourTables.h"
#include "data/records/ControllerNames.h"
#include "data/records/PresetDefaults.h"
#include "data/records/ZoneRecord.h"
#include "engine/voices/FollowPlayed.h"
#include "engine/voices/NoteOn.h"
#include "engine/voices/VoicePool.h"
#include "midi/dispatch/ChannelMessages.h"
#include "data/setup/PreferenceSettings.h"
#include "platform/realtime/EngineLock.h"
#include "platform/ui/drawing/Drawing.h"
#include "tests/ui/setup/SetupFixture.h"
#include "ui/setup/PresetPanes.h"
#include "ui/setup/SetupActivity.h"
#include "ui/setup/SetupText.h"
#include "ui/setup/VoiceLayerSnapshot.h"

namespace {

class ActivityTest : public SetupWindowTest {
 protected:
  void SetUp() override {
    SetupWindowTest::SetUp();
    savedActive_ = gActiveVoices;
    savedControllers_ = gControllerCount;
    gActiveVoices = nullptr;
  }
  void TearDown() override {
    gActiveVoices = savedActive_;
    gControllerCount = savedControllers_;
    gSmallControllerNames = 0;
    gFollowPlayedLayer = 0;
    SetupWindowTest::TearDown();
  }
  // Voice i sounds key `key` of `layer`.
  static void Sound(int i, int32_t layer, int32_t key) {
    gVoices[i].Layer = layer;
    gVoices[i].Key = key;
    gVoices[i].Next = gActiveVoices;
    gActiveVoices = &gVoices[i];
  }
  // A point inside a shown key near its bottom edge (a white key's lower part).
  static Point KeyPoint(int32_t key, int dx = 0) {
    const Rect r = GetRegionBounds(SetupPane(static_cast<int16_t>(kFirstKeyPane + key - gKeyboardFirstKey))->area);
    return Point{static_cast<int16_t>(r.bottom - 4), static_cast<int16_t>(r.left + 2 + dx)};
  }
  static QRgb KeyPixel(int32_t key, int dx = 0) {
    const Point p = KeyPoint(key, dx);
    return PixelAt(p.h, p.v) & 0xFFFFFF;
  }
  // A routed value for slot 0 of layer 0: parameter bit 4, shown with Controller 1.
  static void Route(int32_t value, int32_t controller = 1) {
    gControllerCount = 2;
    gCurrentPreset.slotParameter[0][0] = 1 << 4;
    SetupPane(kFirstControllerPane)->value = controller;
    gCurrentPreset.activity->destinationActive[0][4] = 1;
    gCurrentPreset.activity->destinationValue[0][4] = static_cast<uint8_t>(value);
  }
  // The width of the bar in the controller pane's middle row and whether it covers the row
  // above the pane.
  static int BarWidth(bool* rowAbove = nullptr) {
    const Rect r = GetRegionBounds(SetupPane(kFirstControllerPane)->area);
    const QRgb colour = ToQRgb(gControllerColours[1]);
    int width = 0;
    while (width < r.right - r.left && (PixelAt(r.left + width, (r.top + r.bottom) / 2) & 0xFFFFFF) == colour) ++width;
    if (rowAbove != nullptr) *rowAbove = (PixelAt(r.left, r.top - 1) & 0xFFFFFF) == colour;
    return width;
  }
  static QRgb ToQRgb(const RGBColor& c) {
    return (static_cast<uint32_t>(c.red >> 8) << 16) | (static_cast<uint32_t>(c.green >> 8) << 8) | (c.blue >> 8u);
  }

  Voice* savedActive_ = nullptr;
  int32_t savedControllers_ = 0;
};

TEST_F(ActivityTest, SoundingKeysTurnGreyAndBackAndOnlyChangedKeysAreDrawn) {
  Sound(0, 0, 40);
  Sound(1, 1, 41);  // another layer
  ShowSetupActivity();
  EXPECT_EQ(SetupPane(kFirstKeyPane + 4)->state, kPaneHilited);
  EXPECT_EQ(SetupPane(kFirstKeyPane + 5)->state, kPaneNormal);
  EXPECT_NE(KeyPixel(40), KeyPixel(40, 1)) << "the grey pattern";
  EXPECT_EQ(gCurrentPreset.activity->keyFlags[0][40], 1);
  Capture("sounding-key");
  // A mark on a key that stays silent survives the next refresh: it is not drawn again.
  SetSetupPort();
  const Point quiet = KeyPoint(43);
  PaintRect(MakeRect(quiet.h, quiet.v, quiet.h + 1, quiet.v + 1));
  gActiveVoices = nullptr;
  ShowSetupActivity();
  EXPECT_EQ(SetupPane(kFirstKeyPane + 4)->state, kPaneNormal);
  EXPECT_EQ(KeyPixel(40), KeyPixel(40, 1));
  EXPECT_EQ(KeyPixel(43), 0x000000u) << "an unchanged key is left alone";
}

TEST_F(ActivityTest, KeysAreColouredByTheirZonesColourNumber) {
  struct Case {
    int32_t zone, colour;
    bool zoneColour;
    int32_t entry;
  };
  const Case cases[] = {{1, 3, true, 3}, {1, 258, true, 3}, {1, -1, true, 254}, {1, 0, false, 0}, {9, 3, false, 0}};
  ZoneRecord zone{};
  ZoneRecord* const savedZone = gZones[0];
  const int32_t savedCount = gZoneCount;
  gZones[0] = &zone;
  gZoneCount = 1;
  for (const Case& c : cases) {
    gZones[0]->colour = c.colour;
    gCurrentPreset.keyZone[0][36] = static_cast<int16_t>(c.zone);
    RefreshSetupPaneValues();
    InvalWindow(gWindows[kSetupWindow].window);
    Pump();
    const QRgb expected = c.zoneColour ? ToQRgb(gZoneColours[c.entry]) : 0xFFFFFFu;
    EXPECT_EQ(KeyPixel(36), expected) << c.zone << " " << c.colour;
  }
  gZones[0] = savedZone;
  gZoneCount = savedCount;
}

TEST_F(ActivityTest, RoutedValuesDrawBarsHeldTo127) {
  struct Case {
    int32_t value;
    int width;
  };
  const Rect r = GetRegionBounds(SetupPane(kFirstControllerPane)->area);
  const int w = r.right - r.left;
  for (const Case c : {Case{127, w}, Case{200, w}, Case{63, 64 * w / 128}, Case{0, w / 128}}) {
    Route(c.value);
    ShowSetupActivity();
    bool above = false;
    EXPECT_EQ(BarWidth(&above), c.width) << c.value;
    EXPECT_EQ(above, c.width > 0) << c.value;
    EXPECT_EQ(gCurrentPreset.activity->destinationActive[0][4], 0) << "shown, so cleared";
  }
  Route(127);
  ShowSetupActivity();
  Capture("bar-127");
  // A Controller number beyond the library draws nothing.
  Route(10);
  ShowSetupActivity();
  Route(127, 3);
  ShowSetupActivity();
  EXPECT_EQ(BarWidth(), 11 * w / 128);
}

TEST_F(ActivityTest, SmallNamesShowNameEqualsValue) {
  gSmallControllerNames = 1;
  struct Case {
    const char* name;
    const char* shown;
  };
  for (const Case c : {Case{"Mod. Wheel", "Mod. Wheel = 5"}, Case{"Modulation1", "Modulati.. = 5"}}) {
    std::strcpy(gControllerNames[1], c.name);
    Route(5);
    ShowSetupActivity();
    const QImage drawn = PaneImage(kFirstControllerPane);
    const Pane& p = *SetupPane(kFirstControllerPane);
    const Rect box = GetRegionBounds(p.area);
    SetSetupPort();
    EraseToBackground(box);
    DrawCentredText(c.shown, box, p.font, p.textSize, p.face);
    EXPECT_EQ(drawn, PaneImage(kFirstControllerPane)) << c.name;
  }
}

TEST_F(ActivityTest, TheWindowFollowsThePlayedLayerWhenItMapsKeys) {
  gCurrentPreset.layerChannel[5] = 9;
  gCurrentPreset.layerChannel[7] = 9;
  gCurrentPreset.layerUsed[7] = 1;
  gCurrentPreset.layerChannel[8] = 10;  // listening, but no key mapped
  gCurrentPreset.layerChannel[9] = 1;
  gCurrentPreset.layerChannel[10] = 1;
  struct Case {
    bool follow;
    int32_t channel;
    int32_t selected;
  };
  for (const Case c : {Case{false, 9, 0}, Case{true, 9, 7}, Case{true, 12, 0}, Case{true, 10, 0}}) {
    gSelectedVoiceLayer = 0;
    gFollowPlayedLayer = c.follow ? 1 : 0;
    gLastNoteChannel = c.channel;
    RunRefresh();
    EXPECT_EQ(gSelectedVoiceLayer, c.selected) << c.follow << " " << c.channel;
  }
}

// A MIDI program change replaces the working copy on the audio thread; the next tick brings
// the window to it, with the layer of the last note's channel.
TEST_F(ActivityTest, AProgramChangeIsFollowedOnTheNextTick) {
  ASSERT_TRUE(NewPresetRecord(6));
  std::strcpy(gPresets[6]->name, "Seventh");
  gPresets[6]->keyZone[3][50] = 2;
  gLastNoteChannel = 3;
  gPresetModified = 1;
  gPresetUndo.state = 0;
  LockEngine();
  ProgramChange(gControlChannel, 6);
  UnlockEngine();
  PeriodicTask();
  EXPECT_EQ(gShownPresetNumber.load(), 6);
  EXPECT_EQ(gSelectedVoiceLayer, 3);
  EXPECT_EQ(SetupPane(kPresetNumberPane)->value, 7);
  EXPECT_EQ(SetupPane(static_cast<int16_t>(kFirstKeyPane + 50 - 36))->value, 2);
  EXPECT_EQ(gPresetModified.load(), 0);
  EXPECT_EQ(PresetUndoState(), -1);
}

}  // namespace
