// Selecting in the Sample Editor's waveform on the ramp of one second (44,100 frames) at the
// window's least size: waveform 45..527 (481 columns, 91 frames a column), the pointer held to
// 45..526. Clicks, drags and Shift-clicks under scripted input, Select All, Return, the columns
// drawn from the cache, and the edited zone given the selection.
#include <gtest/gtest.h>

#include <atomic>

#include "app/menus/EditCommands.h"
#include "app/menus/MenuBar.h"
#include "data/libraries/EditorSelection.h"
#include "data/libraries/Libraries.h"
#include "app/alerts/Alerts.h"
#include "data/records/Memory.h"
#include "data/records/ZoneDefaults.h"
#include "data/setup/SetupChanged.h"
#include "platform/ui/controls/Menus.h"
#include "platform/ui/events/Events.h"
#include "platform/ui/windows/Desktop.h"
#include "tests/ui/sample/SampleEditorFixture.h"
#include "engine/voices/VoicePool.h"
#include "ui/sample/SampleEditorTick.h"
#include "ui/sample/SampleOverview.h"
#include "ui/sample/SampleSelectionKeys.h"
#include "ui/sample/SampleSelectionZones.h"
#include "ui/sample/SampleView.h"
#include "ui/sample/SampleWaveform.h"
#include "ui/sample/SampleZoneFromSelection.h"
#include "ui/setup/SetupWindowState.h"

namespace {

// A pointer at x falls in column x - 45, so x = 145 is column 100 and, at 91 frames a column,
// frame 9,100. The expected values below are built this way.
constexpr int kLeft = 45;
constexpr int kRightLimit = 526;
// The height of the scripted pointer in these tests; only the horizontal position varies between
// cases.
constexpr int kMiddle = 184;
// 44,100 frames over 481 columns is about 91.7, taken as the whole number 91, so positions set by
// the pointer are exact multiples of 91.
constexpr int32_t kPerColumn = 91;

// Puts one zone of its own in slot 0 of the global zone table and makes it the edited zone, so a
// test can watch zone_ directly for what a command does. The table holds a pointer to this member,
// which is why TearDown has to take it out again.
class SampleSelectionTest : public SampleEditorTest {
 protected:
  void SetUp() override {
    SampleEditorTest::SetUp();
    InitZoneRecord(zone_, 0);
    gZones[0] = &zone_;
    gZoneCount = 1;
    gZoneToEdit.store(0);
    DrawSampleWaveform();
  }
  void TearDown() override {
    EXPECT_EQ(UnrunScriptSteps(), 0) << "script steps the loop never reached";
    // The slot points into this fixture, so it is emptied before the fixture goes and the table is
    // left with no dangling pointer.
    gZones[0] = nullptr;
    gZoneCount = 0;
    SampleEditorTest::TearDown();
  }
  // A Shift-click: its handler takes no part of the button's release.
  static void ShiftClick(int h, int v) {
    QTest::mousePress(DesktopHandle(), Qt::LeftButton, Qt::ShiftModifier, Q(Global(h, v)));
    Pump();
    QTest::mouseRelease(DesktopHandle(), Qt::LeftButton, Qt::ShiftModifier, Q(Global(h, v)));
    Pump();
  }
  // True when both items are enabled. A false result does not show that both are off, so the click
  // test asks about each item separately.
  static bool FadesEnabled() { return IsMenuItemEnabled(kEditMenuId, 16) && IsMenuItemEnabled(kEditMenuId, 17); }
  // Cut to the waveform's pane, so that comparing two images ignores whatever else the window
  // shows.
  static QImage Waveform() {
    const Rect r = PaneRect(kWaveformPane);
    return Image().copy(r.left, r.top, r.right - r.left, r.bottom - r.top);
  }
  ZoneRecord zone_{};
};

TEST_F(SampleSelectionTest, AClickWithoutMovementPlacesTheCursorAndTheAuditionGetsTheView) {
  // A selection is planted first so that its removal by the click can be seen.
  gSampleSelection = SampleSelection{1, {}, 100, 200};
  // Writing the selection record directly does not touch the menu, so the item is enabled by hand;
  // otherwise the check that the click disables it could pass without the click doing anything.
  EnableMenuItem(kEditMenuId, 16);
  Drag(145, kMiddle, {});
  EXPECT_EQ(gSampleSelection.exists, 0);
  EXPECT_EQ(gSampleSelection.lengthFrames, 0);
  EXPECT_EQ(gSampleCursorColumn, 100);
  EXPECT_EQ(gSampleCursor, 100 * kPerColumn);
  // Without a selection the audition zone covers the whole buffer, and the cursor counts only as
  // its play position.
  EXPECT_EQ(gSampleEditorZone.play.start, 0);
  EXPECT_EQ(gSampleEditorZone.play.length, 44100);
  EXPECT_EQ(gSampleEditorZone.play.playPosition, 100 * kPerColumn);
  EXPECT_EQ(zone_.play.playPosition, 100 * kPerColumn) << "no voice sounds: the edited zone's play position";
  EXPECT_FALSE(IsMenuItemEnabled(kEditMenuId, 16));
  EXPECT_FALSE(IsMenuItemEnabled(kEditMenuId, 17));
}

// The selection starts at the lower of anchor and pointer, while the cursor stays at the anchor.
// From 200 back to 100 the start is 55 * 91 = 5,005 and the cursor 155 * 91 = 14,105. A pointer at
// 600 is held to 526, which gives 126 columns, or 11,466 frames.
TEST_F(SampleSelectionTest, DragsSelectBetweenAnchorAndPointerHeldToTheWaveform) {
  struct Case {
    const char* what;
    int from, to;
    int32_t start, length, cursor;
  };
  const Case cases[] = {
      {"left to right", 100, 200, 55 * kPerColumn, 100 * kPerColumn, 55 * kPerColumn},
      {"right to left", 200, 100, 55 * kPerColumn, 100 * kPerColumn, 155 * kPerColumn},
      {"past the left edge", 100, 10, 0, 55 * kPerColumn, 55 * kPerColumn},
      {"past the right edge", 400, 600, 355 * kPerColumn, (kRightLimit - 400) * kPerColumn, 355 * kPerColumn},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gSampleSelection = SampleSelection{};
    // The stop halfway makes the selection follow two moves, so it has to be extended and not
    // merely set once.
    Drag(c.from, kMiddle, {{(c.from + c.to) / 2, kMiddle}, {c.to, kMiddle}});
    EXPECT_EQ(gSampleSelection.exists, 1);
    EXPECT_EQ(gSampleSelection.startFrame, c.start);
    EXPECT_EQ(gSampleSelection.lengthFrames, c.length);
    EXPECT_EQ(gSampleCursor, c.cursor);
    EXPECT_EQ(gSampleEditorZone.play.start, c.start) << "the audition follows";
    EXPECT_EQ(gSampleEditorZone.play.length, c.length);
    EXPECT_EQ(gSampleEditorZone.play.end, c.start + c.length);
    EXPECT_TRUE(FadesEnabled());
    EXPECT_EQ(gSampleSelectionTracking, 0);
  }
  // The picture is that of the last case, selected from x = 400 to the right limit. These checks
  // depend on that case staying last in the table.
  const Rect r = PaneRect(kWaveformPane);
  EXPECT_GT(CountColour(MakeRect(400, r.top, kRightLimit, r.bottom), Rgb8(HighlightColour())), 100);
  EXPECT_EQ(CountColour(MakeRect(r.left, r.top, 399, r.bottom), Rgb8(HighlightColour())), 0);
  Capture("sample_selection_drag");
}

TEST_F(SampleSelectionTest, TheAuditionZonesVoiceJumpsToTheCursorAndToTheSelection) {
  // The pool is rebuilt and the active list emptied here and again at the end, so the voice pushed
  // below is the one sounding and does not stay listed after the test.
  BuildFreeVoiceList();
  gActiveVoices = nullptr;
  Voice* v = PopFreeVoice();
  v->Zone = &gSampleEditorZone;
  v->ZoneCopy = gSampleEditorZone.play;
  v->ZoneCopy.length = 1;  // shorter than a buffer: jumps go straight there
  // A position that is neither the cursor's 9,100 nor the selection's start at 5,005, so a jump to
  // either shows.
  v->Position = 20000;
  v->FadeFactor = -1.0f;
  PushActiveVoice(v);
  Drag(145, kMiddle, {});
  EXPECT_EQ(v->Position, 100 * kPerColumn) << "the newest voice jumps to the cursor";
  EXPECT_EQ(v->ZoneCopy.start, 0);
  EXPECT_EQ(v->ZoneCopy.length, 44100);
  v->Position = 20000;
  v->FadeFactor = -1.0f;  // the cursor's jump crossfaded; that crossfade is over
  Drag(100, kMiddle, {{200, kMiddle}});
  EXPECT_EQ(v->ZoneCopy.start, 55 * kPerColumn) << "the voice takes the selection";
  EXPECT_EQ(v->ZoneCopy.length, 100 * kPerColumn);
  EXPECT_EQ(v->Position, 55 * kPerColumn) << "and jumps to its start";
  v->Position = 20000;
  // The click lies right of the middle, so the right edge moves and the selection now ends at
  // 5,005 + 13,650 = 18,655. The voice's position of 20,000 is past that end and still stays as it
  // is.
  ShiftClick(250, kMiddle);
  EXPECT_EQ(v->ZoneCopy.length, 150 * kPerColumn);
  EXPECT_EQ(v->Position, 20000) << "a Shift-click does not jump";
  gActiveVoices = nullptr;
  BuildFreeVoiceList();
}

// The edge on the clicked side of the middle moves and the other stays. A click at 120 puts the
// left edge in column 75 and keeps the right one in column 155, leaving 80 columns. Exactly at the
// middle the left edge moves. In each case the cursor lands on the left edge as it was before the
// click, even when that edge has moved.
TEST_F(SampleSelectionTest, ShiftClickMovesTheNearerEdgeAndTheCursorGoesToTheOldLeftEdge) {
  struct Case {
    const char* what;
    int x;
    int32_t start, length;
  };
  // The selection 100..200 (frames 5,005 and 9,100 long); its middle is x = 150.
  const Case cases[] = {
      {"right of the middle", 250, 55 * kPerColumn, 150 * kPerColumn},
      {"left of the middle", 120, 75 * kPerColumn, 80 * kPerColumn},
      {"at the middle", 150, 105 * kPerColumn, 50 * kPerColumn},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gSampleSelection = SampleSelection{};
    gSampleCursorState = 0;
    Drag(100, kMiddle, {{200, kMiddle}});
    ShiftClick(c.x, kMiddle);
    EXPECT_EQ(gSampleSelection.exists, 1);
    EXPECT_EQ(gSampleSelection.startFrame, c.start);
    EXPECT_EQ(gSampleSelection.lengthFrames, c.length);
    EXPECT_EQ(gSampleCursor, 55 * kPerColumn);
    EXPECT_EQ(gSampleEditorZone.play.start, c.start);
    EXPECT_EQ(gSampleEditorZone.play.length, c.length);
  }
}

TEST_F(SampleSelectionTest, SelectAllAndReturn) {
  SelectAllCommand();
  EXPECT_EQ(gSampleSelection.exists, 1);
  EXPECT_EQ(gSampleSelection.startFrame, 0);
  EXPECT_EQ(gSampleSelection.lengthFrames, 44100);
  EXPECT_TRUE(FadesEnabled());
  SetSampleViewStart(10000);
  gSampleViewLength = 20000;
  DrawSampleWaveform();
  // The cursor is put at the far end of the view 10,000..30,000. Return takes it to the start of
  // the view, not of the buffer.
  gSampleCursor = 30000;
  ReturnKeyCommand();
  EXPECT_EQ(gSampleCursor, 10000);
  EXPECT_EQ(gSampleCursorColumn, 0);
  EXPECT_EQ(gSampleSelection.exists, 0);
  EXPECT_EQ(gSampleSelection.startFrame, 0);
  EXPECT_EQ(gSampleSelection.lengthFrames, 0);
  // The selection's rectangle collapses to no width at the waveform's left edge.
  EXPECT_EQ(gSampleSelection.rect.left, kLeft);
  EXPECT_EQ(gSampleSelection.rect.right, kLeft);
  EXPECT_FALSE(IsMenuItemEnabled(kEditMenuId, 16));
  EXPECT_EQ(zone_.play.playPosition, 10000);
}

TEST_F(SampleSelectionTest, ColumnsFromTheCacheEqualAFullRedraw) {
  // Peak lines (91 frames a column) and joined lines (one frame a column).
  for (int32_t length : {44100, 300}) {
    SCOPED_TRACE(length);
    gSampleViewLength = length;
    gSampleSelectionColour = HighlightColour();
    gSampleSelection = SampleSelection{};
    DrawSampleWaveform();
    const QImage plain = Waveform();
    DrawWaveformFromCache();
    EXPECT_EQ(Waveform(), plain);
    // Read after the draw for the current view length: 91 in the first pass and 1 in the second.
    // The selection thus covers the same 100 columns from column 40 in both, as 9,100 frames and
    // then as 100.
    const int32_t s = gSampleEditorState.framesPerColumn;
    gSampleSelection = SampleSelection{1, {}, 40 * s, 100 * s};
    DrawSampleWaveform();
    const QImage selected = Waveform();
    DrawWaveformFromCache();
    // Painting the selected columns over the cached waveform has to give the same pixels as the
    // full draw that knew of the selection.
    DrawCachedColumns(40, 141, true);
    EXPECT_EQ(Waveform(), selected);
  }
}

// Start and length are also kept as units of 1,024 frames and a remainder: 3,000 is 2 * 1,024 +
// 952 and 5,000 is 4 * 1,024 + 904.
TEST_F(SampleSelectionTest, TheEditedZoneTakesTheSelectionOrItsOwnRegion) {
  gSetupChanged = 0;
  SetZoneFromSelectionCommand();
  EXPECT_EQ(zone_.play.start, 0) << "no selection: nothing";
  EXPECT_EQ(gSetupChanged, 0);
  gSampleSelection = SampleSelection{1, {}, 3000, 5000};
  SetZoneFromSelectionCommand();
  EXPECT_EQ(zone_.play.start, 3000);
  EXPECT_EQ(zone_.play.absoluteStart, 3000);
  EXPECT_EQ(zone_.play.length, 5000);
  EXPECT_EQ(zone_.play.end, 8000);
  EXPECT_EQ(zone_.startUnits, 2);
  EXPECT_EQ(zone_.startRemainder, 952);
  EXPECT_EQ(zone_.lengthUnits, 4);
  EXPECT_EQ(zone_.lengthRemainder, 904);
  EXPECT_EQ(gSetupChanged, 1);
  // A region past the buffer (from a loaded Setup) is brought inside it.
  zone_.play.start = 40000;
  zone_.play.length = 10000;
  // The zone's own start and length are used although a selection still exists. The region would
  // end at 50,000, so the start is kept and the length cut to 44,100 - 40,000 = 4,100.
  ResyncZoneRegionCommand();
  EXPECT_EQ(zone_.play.absoluteStart, 40000);
  EXPECT_EQ(zone_.play.length, 4100);
  EXPECT_EQ(zone_.play.end, 44100);
}

// A step is 1,024 frames and leaves the remainders alone. Left takes 2,148 to 1,124 and lengthens
// 3,122 to 4,146, so the end stays at 5,270. From 41 * 1,024 = 41,984, right is refused because a
// start of 43,008 with the old length of 2,098 would reach 45,106, past the buffer's 44,100.
TEST_F(SampleSelectionTest, OptionArrowsStepTheZoneByOneUnit) {
  struct Case {
    const char* what;
    int arrow;  // left, right, up, down
    int32_t start, length;  // before: start units 2 + 100, length units + 50
    int32_t newStart, newLength;
  };
  const Case cases[] = {
      {"left: one unit earlier, the end kept", 0, 2148, 3122, 1124, 4146},
      {"left at the buffer's start", 0, 100, 3122, 100, 3122},
      {"right: one unit later, the end kept", 1, 2148, 3122, 3172, 2098},
      {"right refused on a zone of one unit", 1, 2148, 1074, 2148, 1074},
      {"right stops where the length still fits", 1, 41 * 1024, 2098, 41 * 1024, 2098},
      {"up: one unit longer", 2, 2148, 3122, 2148, 4146},
      {"up stops at the buffer's end", 2, 41 * 1024, 2098, 41 * 1024, 2098},
      {"down: one unit shorter", 3, 2148, 3122, 2148, 2098},
      {"down on two units leaves one and the remainder", 3, 2148, 2098, 2148, 1074},
      {"down refused on a zone of one unit", 3, 2148, 1074, 2148, 1074},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gSampleSelection = SampleSelection{1, {}, c.start, c.length};
    SetZoneFromSelectionCommand();
    // The selection served to load the case into the zone. It is switched off so that the arrow
    // steps the edited zone and not the audition zone.
    gSampleSelection.exists = 0;
    OptionArrowCommand(c.arrow);
    EXPECT_EQ(zone_.play.absoluteStart, c.newStart);
    EXPECT_EQ(zone_.play.length, c.newLength);
    EXPECT_EQ(zone_.play.end, c.newStart + c.newLength);
    EXPECT_EQ(zone_.lengthUnits, c.newLength / 1024);
  }
  // With a selection the audition zone steps and the selection follows it.
  Drag(100, kMiddle, {{200, kMiddle}});
  const int32_t end = gSampleEditorZone.play.end;
  OptionArrowCommand(0);
  // The start of 5,005 is 4 units and 909 frames; one unit earlier it is 3 * 1,024 + 909 = 3,981,
  // with the end still at 14,105.
  EXPECT_EQ(gSampleEditorZone.play.absoluteStart, (55 * kPerColumn) % 1024 + 3 * 1024);
  EXPECT_EQ(gSampleEditorZone.play.end, end);
  EXPECT_EQ(gSampleSelection.startFrame, gSampleEditorZone.play.absoluteStart);
  EXPECT_EQ(gSampleSelection.lengthFrames, end - gSampleSelection.startFrame);
}

TEST_F(SampleSelectionTest, ZoneNamesGiveBothEndsInSecondsCutToTheField) {
  const std::pair<int32_t, const char*> cases[] = {
      {88200, "Rgn 2.0 > 3.5"},
      {4410000, "Rgn 100.0 > 101"},
  };
  for (const auto& [start, name] : cases) {
    // Room for 15 characters and the terminator. The second name would end in 101.5, and the cut
    // falls just before the point.
    char field[16];
    NameZoneForSelection(field, start, 66150);
    EXPECT_STREQ(field, name);
  }
}

TEST_F(SampleSelectionTest, ASelectionOnAKeyBecomesANewZoneTunedToTheKey) {
  const int32_t count = gZoneCount;
  gSampleSelection = SampleSelection{1, {}, 4410, 8820};
  // Raising the count alone makes the table look full; it is put back before the next call.
  gZoneCount = kMaxZones;
  // Posted ahead of the call, because the alert waits for its answer inside it.
  PostEvent(EventRecord{kKeyDown, 13, 0, {}, 0});
  NewZoneFromSelection(27);
  EventRecord left;
  EXPECT_FALSE(TakeInputEvent(left)) << "the alert took the Return";
  EXPECT_EQ(LastNoteAlertCode(), 26) << "Library Full!";
  gZoneCount = count;
  NewZoneFromSelection(2);
  EXPECT_EQ(gZoneCount, count) << "a pane left of the keys";
  // Panes count up from the first key shown, so this is the pane of key 61 wherever the keyboard
  // starts.
  NewZoneFromSelection(kFirstKeyPane + 61 - gKeyboardFirstKey);
  ASSERT_EQ(gZoneCount, count + 1);
  ZoneRecord* made = gZones[count];
  ASSERT_NE(made, nullptr);
  EXPECT_STREQ(made->name, "Rgn 0.1 > 0.3");
  EXPECT_EQ(made->play.absoluteStart, 4410);
  EXPECT_EQ(made->play.length, 8820);
  EXPECT_EQ(made->play.end, 13230);
  EXPECT_EQ(made->play.range, 44100);
  EXPECT_EQ(gZoneToEdit.load(), count);
  // Key 61 at its plain pitch of 6,100 cents: one semitone below the zone's own.
  EXPECT_EQ(made->transpose, -100);
  EXPECT_EQ(made->fineTune, 0);
  // TearDown empties slot 0 alone, so the new zone is taken out of the table here, before its
  // memory is freed.
  gZones[count] = nullptr;
  gZoneCount = count;
  FreeMemory(made);
}

}  // namespace
