// Bringing a zone into the Zone editor: following gZoneToEdit whether the window is open or
// not, nothing drawn for the zone already shown, the Pattern a pattern-mode zone makes
// current, showing the shown zone again, the periodic duty, the start-up step and the zone's
// row and menu item.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/menus/PopupMenus.h"
#include "data/libraries/EditorSelection.h"
#include "data/records/EnvelopeDefaults.h"
#include "data/records/FilterCurves.h"
#include "data/records/PatternRecord.h"
#include "engine/voices/FollowPlayed.h"
#include "platform/ui/controls/Menus.h"
#include "tests/ui/editors/ZoneEditorFixture.h"
#include "ui/editors/ZoneEditorSync.h"
#include "ui/editors/ZonePanels.h"
#include "ui/libraries/PatternLibrary.h"
#include "ui/libraries/ZoneLibrary.h"

namespace {

TEST_F(ZoneEditorTest, TheZoneAlreadyShownDrawsNothing) {
  AddZone(kZoneRec);
  Show(1);
  ClearDrawings();
  Show(1);
  EXPECT_TRUE(gPaneDrawings.empty());
  EXPECT_TRUE(gLooseTexts.empty());
}

TEST_F(ZoneEditorTest, FollowingAZoneWorksWithTheWindowClosed) {
  HideWindow(gWindows[kZoneEditorWindow].window);
  gWindows[kZoneEditorWindow].open = 0;
  AddZone(kZoneCopy, 0, "Copier");
  Show(1);
  EXPECT_EQ(gShownZone, 1);
  EXPECT_TRUE(Active(60));
  EXPECT_EQ(ZonePane(kZoneNumberPane)->value, 2);
  ShowWindowInFront(kZoneEditorWindow);
  ClearDrawings();
  Pump();
  EXPECT_EQ(TextIn(kZoneNamePane), "Copier");
  EXPECT_EQ(TextIn(60), "Process");
}

// Only a Play zone in a pattern mode with a Pattern of the library makes it current.
TEST_F(ZoneEditorTest, APatternModePlayZoneMakesItsPatternCurrent) {
  for (const char* name : {"Walk", "Run"}) {
    auto* pattern = static_cast<PatternRecord*>(AllocClear(sizeof(PatternRecord)));
    SetField(pattern->name, name);
    pattern->elementCount = 1;
    gPatterns[gPatternCount++] = pattern;
  }
  CreatePatternLibraryList();
  struct Case {
    const char* name;
    int32_t type;
    int32_t mode;
    int32_t pattern;
    int32_t current;  // gCurrentPattern after, -1 when unchanged
  };
  const Case cases[] = {
      {"pattern mode", kZonePlay, kPlayModePattern, gPatternCount, gPatternCount - 1},
      {"pattern with crossfades", kZonePlay, kPlayModePatternCrossfade, gPatternCount - 1, gPatternCount - 2},
      {"Rec. zone", kZoneRec, kPlayModePattern, gPatternCount, -1},
      {"forward mode", kZonePlay, 0, gPatternCount, -1},
      {"Pattern 0", kZonePlay, kPlayModePattern, 0, -1},
      {"beyond the library", kZonePlay, kPlayModePattern, gPatternCount + 1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gCurrentPattern = 77;
    ClearPlaceholderCalls();
    Pane* patternNumber = PaneOf(kPatternEditorWindow, 1);
    ASSERT_NE(patternNumber, nullptr);
    patternNumber->value = 0;
    ZoneRecord* zone = AddZone(c.type, c.mode);
    zone->patternSetting = c.pattern;
    Show(gZoneCount - 1);
    if (c.current < 0) {
      EXPECT_EQ(gCurrentPattern, 77);
      EXPECT_EQ(patternNumber->value, 0) << "the Pattern editor is not redrawn";
      continue;
    }
    EXPECT_EQ(gCurrentPattern, c.current);
    EXPECT_EQ(ListWindowRows(kPatternLibrary)[static_cast<size_t>(c.current)],
              "\xA5 " + std::string(BoundedField(gPatterns[c.current]->name)));
    EXPECT_EQ(patternNumber->value, c.current + 1) << "the Pattern editor shows the current Pattern";
  }
}

// A note that changes gZoneToEdit between a forced redraw's steps does not change the zone
// shown: the reshow shows gShownZone itself.
TEST_F(ZoneEditorTest, ReshowShowsTheShownZoneWhateverZoneToEditSays) {
  AddZone(kZonePlay, 0, "Shown");
  AddZone(kZoneRec, 0, "Played");
  Show(1);
  SetField(gZones[1]->name, "Pasted");
  gZones[1]->play.type = kZoneLoad;
  gZoneToEdit.store(2);  // as a note-on does while the windows follow the played zone
  ClearDrawings();
  ReshowZoneEditor();
  EXPECT_EQ(gShownZone, 1);
  EXPECT_EQ(TextIn(kZoneNamePane), "Pasted");
  EXPECT_TRUE(Active(55));
  EXPECT_FALSE(Active(45));
}

TEST_F(ZoneEditorTest, TheRefreshFollowsThePlayedZoneOnlyWithTheFollowOption) {
  AddZone(kZoneRec);
  gZoneToEdit.store(1);
  gFollowPlayedLayer.store(0);
  RunRefresh();
  EXPECT_EQ(gShownZone, 0);
  gFollowPlayedLayer.store(1);
  RunRefresh();
  EXPECT_EQ(gShownZone, 1);
  gFollowPlayedLayer.store(0);
}

TEST_F(ZoneEditorTest, StartUpMakesTheDefaultZoneAndTheEditorsTables) {
  EXPECT_EQ(gZoneCount, 1);
  EXPECT_STREQ(gZones[0]->name, "Play 5 sec.");
  EXPECT_EQ(gShownZone, 0);
  EXPECT_EQ(gEnvelopes[0], &gOnOffEnvelope);
  EXPECT_STREQ(gTransposeStrings[0], "-64");
  EXPECT_STREQ(gTransposeStrings[64], "0");
  EXPECT_STREQ(gTransposeStrings[127], "63");
  EXPECT_FLOAT_EQ(gFilterFreqCurve[50], 0.142f);
  EXPECT_FLOAT_EQ(gFilterQCurve[99], 0.998f);
  for (int16_t pane : {3, 26, 44, 8, 10}) EXPECT_TRUE(Active(pane)) << pane;
  for (int16_t pane : {2, 13, 45, 55, 78}) EXPECT_FALSE(Active(pane)) << pane;
  EXPECT_EQ(gWindows[kZoneEditorWindow].draw, DrawZoneEditorPlay);
  ClearDrawings();
  Pump();
  InvalWindow(gWindows[kZoneEditorWindow].window);
  Pump();
  EXPECT_EQ(TextIn(kZoneNamePane), "Play 5 sec.");
  EXPECT_EQ(TextIn(28), "5.000");
  EXPECT_EQ(TextIn(43), "0");  // "Fuz" of the forward mode
}

TEST_F(ZoneEditorTest, TheDefaultZoneThatCannotBeMadeFailsTheStartUpStep) {
  ClearAllLibraries();
  FailNextAllocations(1);
  PostEvent(EventRecord{kKeyDown, 13, 0, {}, 0});  // answers the memory alert
  EXPECT_FALSE(InitZoneEditor());
  EXPECT_EQ(gZoneCount, 0);
}

// The row bytes keep the Mac Roman bullet and type letter, the name padded to 15; the menu
// item is the name.
TEST_F(ZoneEditorTest, TheZoneRowAndMenuItemFollowTypeUseAndName) {
  struct Case {
    int32_t type;
    char letter;
  };
  const Case cases[] = {{kZonePlay, 'p'}, {kZoneRec, 'r'}, {kZoneLoad, 'l'},
                        {kZoneDynL, 'd'}, {kZoneCopy, 'c'}, {kZoneLSes, '\xB7'}};
  BuildPopupMenus();
  AppendMenuItemText(kZoneMenuId, BoundedField(gZones[0]->name));
  for (const Case& c : cases) {
    for (int32_t used : {0, 1}) {
      SCOPED_TRACE(std::to_string(c.type) + (used ? " used" : " unused"));
      ZoneRecord* zone = AddZone(c.type, 0, "Name");
      AppendMenuItemText(kZoneMenuId, "old");
      zone->usedInPreset = used;
      Show(gZoneCount - 1);
      CreateZoneLibraryList();
      SetField(zone->name, "Renamed");
      UpdateZoneLibraryCell();
      const std::string row = std::string(used ? "\xA5 " : "  ") + c.letter + " Renamed        ";
      EXPECT_EQ(ListWindowRows(kZoneLibrary).back(), row);
      EXPECT_EQ(GetMenuItemText(kZoneMenuId, static_cast<int16_t>(gZoneCount + 2)), "Renamed");
    }
  }
}

}  // namespace
