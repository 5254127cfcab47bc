// The Presets window: the list made at start-up, the double click and Select on stored, empty
// and current slots with questions 12 and 43, Store and Store As through dialog 140, Clear with a
// failing allocation, Delete, the sample-file mode by the mouse's position, links and unlinks,
// and the Zone marks of stored Presets.
#include <gtest/gtest.h>

#include <QMenu>
#include <cstring>
#include <functional>

#include "app/menus/MenuBar.h"
#include "app/menus/MenuCommands.h"
#include "data/codecs/MacRoman.h"
#include "data/hooks/DataUiHooks.h"
#include "data/files/FileSpecImage.h"
#include "data/libraries/ZoneRows.h"
#include "data/records/SampleFileRecord.h"
#include "data/records/ZoneRecord.h"
#include "data/setup/PresetStore.h"
#include "tests/ui/presets/PresetsWindowFixture.h"
#include "tests/ui/setup/MenuWatch.h"
#include "ui/libraries/ListWindow.h"
#include "ui/libraries/ZoneLibrary.h"
#include "ui/presets/PresetFileLinks.h"
#include "ui/presets/PresetSlotCommands.h"
#include "ui/presets/StorePresetDialog.h"
#include "ui/presets/ZoneMarks.h"
#include "ui/setup/PresetSelection.h"

namespace {

// Runs the Presets commands as a user would, by clicks, menu commands or direct calls, and then
// compares three things that must agree: the stored slots in gPresets, the working copy
// gCurrentPreset and the text of the list rows. Answers are queued with PostKey before the
// command, because a question is asked and answered inside the call. Return (13) presses an
// alert's first button and Escape (27) its second, so which of them means "Yes" depends on the
// question: Return creates an empty slot's Preset, while Escape confirms Clear and Delete. Slots
// count from 0 and the numbers in rows and names from 1, so slot 5 holds "Preset Nr  6".
constexpr const char* kInitRow = "  1     Init Preset         -             ---";

TEST_F(PresetsWindowTest, TheListShowsPresetOneAndOneHundredTwentySevenEmptySlots) {
  const std::vector<std::string> rows = PresetListRows();
  ASSERT_EQ(rows.size(), 128u);
  EXPECT_EQ(rows[0], kInitRow);
  EXPECT_EQ(rows[1], "  2     empty preset        -             ---           ");
  EXPECT_EQ(rows[127], "128     empty preset        -             ---           ");
  EXPECT_EQ(SelectedPresetRow(), 0);
  const Pane* list = PaneOf(kPresetsWindow, kPresetListPane);
  EXPECT_EQ(list->font, 4);
  EXPECT_EQ(list->face, 32);
  EXPECT_EQ(list->textSize, 10);
  CapturePresets("presets-window");
}

// Each case starts with Init Preset current in slot 0 and "Third" stored in slot 3.
TEST_F(PresetsWindowTest, ADoubleClickMakesTheRowsPresetCurrentAskingFirst) {
  struct Case {
    const char* what;
    int32_t row;
    bool edited;
    int answer;  // 0 none, 1 the first button, 2 the second
    bool failAllocation;
    int32_t current;       // afterwards
    const char* slot0;     // the stored Preset 1's name afterwards
    const char* working;   // the working copy's name afterwards
    bool rowSelected;
  };
  const Case cases[] = {
      {"a stored Preset, nothing edited", 3, false, 0, false, 3, "Init Preset", "Third", true},
      {"edits stored first with Yes", 3, true, 1, false, 3, "Edited", "Third", true},
      {"edits dropped with Cancel", 3, true, 2, false, 3, "Init Preset", "Third", true},
      {"the current row does nothing", 0, true, 0, false, 0, "Init Preset", "Edited", true},
      {"an empty slot created", 5, false, 1, false, 5, "Init Preset", "Preset Nr  6", true},
      {"an empty slot left with Cancel", 5, false, 2, false, 0, "Init Preset", "Init Preset", false},
      {"an empty slot without memory", 5, false, 1, true, 0, "Init Preset", "Init Preset", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Stored(3, "Third");
    if (c.edited) {
      SetField(gCurrentPreset.name, "Edited");
      gPresetModified = 1;
    }
    allocationAlerts_ = 0;
    // Armed only after Stored has allocated slot 3's record, so the single failure falls on the
    // Preset that the double click tries to create in slot 5.
    if (c.failAllocation) FailNextAllocations(1);
    DoubleClickRow(c.row);
    // DoubleClickRow leaves its second click unpumped, so the answer is already waiting when Pump
    // handles that click and the question comes up.
    if (c.answer != 0) PostKey(c.answer == 1 ? 13 : 27);
    Pump();
    EventRecord left;
    EXPECT_FALSE(TakeInputEvent(left)) << "every question was asked";
    EXPECT_EQ(gPresetListCell, c.row);
    EXPECT_EQ(gCurrentPresetNumber.load(), c.current);
    EXPECT_EQ(gEditedPresetNumber.load(), c.current);
    EXPECT_EQ(gEditedPreset.load(), &gCurrentPreset);
    EXPECT_STREQ(gPresets[0]->name, c.slot0);
    EXPECT_STREQ(gCurrentPreset.name, c.working);
    EXPECT_EQ(Selected(c.row), c.rowSelected);
    EXPECT_EQ(allocationAlerts_, c.failAllocation ? 1 : 0);
    // Cases that end on slot 0 skip this: there the edits may rightly remain, as with the double
    // click on the current row, which keeps the name "Edited" and the modified flag.
    if (c.current != 0) {
      EXPECT_EQ(gCurrentPreset.activity, gPresets[c.current]->activity) << "the working copy shares the slot's block";
      EXPECT_EQ(gPresetModified.load(), 0);
    }
    if (c.row == 5) {
      EXPECT_EQ(gPresets[5] != nullptr, c.current == 5);
      EXPECT_EQ(Row(5), c.current == 5 ? "  6     Preset Nr  6        -             ---           "
                                       : "  6     empty preset        -             ---           ");
    }
    // Back to the start: slot 0 current with its stored copy, slot 3 and 5 empty.
    MakePresetCurrent(0);
    // The case answered with Yes stored "Edited" in slot 0, and making that slot current brings
    // the name back into the working copy, so both are renamed.
    SetField(gPresets[0]->name, "Init Preset");
    SetField(gCurrentPreset.name, "Init Preset");
    gPresetModified = 0;
    for (int32_t slot : {3, 5}) {
      // Slot 0 is current again by now; the working copy shares the activity block of its slot, so
      // slots 3 and 5 must not be current when their records go. Slot 5 is still null here after
      // the first case, and freeing null is expected to do nothing.
      FreePresetRecord(gPresets[slot]);
      gPresets[slot] = nullptr;
      WritePresetRow(slot, PresetRowWriter::SetupRead);
    }
    // Without this the next case's first click could fall within the double-click time of this one
    // and count as a second click.
    gLastMouseUpTime = 0;
  }
}

// Two quick clicks in the scroll bar scroll; they make no row current and ask nothing.
TEST_F(PresetsWindowTest, ADoubleClickInTheScrollBarOnlyScrolls) {
  Stored(3, "Third");
  ClickRow(3);
  Pump();
  // Row 3 holds a stored Preset and the flag is set, so a click wrongly taken as a double click on
  // the row would switch Presets and show in both checks below.
  gPresetModified = 1;
  DoubleClickRow(3, 324);
  PostKey(27);  // a question would take it as "Cancel" and switch all the same
  Pump();
  EXPECT_EQ(gCurrentPresetNumber.load(), 0);
  EXPECT_EQ(gPresetModified.load(), 1);
}

TEST_F(PresetsWindowTest, SelectTakesTheLastClickedRowAndReloadsTheCurrentOne) {
  // The current row with edits and Cancel: the stored copy comes back and is shown anew.
  SetField(gCurrentPreset.name, "Edited");
  gPresetModified = 1;
  ClickRow(0);
  Pump();
  // Read after the click has been handled, so the difference checked below comes from Select and
  // not from the click.
  const int32_t shown = gShownPresetNumber.load();
  PostKey(27);
  DoMenuCommand(kPresetsMenuId, 1);
  EXPECT_STREQ(gCurrentPreset.name, "Init Preset");
  EXPECT_EQ(gPresetModified.load(), 0);
  EXPECT_NE(gShownPresetNumber.load(), shown) << "the periodic task shows the reloaded copy";
  // An empty slot: question 12 and the new Preset's row, then it is current.
  ClickRow(6);
  Pump();
  PostKey(13);
  DoMenuCommand(kPresetsMenuId, 1);
  ASSERT_NE(gPresets[6], nullptr);
  // The mark stands one column further right than in the row a double click writes for a newly
  // created slot, so the expected texts of the two tests cannot be exchanged.
  EXPECT_EQ(Row(6), "  7     Preset Nr  7         -            ---           ");
  EXPECT_EQ(gCurrentPresetNumber.load(), 6);
  // Cancel on question 12 and a failed allocation leave the slot empty and deselect it.
  for (bool fail : {false, true}) {
    ClickRow(7);
    Pump();
    // Armed after Pump, so handling the click cannot use up the failure. This pass answers Return
    // to agree to the new Preset and so reach the allocation; the other pass answers Escape and
    // never gets that far.
    if (fail) FailNextAllocations(1);
    PostKey(fail ? 13 : 27);
    SelectPresetAtClick();
    EXPECT_EQ(gPresets[7], nullptr);
    EXPECT_FALSE(Selected(7));
    EXPECT_EQ(gCurrentPresetNumber.load(), 6);
  }
}

TEST_F(PresetsWindowTest, StoreWritesTheWorkingCopyAndItsOwnRow) {
  SetField(gCurrentPreset.name, "Kept");
  gCurrentPreset.sampleFileMode = 4;
  gPresetModified = 1;
  DoMenuCommand(kPresetsMenuId, 3);
  EXPECT_STREQ(gPresets[0]->name, "Kept");
  // Mode 4 puts an x in the mark column, where mode 0 has a hyphen.
  EXPECT_EQ(Row(0), "  1     Kept                x             ---         ");
  EXPECT_EQ(gPresetModified.load(), 0);
  EXPECT_EQ(gSetupChanged, 1);
}

// A quarter of the double-click time, in ticks, so the script's pace follows that setting: with 32
// ticks a quarter is 8, the digits are typed at tick 24 and the dialog is closed at tick 48.
uint32_t Quarter() { return GetDblTime() / 4; }
QWindow* Handle() { return FieldTestHandle(); }
// Dialog 140's items on the desktop (its content at 160, 120).
Point StoreButton() { return P(350, 214); }
// Desktop coordinates, content origin plus item offset: 265 - 160 and 214 - 120 put this point at
// 105, 94 inside the dialog. If the dialog moves, all three points must move with it.
Point CancelButton() { return P(265, 214); }
Point NumberItem() { return P(366, 144); }

TEST_F(PresetsWindowTest, StoreAsStoresUnderTheNumberChosenInItsDialog) {
  struct Case {
    const char* what;
    const char* typed;  // null: the number stays the current one
    std::function<void()> close;
    bool mouse;  // a button pressed, released on it the next tick
    bool fail;
    int32_t stored;  // the slot stored into, -1 for none
  };
  const Case cases[] = {
      {"typed and Return", "7", [] { QTest::keyClick(Handle(), Qt::Key_Return); }, false, false, 6},
      {"typed and Enter", "12", [] { QTest::keyClick(Handle(), Qt::Key_Enter); }, false, false, 11},
      {"typed and Store", "3", [] { QTest::mousePress(Handle(), Qt::LeftButton, {}, Q(StoreButton())); }, true, false, 2},
      {"Command-period", "9", [] { QTest::keyClick(Handle(), Qt::Key_Period, Qt::ControlModifier); }, false, false, -1},
      {"Cancel", "9", [] { QTest::mousePress(Handle(), Qt::LeftButton, {}, Q(CancelButton())); }, true, false, -1},
      {"an empty target without memory", "20", [] { QTest::keyClick(Handle(), Qt::Key_Return); }, false, true, -1},
      {"the current slot", nullptr, [] { QTest::keyClick(Handle(), Qt::Key_Return); }, false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MakePresetCurrent(0);
    SetField(gCurrentPreset.name, "Working");
    gCurrentPreset.keyZone[2][64] = 1;
    gPresetModified = 1;
    gSampleBufferModified = 1;
    gSetupChanged = 0;
    // Row 1 is neither the current slot nor the target of a case, so the cancelled cases can show
    // that the selection was left alone.
    SelectPresetRow(1);
    // Stays null for slot 0, which always holds a Preset; for the other targets it lets the check
    // below prove that the slot was empty before the store.
    const PresetRecord* before = c.stored > 0 ? gPresets[c.stored] : nullptr;
    uint32_t tick = 2;
    if (c.typed != nullptr) {
      ScriptAt(2, [] { QTest::mousePress(Handle(), Qt::LeftButton, {}, Q(NumberItem())); });
      ScriptAt(3, [] { QTest::mouseRelease(Handle(), Qt::LeftButton, {}, Q(NumberItem())); });
      ScriptAt(3 * Quarter(), [&c] {
        for (const char* d = c.typed; *d != '\0'; ++d) QTest::keyClick(Handle(), *d);
        // This Return ends the typing of the number but not the dialog: the closing step still has
        // to run, and in the Cancel case nothing is stored in spite of it.
        QTest::keyClick(Handle(), Qt::Key_Return);
      });
      tick = 6 * Quarter();
    }
    ScriptAt(tick, [&c] { c.close(); });
    if (c.mouse) ScriptAt(tick + 1, [&c] {
        // The release must land on the button that was pressed. The expected slot tells which: the
        // Store case expects slot 2, the Cancel case -1.
        QTest::mouseRelease(Handle(), Qt::LeftButton, {}, Q(c.stored >= 0 ? StoreButton() : CancelButton()));
      });
    // One tick before the closing step, so the dialog's own earlier work cannot take the failure
    // meant for the new slot's record.
    if (c.fail) ScriptAt(tick - 1, [] { FailNextAllocations(1); });
    // Must come before StorePresetAs, which returns only when the dialog has closed; the scripted
    // steps are what closes it.
    StartScript();
    StorePresetAs();
    // The steps hold references to this loop's case, so none may be left over to run in a later
    // round.
    EXPECT_EQ(UnrunScriptSteps(), 0);
    if (c.stored < 0) {
      EXPECT_EQ(gCurrentPresetNumber.load(), 0);
      EXPECT_EQ(gPresetModified.load(), 1);
      EXPECT_EQ(gSetupChanged, 0);
      EXPECT_EQ(SelectedPresetRow(), 1) << "the selection as it was";
    } else {
      ASSERT_NE(gPresets[c.stored], nullptr);
      EXPECT_EQ(before, nullptr);
      EXPECT_STREQ(gPresets[c.stored]->name, "Working");
      EXPECT_EQ(gCurrentPresetNumber.load(), c.stored);
      EXPECT_EQ(gEditedPresetNumber.load(), c.stored);
      EXPECT_EQ(gCurrentPreset.activity, gPresets[c.stored]->activity);
      EXPECT_EQ(gPresetModified.load(), 0);
      EXPECT_EQ(gSampleBufferModified.load(), 0);
      EXPECT_EQ(gSetupChanged, 1);
      EXPECT_EQ(SelectedPresetRow(), c.stored);
      EXPECT_EQ(gClickedPresetRow, c.stored);
      char row[80];
      std::snprintf(row, sizeof row, "%3d     Working             -            ---           ", c.stored + 1);
      EXPECT_EQ(Row(c.stored), row);
    }
    // Slot 0 is kept, as each case starts from it. The last case in the table stores into slot 0,
    // so no freed slot is the current one when the loop ends.
    for (int32_t slot = 1; slot < kMaxPresets; ++slot) {
      FreePresetRecord(gPresets[slot]);
      gPresets[slot] = nullptr;
    }
    FlushEvents();
  }
}

TEST_F(PresetsWindowTest, ClearMakesTheNewPresetFirstAndChangesNothingWithoutMemory) {
  Stored(4, "Four");
  MakePresetCurrent(4);
  SetField(gCurrentPreset.name, "Edited");
  gPresetModified = 1;
  gSampleBufferModified = 1;
  PresetRecord* const old = gPresets[4];
  // "Cancel" is the first button; a failed allocation after "Yes" changes nothing either.
  PostKey(13);
  ClearCurrentPreset();
  // Armed after the cancelled call, so it meets the "Yes" that follows. The slot and the working
  // copy stay as they were because the new record is obtained before the old one is given up.
  FailNextAllocations(1);
  PostKey(27);
  ClearCurrentPreset();
  EXPECT_EQ(gPresets[4], old);
  EXPECT_STREQ(gCurrentPreset.name, "Edited");
  EXPECT_EQ(gPresetModified.load(), 1);
  EXPECT_EQ(allocationAlerts_, 1);
  EXPECT_EQ(RetiredRecordCount(), 0);

  PostKey(27);
  ClearCurrentPreset();
  ASSERT_NE(gPresets[4], nullptr);
  // A sound comparison because the old record is retired, not freed, so its address cannot have
  // been given to the new one.
  EXPECT_NE(gPresets[4], old);
  EXPECT_STREQ(gPresets[4]->name, "Preset Nr  5");
  EXPECT_STREQ(gCurrentPreset.name, "Preset Nr  5");
  EXPECT_EQ(gCurrentPreset.activity, gPresets[4]->activity);
  EXPECT_EQ(gEditedPreset.load(), &gCurrentPreset);
  EXPECT_EQ(gCurrentPresetNumber.load(), 4);
  EXPECT_EQ(gShownPresetNumber.load(), 5);
  EXPECT_EQ(RetiredRecordCount(), 2) << "the old record and its activity block";
  EXPECT_EQ(Row(4), "  5     Preset Nr  5         -            ---           ");
  EXPECT_EQ(gPresetModified.load(), 0);
  EXPECT_EQ(gSampleBufferModified.load(), 0);
  EXPECT_EQ(gSetupChanged, 1);
}

TEST_F(PresetsWindowTest, DeleteEmptiesAnotherSlotButNeverTheCurrentOne) {
  Stored(2, "Two");
  // DeletePreset works on the list cell, not on the current Preset; slot 0 is both here, which
  // brings alert 62 instead of the question.
  gPresetListCell = 0;
  EXPECT_EQ(AlertOf([] { DeletePreset(); }), 62);
  EXPECT_NE(gPresets[0], nullptr);
  gPresetListCell = 2;
  PostKey(13);  // "Cancel"
  DeletePreset();
  EXPECT_NE(gPresets[2], nullptr);
  PostKey(27);  // "Yes"
  DeletePreset();
  EXPECT_EQ(gPresets[2], nullptr);
  EXPECT_EQ(Row(2), "  3     empty preset        -             ---           ");
  // Only the confirmed Delete retires anything: the record and its activity block, which the
  // fixture's TearDown then frees.
  EXPECT_EQ(RetiredRecordCount(), 2);
  EXPECT_EQ(gSetupChanged, 1);
  // The list cell is still 2, now empty. The Return that AlertOf posted is left in the queue,
  // which it reports as 0.
  EXPECT_EQ(AlertOf([] { DeletePreset(); }), 0) << "an empty slot: nothing";
}

// A press held on a row: left of 141 nothing, the mark column the pop-up with the current
// mode under the mouse, right of it the row rewritten as it is.
TEST_F(PresetsWindowTest, TheMouseChoosesTheSampleFileModeByItsHorizontalPosition) {
  Stored(2, "Two").sampleFileMode = 3;
  SetField(gPresets[2]->sampleFileName, "loop.aif");
  auto hold = [](int32_t row, int h) {
    QTest::mouseMove(DesktopHandle(), Q(RowPoint(row, h)));
    QTest::mousePress(DesktopHandle(), Qt::LeftButton, {}, Q(RowPoint(row, h)));
    Pump();
    QTest::mouseRelease(DesktopHandle(), Qt::LeftButton, {}, Q(RowPoint(row, h)));
    Pump();
  };
  {
    MenuWatch chooser([](QMenu* menu) {
      // Counted from 1, a mode's item is the mode plus 3, so mode 3 is item 6 and index 5 here,
      // and item 7 below is mode 4.
      EXPECT_EQ(menu->activeAction(), menu->actions()[3 + 3 - 1]) << "mode 3's item under the mouse";
      ChooseItem(menu, 7);  // mode 4
    });
    hold(2, 150);
    EXPECT_EQ(chooser.opened, 1);
  }
  EXPECT_EQ(gPresets[2]->sampleFileMode, 4);
  EXPECT_EQ(Row(2), "  3     Two                 x            ---           ");
  EXPECT_EQ(gClickedPresetRow, 2);
  EXPECT_EQ(gPresetModified.load(), 0) << "not the current Preset";

  // Closes a menu that should not have opened, so a mistake shows in the count instead of leaving
  // the test waiting in the menu.
  MenuWatch none([](QMenu* menu) { menu->close(); });
  hold(2, 140);
  hold(5, 150);  // an empty slot
  EXPECT_EQ(none.opened, 0);
  EXPECT_EQ(gPresets[2]->sampleFileMode, 4);

  // Right of the mark column on the current row: the row by mode, the working copy takes it.
  gPresets[0]->sampleFileMode = 1;
  // A value with no link to the mode: finding it in the working copy shows that more of the slot's
  // record than the mode was taken over.
  gPresets[0]->created = 7;
  hold(0, 250);
  EXPECT_EQ(none.opened, 0);
  EXPECT_EQ(gCurrentPreset.sampleFileMode, 1);
  EXPECT_EQ(gCurrentPreset.created, 7);
  EXPECT_EQ(Row(0).substr(0, 32), "  1     Init Preset         \xa5   ");
  EXPECT_EQ(gPresetModified.load(), 1);
}

// A sample file record holding just an encoded file name. A linked Preset keeps the address of the
// record, so the entry must stay in place for as long as that Preset is used.
struct FileEntry {
  explicit FileEntry(const std::string& name) {
    EncodeFileSpecImage(FileSpec{"", name}, std::span<uint8_t, kFileSpecImageSize>(record.file));
  }
  SampleFileRecord record{};
};

TEST_F(PresetsWindowTest, LinkAndUnlinkFollowTheClickedRowAndTheWorkingCopy) {
  Stored(2, "Two").sampleFileMode = 3;
  FileEntry exact("abcdefghijklmnopqrstuvw");       // 23 characters: kept
  FileEntry longer("abcdefghijklmnopqrstuvwxyz0123"); // 30: 21 and ".."
  gClickedPresetRow = 2;
  EXPECT_EQ(AlertOf([&] { LinkSampleFileToPreset(&exact.record, 4, false); }), 0);
  EXPECT_EQ(gPresets[2]->sampleFileMode, 3) << "a mode other than 0 stays";
  EXPECT_EQ(gPresets[2]->sampleFile, &exact.record);
  EXPECT_EQ(gPresets[2]->sampleFileNumber, 4);
  // A hex escape takes in every hex digit after it, so the spaces following \xbf also keep the
  // first letters of the file name out of it.
  EXPECT_EQ(Row(2), "  3     Two                 \xbf   abcdefghijklmnopqrstuvw ");
  // Linking sets the flag although slot 2 is not the current Preset, unlike choosing a mode for
  // such a slot.
  EXPECT_EQ(gPresetModified.load(), 1);

  gPresetModified = 0;
  gClickedPresetRow = 0;
  EXPECT_EQ(AlertOf([&] { LinkSampleFileToPreset(&longer.record, 9, true); }), 88);
  EXPECT_EQ(gPresets[0]->sampleFileMode, 1) << "mode 0 becomes 1";
  // 21 letters and two dots make 23 characters, the length of the longer name that was kept whole
  // above.
  EXPECT_STREQ(gPresets[0]->sampleFileName, "abcdefghijklmnopqrstu..");
  EXPECT_EQ(gCurrentPreset.sampleFile, &longer.record);
  EXPECT_EQ(gCurrentPreset.sampleFileNumber, 9);
  EXPECT_EQ(gCurrentPreset.sampleFileMode, 1);
  EXPECT_STREQ(gCurrentPreset.sampleFileName, "abcdefghijklmnopqrstu..");

  // Slot 9 is empty, so linking and unlinking both end in alert 68.
  gClickedPresetRow = 9;
  EXPECT_EQ(AlertOf([&] { LinkSampleFileToPreset(&exact.record, 4, false); }), 68);
  EXPECT_EQ(AlertOf([] { UnlinkSampleFileFromPreset(9); }), 68);

  UnlinkSampleFileFromPreset(0);
  for (const PresetRecord* p : {static_cast<const PresetRecord*>(gPresets[0]), static_cast<const PresetRecord*>(&gCurrentPreset)}) {
    EXPECT_EQ(p->sampleFileMode, 0);
    EXPECT_EQ(p->sampleFile, nullptr);
    EXPECT_EQ(p->sampleFileNumber, 0);
    EXPECT_STREQ(p->sampleFileName, "abcdefghijklmnopqrstu..") << "the name stays";
  }
  EXPECT_EQ(Row(0), "  1     Init Preset          -            ---           ");
}

TEST_F(PresetsWindowTest, ZonesAreMarkedWhenAStoredPresetMapsThem) {
  // The zones are added from index 0 and the whole table is freed at the end, so it must start out
  // empty.
  ASSERT_EQ(gZoneCount, 0);
  ZoneRecord* zones[3] = {};
  for (int i = 0; i < 3; ++i) {
    zones[i] = static_cast<ZoneRecord*>(AllocClear(sizeof(ZoneRecord)));
    SetField(zones[i]->name, i == 0 ? "Was Used" : i == 1 ? "Stored" : "Working");
    gZones[gZoneCount++] = zones[i];
  }
  // An old mark that no stored Preset supports, so marking has to clear as well as set.
  zones[0]->usedInPreset = 1;
  for (int l = 0; l < kVoiceLayerCount; ++l)
    for (int k = 0; k < kKeyCount; ++k) gPresets[0]->keyZone[l][k] = 0;
  // keyZone counts zones from 1, with 0 for none: 2 means gZones[1], the zone named "Stored".
  // Being the very last entry, it is found only if the scan runs through all layers and keys.
  Stored(9, "Nine").keyZone[15][127] = 2;   // only key 127 of the last layer
  gPresets[9]->keyZone[3][5] = 3000;         // outside the library: no zone
  gCurrentPreset.keyZone[0][60] = 3;          // the working copy only: not marked
  // Made once the zones exist and before the marking, so the row texts compared below show that
  // marking also rewrites the list.
  CreateZoneLibraryList();
  MarkZonesUsedByStoredPresets();
  EXPECT_EQ(zones[0]->usedInPreset, 0);
  EXPECT_EQ(zones[1]->usedInPreset, 1);
  EXPECT_EQ(zones[2]->usedInPreset, 0);
  const std::vector<std::string> rows = {ZoneLibraryRow(*zones[0], false), ZoneLibraryRow(*zones[1], true),
                                         ZoneLibraryRow(*zones[2], false)};
  EXPECT_EQ(ListWindowRows(kZoneLibrary), rows);
  // Taken by reference so that the null reaches the table itself; later tests must not find freed
  // zones there.
  for (ZoneRecord*& zone : gZones) {
    FreeMemory(zone);
    zone = nullptr;
  }
  gZoneCount = 0;
}

}  // namespace
