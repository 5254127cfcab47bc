// The Zone editor's region panes through their handlers, with real Qt input scripted from the
// periodic task: typed and Option-clicked positions, the displays, the clamp at the buffer's
// end, the Table panes' "Dynamic", the link with alert 107 and the looks.
#include <QMenu>
#include <QTest>

#include "data/records/TableDefaults.h"
#include "data/records/ZoneRegion.h"
#include "data/samples/SampleBufferSize.h"
#include "platform/Clock.h"
#include "platform/ui/drawing/Text.h"
#include "tests/app/fields/FieldFixture.h"
#include "tests/ui/editors/ZoneHandlerFixture.h"
#include "app/menus/PopupMenus.h"
#include "platform/ui/controls/Menus.h"
#include "ui/editors/PositionDisplay.h"
#include "ui/editors/TablePopups.h"
#include "ui/editors/ZoneUndo.h"
#include "ui/sample/StatusLines.h"

namespace {

constexpr int32_t kBuffer = 441000;  // 10 s: 430 units + 680

// Gives the region tests a buffer length with known limits and a zone with a known region. The
// frame count and play position are globals, so TearDown puts them back for the tests that follow.
class ZoneRegionFieldsTest : public ZoneHandlerTest {
 protected:
  void SetUp() override {
    ZoneHandlerTest::SetUp();
    savedFrames_ = gSampleFrames;
    gSampleFrames = kBuffer;
    BuildPopupMenus();
    // Zones that already exist get their menu rows here; a test that adds zones and wants to
    // choose them as links must append their rows itself.
    for (int32_t z = 0; z < gZoneCount; ++z) AppendMenuItemText(kZoneMenuId, BoundedField(gZones[z]->name));
  }
  void TearDown() override {
    gSampleFrames = savedFrames_;
    gCurrentPlayPosition = 0;
    ZoneHandlerTest::TearDown();
  }
  // A zone of `type` with a region, shown.
  ZoneRecord* ShownWith(int32_t type, int32_t start, int32_t length) {
    // The region is written before the zone is shown, and the drawings are cleared last, so text
    // found afterwards comes from the edit under test.
    ZoneRecord* zone = AddZone(type, 0, "Edited");
    WriteZoneRegion(*zone, {start, length});
    Show(zone->index);
    ClearDrawings();
    return zone;
  }
  // Takes an event off the queue if there is one, so a false result also consumes that event.
  static bool QueueEmpty() {
    EventRecord e;
    return !TakeInputEvent(e);
  }
  int32_t savedFrames_ = 0;
};

// A position typed in seconds is turned into whole milliseconds and then frames, dropping the
// fraction: 1.001 s is 1001 x 44.1 = 44144 frames, which reads back as 1.000. In units mode a
// plain click edits the count of 1024 frames and Shift edits the remainder, each keeping the other
// part: 3 units typed over 20 units + 5 gives 3077.
TEST_F(ZoneRegionFieldsTest, TypedPositionsInMillisecondsAndUnits) {
  struct Case {
    const char* what;
    int16_t pane;
    bool inUnits;
    int16_t modifiers;
    const char* typed;
    int32_t start;
    int32_t length;
    const char* shown;
    int16_t face;
  };
  // The zone: start 10 units (10240), length 20 units + 5 (20485).
  const Case cases[] = {
      {"start 5 s", kStartPane, false, 0, "5", 220500, 20485, "5.000", 0},
      // 9535 ms at most: trunc(9535 x 44.1) frames, which show as 9534 ms
      {"start past the limit", kStartPane, false, 0, "99", 420493, 20485, "9.534", 0},
      {"start units", kStartPane, true, 0, "7", 7168, 20485, "7", kUnitsFace},
      {"start remainder", kStartPane, true, kShiftKey, "100", 10340, 20485, "100", kUnitsWithRemainderFace},
      {"length ms", kLengthPane, false, kShiftKey, "1.001", 10240, 44144, "1.000", 0},
      {"length units", kLengthPane, true, 0, "3", 10240, 3077, "3", kUnitsWithRemainderFace},
      {"length remainder 0", kLengthPane, true, kShiftKey, "0", 10240, 20480, "0", kUnitsFace},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gPreferences.showLengthInKSamples = c.inUnits ? 1 : 0;
    // A new zone for each case, so no case starts from the result of the one before. The start
    // limit follows from its length: 441000 - 20485 = 420515 frames, or 9535 whole milliseconds.
    ZoneRecord* zone = ShownWith(kZonePlay, 10240, 20485);
    TypeInto(c.pane, c.typed, c.modifiers);
    // The start is held in three fields and the length in two, with the end derived from them; an
    // edit must keep all of them in step.
    EXPECT_EQ(zone->play.absoluteStart, c.start);
    EXPECT_EQ(zone->play.start, c.start);
    EXPECT_EQ(zone->play.startCopy, c.start);
    EXPECT_EQ(zone->play.baseLength, c.length);
    EXPECT_EQ(zone->play.length, c.length);
    EXPECT_EQ(zone->play.end, c.start + c.length);
    // Units and remainder are a second form of the same position and must add up to it, as 20 x
    // 1024 + 5 = 20485.
    EXPECT_EQ(zone->startUnits * 1024 + zone->startRemainder, c.start);
    EXPECT_EQ(zone->lengthUnits * 1024 + zone->lengthRemainder, c.length);
    EXPECT_EQ(TextIn(c.pane), c.shown);
    EXPECT_EQ(FaceIn(c.pane), c.face);
    EXPECT_EQ(gZoneUndo.state, 0);
    EXPECT_EQ(gZoneUndo.image.play.absoluteStart, 10240) << "the snapshot is taken first";
  }
}

TEST_F(ZoneRegionFieldsTest, ARecZoneLengthStaysAtLeast23MillisecondsOrOneUnit) {
  ZoneRecord* zone = ShownWith(kZoneRec, 0, 44100);
  TypeInto(kLengthPane, "0.001");
  EXPECT_EQ(zone->play.baseLength, 1014);  // trunc(23 x 44.1)
  gPreferences.showLengthInKSamples = 1;
  // The zone arrives here with 1014 frames, less than one unit; typing 0 is raised to 1.
  TypeInto(kLengthPane, "0");
  EXPECT_EQ(zone->lengthUnits, 1);
}

// An Option click rounds the play position down to a whole unit. For the length, the start's unit
// is subtracted from the position's: 12 - 5 = 7 units. Where both lie in the same unit, the length
// keeps its 3 units and loses the remainder of 9. A start past the end lands on the last frame
// with a length of 1.
TEST_F(ZoneRegionFieldsTest, OptionTakesThePlayPositionAndThePaneShowsWhatWasStored) {
  struct Case {
    const char* what;
    int16_t pane;
    int32_t position;
    int32_t start;
    int32_t length;
  };
  // The zone: start 5 units + 7, length 3 units + 9.
  const Case cases[] = {
      {"start", kStartPane, 9 * 1024 + 600, 9 * 1024, 3 * 1024 + 9},
      {"start past the end", kStartPane, kBuffer + 5000, kBuffer - 1, 1},
      {"length inside the start unit", kLengthPane, 5 * 1024 + 600, 5 * 1024 + 7, 3 * 1024},
      {"length beyond it", kLengthPane, 12 * 1024 + 1, 5 * 1024 + 7, 7 * 1024},
      {"length past the end", kLengthPane, kBuffer + 4096, 5 * 1024 + 7, kBuffer - (5 * 1024 + 7)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ZoneRecord* zone = ShownWith(kZonePlay, 5 * 1024 + 7, 3 * 1024 + 9);
    gCurrentPlayPosition = c.position;
    ClickWith(c.pane, kOptionKey);
    EXPECT_EQ(zone->play.absoluteStart, c.start);
    EXPECT_EQ(zone->play.baseLength, c.length);
    // In the last case the units alone would give 434 - 5 = 429, or 439296 frames from 5127, which
    // runs past the end. The length is cut to 441000 - 5127 = 435873.
    EXPECT_LE(zone->play.end, kBuffer);
    const int32_t stored = c.pane == kStartPane ? c.start : c.length;
    // The pane holds whole milliseconds of the stored position, not of the clicked one: 9216
    // frames give 208.
    EXPECT_EQ(ZonePane(c.pane)->value, stored * 10 / 441);
  }
}

// The range is limited by the whole buffer and not by what remains after the start: 99 s becomes
// 441000 frames although the region starts at 2048. 2.5 s is 110250 frames.
TEST_F(ZoneRegionFieldsTest, TheRangeIsEditedWithoutTouchingTheRegion) {
  ZoneRecord* zone = ShownWith(kZonePlay, 2048, 4096);
  TypeInto(kRangePane, "2.5");
  EXPECT_EQ(zone->play.range, 110250);
  EXPECT_EQ(zone->rangeUnits * 1024 + zone->rangeRemainder, 110250);
  EXPECT_EQ(zone->play.absoluteStart, 2048);
  TypeInto(kRangePane, "99");
  EXPECT_EQ(zone->play.range, kBuffer);
  ZoneRecord* dynL = ShownWith(kZoneDynL, 0, 4096);
  gPreferences.showLengthInKSamples = 1;
  TypeInto(kLengthPane, "12");  // a DynL zone's pane 28 is its range
  EXPECT_EQ(dynL->rangeUnits, 12);
  // The same pane edits the length in other zone kinds, so the length must be shown to be
  // untouched here.
  EXPECT_EQ(dynL->play.baseLength, 4096);
}

// Choosing "Dynamic" sets both the table and the -1 mark that the play record carries, and takes
// the length pane out of use. Choosing "--" must undo all three and draw the typed length again.
TEST_F(ZoneRegionFieldsTest, DynamicAndBackOnARecZonesLength) {
  ZoneRecord* zone = ShownWith(kZoneRec, 0, 44100);
  Choose(29, 6);  // "Dynamic"
  EXPECT_EQ(zone->lengthTable, kDynamicTable);
  EXPECT_EQ(zone->play.dynamicLength, -1);
  EXPECT_FALSE(Active(kLengthPane));
  ClearDrawings();
  Choose(29, 5);  // "--"
  EXPECT_EQ(zone->lengthTable, 0);
  EXPECT_EQ(zone->play.dynamicLength, 0);
  EXPECT_TRUE(Active(kLengthPane));
  EXPECT_EQ(TextIn(kLengthPane), "1.000");
  EXPECT_EQ(gAlternateZoneValuesShown, 0);
  ZoneRecord* play = ShownWith(kZonePlay, 0, 44100);
  Choose(27, 4);  // "Ignore"
  EXPECT_EQ(play->relativeStartTable, kIgnoreTable);
  EXPECT_EQ(play->play.relativeStartCurve, nullptr);
  // The record is copied after "Ignore" was chosen, so the snapshot compared below must be the one
  // taken for the dismissed menu's pane or hold the same table.
  const ZoneRecord before = *play;
  Choose(31, 0);  // dismissed: the snapshot stays
  EXPECT_EQ(gZoneUndo.state, 0);
  EXPECT_EQ(gZoneUndo.image.absoluteStartTable, before.absoluteStartTable);
}

// Links go one level deep: a zone that is itself linked cannot be a target. A zone whose link is
// its own index counts as unlinked and shows "None", which is also how a link is removed.
TEST_F(ZoneRegionFieldsTest, LinksAcceptedToItselfAndRefusedWithAlert107) {
  ZoneRecord* z1 = AddZone(kZonePlay, 0, "One");
  ZoneRecord* z2 = AddZone(kZonePlay, 0, "Two");
  ZoneRecord* z3 = AddZone(kZonePlay, 0, "Three");
  // SetUp ran before these zones existed, so their rows are added now; without them the chosen
  // items would not be in the menu.
  for (ZoneRecord* z : {z1, z2, z3}) AppendMenuItemText(kZoneMenuId, BoundedField(z->name));
  // Zone 0 is item 3, as two items come before the zones.
  const auto item = [](const ZoneRecord* z) { return z->index + 3; };
  Show(z1->index);
  Choose(kInputOrLinkPane, item(z2));
  EXPECT_EQ(z1->play.linkedZone, z2->index);
  EXPECT_EQ(TextIn(kInputOrLinkPane), "Two");
  EXPECT_FALSE(Active(kStartPane));
  EXPECT_EQ(ZonePane(kStartPane)->face & kItalicFace, kItalicFace);
  EXPECT_FALSE(Active(78));
  Show(z3->index);
  // The last argument posts a Return after the choice, which the alert needs in order to close.
  Choose(kInputOrLinkPane, item(z1), true);  // Z1 is linked itself
  // A Return still in the queue would mean that no alert had appeared to take it.
  EXPECT_TRUE(QueueEmpty()) << "the alert took the Return";
  EXPECT_EQ(z3->play.linkedZone, z3->index);
  EXPECT_EQ(TextIn(kInputOrLinkPane), "None");
  EXPECT_TRUE(Active(kStartPane));
  EXPECT_EQ(ZonePane(kStartPane)->face & kItalicFace, 0);
  Choose(kInputOrLinkPane, item(z2));  // Z2 is not linked
  EXPECT_EQ(z3->play.linkedZone, z2->index);
  EXPECT_EQ(TextIn(kInputOrLinkPane), "Two");
  Choose(kInputOrLinkPane, item(z3));  // itself
  EXPECT_EQ(z3->play.linkedZone, z3->index);
  EXPECT_EQ(TextIn(kInputOrLinkPane), "None");
  EXPECT_TRUE(Active(kStartPane));
  ZoneRecord* rec = AddZone(kZoneRec);
  Show(rec->index);
  // In the link menu item 3 would be zone 0; here it is stored counting from zero, as input 2.
  Choose(kInputOrLinkPane, 3);  // a Rec. zone's pane 10 is its input: input pair C
  EXPECT_EQ(rec->inputSetting, 2);
  EXPECT_EQ(rec->play.linkedZone, rec->index) << "a Rec. zone has no link";
}

}  // namespace
