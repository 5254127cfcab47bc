// The Table Library: the operation set with its rows, the three Table menus, alerts and beeps;
// the clipboard's own copy of the values; "Randoms" made as the Default Table never freed; the
// in-use test over every reference; the Cut's questions and renumbering; the drops onto the
// Zone editor's and the Controller editor's Table panes with their bullets.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/alerts/Alerts.h"
#include "app/menus/MenuHooks.h"
#include "app/menus/PopupMenus.h"
#include "data/libraries/EditorSelection.h"
#include "data/records/BuiltinTables.h"
#include "data/records/ControllerRecord.h"
#include "data/records/MidiProcessorRecord.h"
#include "data/records/TableDefaults.h"
#include "data/records/ZoneCurves.h"
#include "engine/voices/RetiredRecords.h"
#include "platform/ui/controls/Menus.h"
#include "platform/ui/drawing/ProgramText.h"
#include "platform/ui/services/SystemServices.h"
#include "data/records/Memory.h"
#include "tests/ui/editors/ZoneEditorFixture.h"
#include "ui/editors/TablePopups.h"
#include "ui/editors/ZoneEditorSync.h"
#include "ui/libraries/TableLibrary.h"
#include "ui/libraries/TableReferences.h"

namespace {

using Names = std::vector<std::string>;

// Passed as `key` to Answered, which posts it as a key-down before the question opens. The tests
// post the same code 13 to dismiss plain one-button alerts.
constexpr uint8_t kCancelKey = 13;  // the questions' first button
constexpr uint8_t kRemoveKey = 27;  // their second, "Remove"

// Fixture on top of the Zone editor's: each test starts with one Table, "Randoms", in row 0 and no
// zone naming it. Keep two scales apart: rows and gTables count from 0, while the numbers stored
// in zones, Controllers and Midi Processors count from 1, so row 3 is number 4. Number 0 means the
// Default Table, and -1 and -2 are no library Tables either.
class TableLibraryTest : public ZoneEditorTest {
 protected:
  // The base runs first because the loop over gZones needs its zones. The list comes last, so that
  // its rows and bullets are built from zones already cleared of references.
  void SetUp() override {
    ZoneEditorTest::SetUp();
    DataUiHooks hooks;
    FillMenuHooks(hooks);
    SetDataUiHooks(hooks);
    BuildPopupMenus();
    // The handler only counts, so a forced allocation failure shows no alert that would wait for
    // an answer.
    SetAllocationFailureAlert([] { ++allocationAlerts_; });
    allocationAlerts_ = 0;
    SetShownTextDecoder(MacRomanToUnicode);
    // Every zone starts without Table references, so that only what a test sets is in use.
    for (int32_t z = 0; z < gZoneCount; ++z) NoTables(*gZones[z]);
    CreateRandomsTable();
    CreateTableLibraryList();
  }
  // Undoes SetUp before the base tears down its own part: retired records are freed, then the
  // decoder, the failure handler and the hooks are reset so that none reaches the next test.
  void TearDown() override {
    FreeAllRetiredRecords();
    SetShownTextDecoder(nullptr);
    SetAllocationFailureAlert(nullptr);
    SetDataUiHooks(DataUiHooks{});
    ZoneEditorTest::TearDown();
  }
  // Number and pointer of a curve must agree, so both are reset together: number 0 goes with the
  // Default Table's values. A test that adds a zone calls this again, since SetUp reached only the
  // zones that existed then.
  static void NoTables(ZoneRecord& zone) {
    for (const ZoneCurveField& f : kZoneCurveFields) {
      zone.*f.number = 0;
      zone.play.*f.curve = gDefaultTable.values;
    }
    zone.waveTableANumber = zone.waveTableBNumber = zone.reservedTableNumber = 0;
  }
  static Names NamesOf() {
    Names names;
    for (int32_t i = 0; i < gTableCount; ++i) names.emplace_back(BoundedField(gTables[i]->name));
    return names;
  }
  // Menu items count from 1, so `first` is the number of fixed items plus one: 5, 6 and 7 for the
  // three Table menus, which have 4, 5 and 6 fixed items.
  static Names MenuItems(int16_t menu, int16_t first) {
    Names items;
    for (int16_t i = first; i <= CountMenuItems(menu); ++i) items.push_back(GetMenuItemText(menu, i));
    return items;
  }
  // One row per Table with its bullet, each of the three menus listing the Tables after its
  // fixed items, the slot after the last empty and the selected row selected.
  static void ExpectInStep() {
    // The stored rows are compared with row text made afresh from the records. A bullet or name
    // that an operation forgot to refresh therefore shows up here, even when the number of rows is
    // right.
    const Names rows = ListWindowRows(kTableLibrary);
    ASSERT_EQ(static_cast<int32_t>(rows.size()), gTableCount);
    for (int32_t i = 0; i < gTableCount; ++i)
      EXPECT_EQ(rows[static_cast<size_t>(i)], ListWindowRowText(kTableLibrary, i)) << i;
    EXPECT_EQ(MenuItems(kChooseTableMenuId, 5), NamesOf());
    EXPECT_EQ(MenuItems(kTableMenuIgnoreId, 6), NamesOf());
    EXPECT_EQ(MenuItems(kTableMenuDynamicId, 7), NamesOf());
    // At kMaxTables the library is full and there is no next slot to look at.
    if (gTableCount < kMaxTables) {
      EXPECT_EQ(gTables[gTableCount], nullptr);
    }
    EXPECT_TRUE(ListCellSelected(kTableLibrary.state->list, static_cast<int16_t>(gSelectedTable)));
  }
  // Runs `act` with `key` posted for the alert or question it may show; whether one took it.
  template <typename Act>
  static bool Answered(uint8_t key, Act act) {
    // The key has to be queued before `act` runs, because an alert or question waits for its
    // answer inside the call. If nothing asked, the key is still queued afterwards: TakeInputEvent
    // then removes it, so it cannot answer a later question, and the result is false.
    PostEvent(EventRecord{kKeyDown, key, 0, {}, 0});
    act();
    EventRecord left;
    return !TakeInputEvent(left);
  }
  static void Select(int32_t row) { SelectListWindowRow(kTableLibrary, row); }
  static void ShowZone(const ZoneRecord& zone) {
    gZoneToEdit.store(zone.index);
    FollowZoneToEdit();
  }
  // Adds to "Randoms", so NewTables(4) leaves five Tables: rows 0 to 4, numbers 1 to 5. A failed
  // ASSERT leaves only this helper, not the test that called it.
  static void NewTables(int count) {
    for (int i = 0; i < count; ++i) ASSERT_TRUE(TableLibraryNew());
  }
  // Appends a zeroed record, so every Table number in it starts at 0, and the two wave Table
  // pointers are set to the Default Table to match. The order of calls gives the index that
  // gEditedController selects by.
  static ControllerRecord& AddController(int32_t kind, int32_t waveform) {
    auto* c = static_cast<ControllerRecord*>(AllocClear(sizeof(ControllerRecord)));
    c->kind = kind;
    c->waveform = waveform;
    c->steppedTable = c->waveTable = &gDefaultTable;
    gControllers[gControllerCount++] = c;
    return *c;
  }
  // As with AddController, the numbers are 0 from the cleared block and both pointers agree with
  // them.
  static MidiProcessorRecord& AddProcessor() {
    auto* p = static_cast<MidiProcessorRecord*>(AllocClear(sizeof(MidiProcessorRecord)));
    p->noteTable = p->controlTable = &gDefaultTable;
    gMidiProcessors[gMidiProcessorCount++] = p;
    return *p;
  }
  // The question Cut asks on `row`, 0 for none; answered with `key`.
  static int QuestionOnCut(int32_t row, uint8_t key) {
    Select(row);
    QuestionByCode(0);  // no entry: asks nothing, and the last code reads 0
    return Answered(key, TableLibraryCut) ? LastQuestionCode() : 0;
  }
  // Static so that the captureless handler in SetUp can reach it. It outlives each test's fixture
  // object, which is why SetUp sets it back to 0.
  static inline int allocationAlerts_ = 0;
};

TEST_F(TableLibraryTest, TheOperationSetKeepsRowsAndTheThreeMenusInStep) {
  EXPECT_EQ(ListWindowRows(kTableLibrary), Names{"  Randoms"});
  EXPECT_EQ(ListWindowTitle(kTableLibrary), "Untitled Tables");
  struct Step {
    const char* what;
    void (*act)();
    int alert;
    int beeps;
    Names names;
    int32_t selected;
  };
  // Each step works on what the one before left, so the order matters. Paste beeping in the second
  // step also shows that the refused Cut put nothing on the clipboard. Later, cutting row 4 of
  // five selects row 3, while cutting row 0 of four has no row before it and selects the new last
  // row, 2.
  const Step steps[] = {
      {"the only Table is not cut", TableLibraryCut, 81, 0, {"Randoms"}, 0},
      {"Paste before any copy beeps", TableLibraryPaste, 0, 1, {"Randoms"}, 0},
      {"New", [] { TableLibraryNew(); }, 0, 0, {"Randoms", "Table 2"}, 1},
      {"New again", [] { TableLibraryNew(); }, 0, 0, {"Randoms", "Table 2", "Table 3"}, 2},
      {"Copy and Paste", [] { Select(1); TableLibraryCopy(); TableLibraryPaste(); }, 0, 0,
       {"Randoms", "Table 2", "Table 3", "Table 2*"}, 3},
      {"Duplicate copies the copy", TableLibraryDuplicate, 0, 0,
       {"Randoms", "Table 2", "Table 3", "Table 2*", "Table 2**"}, 4},
      {"Cut of the last row selects the one before", TableLibraryCut, 0, 0,
       {"Randoms", "Table 2", "Table 3", "Table 2*"}, 3},
      {"Cut of row 0 selects the new last row", [] { Select(0); TableLibraryCut(); }, 0, 0,
       {"Table 2", "Table 3", "Table 2*"}, 2},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    const uint32_t beeps = SysBeepCount();
    // Clears the last alert code, so that a code read after this step belongs to this step.
    NoteAlertByCode(0);
    const bool shown = Answered(13, s.act);
    EXPECT_EQ(shown ? LastNoteAlertCode() : 0, s.alert);
    EXPECT_EQ(SysBeepCount() - beeps, static_cast<uint32_t>(s.beeps));
    EXPECT_EQ(NamesOf(), s.names);
    EXPECT_EQ(gSelectedTable, s.selected);
    // Selection, edited Table and requested Table must agree after every operation, including the
    // refused ones.
    EXPECT_EQ(gEditedTable.load(), s.selected);
    EXPECT_EQ(gRequestedTable.load(), s.selected);
    ExpectInStep();
  }
  EXPECT_EQ(gWindows[kTableEditorWindow].open, 1) << "New opened the Table editor";
  // Memory runs out: New, Paste and Duplicate make nothing and tell it once each.
  for (void (*act)() : {+[] { EXPECT_FALSE(TableLibraryNew()); }, TableLibraryPaste, TableLibraryDuplicate}) {
    // Only the next allocation fails. The count is set back to 0 after the call, so that a failure
    // left unspent could not hit the checks that follow.
    FailNextAllocations(1);
    act();
    FailNextAllocations(0);
  }
  EXPECT_EQ(allocationAlerts_, 3);
  EXPECT_EQ(NamesOf(), (Names{"Table 2", "Table 3", "Table 2*"}));
  ExpectInStep();
  // The library stops at 256: alert 28 for each of them.
  while (gTableCount < kMaxTables) ASSERT_TRUE(TableLibraryNew());
  // TableLibraryNew returns a bool, so it is wrapped to fit the list of void functions. The unary
  // plus turns the lambda into a plain function pointer, giving all three entries one type.
  for (void (*act)() : {+[] { EXPECT_FALSE(TableLibraryNew()); }, TableLibraryPaste, TableLibraryDuplicate}) {
    NoteAlertByCode(0);
    EXPECT_TRUE(Answered(13, act));
    EXPECT_EQ(LastNoteAlertCode(), 28);
  }
  EXPECT_EQ(gTableCount, kMaxTables);
  ExpectInStep();
  // The full library is drawn and saved as a picture. The test checks only that saving succeeds,
  // not what the picture shows.
  std::filesystem::create_directories(VORN_CAPTURES);
  ShowWindowInFront(kTableLibraryWindow);
  InvalWindow(gWindows[kTableLibraryWindow].window);
  Pump();
  EXPECT_TRUE(SaveWindowImage(gWindows[kTableLibraryWindow].window,
                              (std::string(VORN_CAPTURES) + "/table-library.png").c_str()));
}

// The clipboard holds the values themselves: a Table cut and freed pastes whole, its name cut
// to 14 characters with "*", its length and first length values, the rest 0; New makes random
// values 0..127 of length 512.
TEST_F(TableLibraryTest, PasteAndDuplicateCopyNameLengthAndValuesIntoANewBlock) {
  NewTables(2);
  TableRecord& source = *gTables[1];
  for (int i = 0; i < kTableValueCount; ++i) EXPECT_TRUE(source.values[i] >= 0 && source.values[i] <= 127 &&
                                                         source.values[i] == static_cast<int>(source.values[i]));
  EXPECT_EQ(source.length, kTableValueCount);
  // Fifteen characters, one more than the copy keeps: the first 14 plus "*" make
  // "ABCDEFGHIJKLMN*". Duplicating that drops the "*" as the fifteenth character and adds a new
  // one, so the name stays the same.
  SetField(source.name, "ABCDEFGHIJKLMNO");
  source.length = 10;
  // The values run from 1 to 100 and are never 0. A 0 from index 10 on in the pasted Table can
  // therefore only mean that the values past the length were left out, since the source holds 11
  // at index 10.
  for (int i = 0; i < kTableValueCount; ++i) source.values[i] = static_cast<float>(i % 100 + 1);
  Select(1);
  ASSERT_FALSE(Answered(13, TableLibraryCut)) << "nothing uses it: no question";
  // Frees the block that `source` refers to, so `source` must not be used from here on. A Paste
  // that still gives the values shows that the clipboard does not point into the cut Table.
  FreeAllRetiredRecords();
  TableLibraryPaste();
  ASSERT_EQ(gTableCount, 3);
  const TableRecord& pasted = *gTables[2];
  EXPECT_EQ(BoundedField(pasted.name), "ABCDEFGHIJKLMN*");
  EXPECT_EQ(pasted.length, 10);
  for (int i = 0; i < kTableValueCount; ++i) EXPECT_EQ(pasted.values[i], i < 10 ? static_cast<float>(i + 1) : 0.0f) << i;
  TableLibraryDuplicate();
  ASSERT_EQ(gTableCount, 4);
  EXPECT_EQ(BoundedField(gTables[3]->name), "ABCDEFGHIJKLMN*") << "the copy's name cut to 14 again";
  // The two Tables must not share a value block, or editing or cutting one would change the other.
  EXPECT_NE(gTables[3]->values, pasted.values);
  EXPECT_EQ(gTables[3]->values[9], 10.0f);
  EXPECT_EQ(gEditedTable.load(), 3);
  EXPECT_EQ(gRequestedTable.load(), 3);
  ExpectInStep();
}

// When "Randoms" cannot be made, Table 1 is the built-in Default Table; cutting it later leaves
// the built-in record alone (nothing retired, its values still whole).
TEST_F(TableLibraryTest, TheDefaultTableStandingInForRandomsIsNeverFreed) {
  // Takes back the "Randoms" that SetUp made, so that it can be made again with memory failing.
  // The menu items go first, while gTableCount still tells how many there are.
  DeleteLibraryMenuItems(LibraryMenu::Tables, gTableCount);
  FreeTable(gTables[0]);
  gTables[0] = nullptr;
  gTableCount = 0;
  FailNextAllocations(1);
  CreateRandomsTable();
  FailNextAllocations(0);
  EXPECT_EQ(allocationAlerts_, 1);
  ASSERT_EQ(gTables[0], &gDefaultTable);
  CreateTableLibraryList();
  NewTables(1);
  // Kept to compare after the Cut: the last value would show a built-in record that had been
  // cleared or overwritten.
  const float last = gDefaultTable.values[511];
  EXPECT_EQ(QuestionOnCut(0, kRemoveKey), 0);
  EXPECT_EQ(gTableCount, 1);
  // An ordinary Table leaves two entries on the retire list, its record and its values. The
  // built-in one must leave none, because whatever is on that list gets freed.
  EXPECT_EQ(RetiredRecordCount(), 0);
  EXPECT_EQ(gDefaultTable.values[511], last);
  ExpectInStep();
}

TEST_F(TableLibraryTest, IsTableUsedLooksAtEveryReference) {
  NewTables(4);
  // Numbers 0 and below name no library Table and count as used without any record being searched
  // for them.
  EXPECT_TRUE(IsTableUsed(0));
  EXPECT_TRUE(IsTableUsed(-1));
  EXPECT_TRUE(IsTableUsed(-2));
  for (int32_t n = 1; n <= 5; ++n) EXPECT_FALSE(IsTableUsed(n)) << n;
  ZoneRecord& zone = *AddZone(kZonePlay);
  NoTables(zone);
  std::vector<int32_t ZoneRecord::*> fields;
  for (const ZoneCurveField& f : kZoneCurveFields) fields.push_back(f.number);
  for (auto f : {&ZoneRecord::waveTableANumber, &ZoneRecord::waveTableBNumber, &ZoneRecord::reservedTableNumber})
    fields.push_back(f);
  // The 21 curve fields plus the two wave Table numbers and the reserved one. A change to
  // kZoneCurveFields fails here first, a reminder to look at the reference search as well.
  ASSERT_EQ(fields.size(), 24u);
  // One field at a time holds 4 and goes back to 0 before the next, so each result can come only
  // from the field under test. Asking for 3 as well catches a comparison that is off by one.
  for (size_t i = 0; i < fields.size(); ++i) {
    zone.*fields[i] = 4;
    EXPECT_TRUE(IsTableUsed(4)) << "zone field " << i;
    EXPECT_FALSE(IsTableUsed(3)) << "zone field " << i;
    zone.*fields[i] = 0;
  }
  struct Case {
    const char* what;
    int32_t kind, waveform;
    int32_t ControllerRecord::*field;
    bool used;
  };
  // Which Controller fields count depends on kind and waveform: the wave Table only for a
  // modulator with waveform Table, the rate and table-select curves for a modulator of other
  // waveforms too. The amount curve does not count, and neither do the MIDI Controller fields
  // tried here, although a Cut still renumbers amount and MIDI rate curves.
  const Case cases[] = {
      {"wave Table of a Table modulator", kControllerModulator, kWaveformTable, &ControllerRecord::steppedTableNumber, true},
      {"wave Table number of a sine modulator", kControllerModulator, kWaveformSine, &ControllerRecord::steppedTableNumber, false},
      {"rate curve", kControllerModulator, kWaveformSine, &ControllerRecord::rateCurveTable, true},
      {"table-select curve", kControllerModulator, kWaveformSaw, &ControllerRecord::tableSelectCurveTable, true},
      {"amount curve", kControllerModulator, kWaveformSaw, &ControllerRecord::amountCurveTable, false},
      {"a MIDI Controller's rate curve", kControllerMidiSource, kWaveformTable, &ControllerRecord::rateCurveTable, false},
      {"a MIDI Controller's wave Table", kControllerMidiSource, kWaveformTable, &ControllerRecord::steppedTableNumber, false},
  };
  for (const Case& c : cases) {
    ControllerRecord& k = AddController(c.kind, c.waveform);
    k.*c.field = 4;
    EXPECT_EQ(IsTableUsed(4), c.used) << c.what;
    // The Controllers stay in gControllers for the rest of the test, so a number left at 4 would
    // make every later case look used.
    k.*c.field = 0;
  }
  MidiProcessorRecord& p = AddProcessor();
  p.noteTableNumber = 4;
  EXPECT_TRUE(IsTableUsed(4)) << "note side";
  p.noteTableNumber = 0;
  p.controlTableNumber = 4;
  EXPECT_TRUE(IsTableUsed(4)) << "controller side";
  EXPECT_FALSE(IsTableUsed(5));
}

// The first kind of user decides the question: zones (34), then Controllers (35), then Midi
// Processors (36); Cancel changes nothing, a Table nobody uses goes without one.
TEST_F(TableLibraryTest, TheCutQuestionNamesTheFirstKindOfUser) {
  NewTables(4);
  ZoneRecord& zone = *AddZone(kZonePlay);
  NoTables(zone);
  ControllerRecord& modulator = AddController(kControllerModulator, kWaveformTable);
  MidiProcessorRecord& processor = AddProcessor();
  // All three kinds name Table 5, which is row 4, at once. Taking them away one by one shows the
  // order of the search: 34 while the zone holds it, 35 once only the Controller and the processor
  // do, then 36.
  zone.panTable = 5;
  modulator.steppedTableNumber = 5;
  processor.controlTableNumber = 5;
  const uint32_t changes = gTableLibraryChanges;
  EXPECT_EQ(QuestionOnCut(4, kCancelKey), 34);
  zone.panTable = 0;
  EXPECT_EQ(QuestionOnCut(4, kCancelKey), 35);
  modulator.steppedTableNumber = 0;
  EXPECT_EQ(QuestionOnCut(4, kCancelKey), 36);
  EXPECT_EQ(gTableCount, 5);
  EXPECT_EQ(gTableLibraryChanges, changes) << "Cancel cut nothing";
  EXPECT_EQ(processor.controlTableNumber, 5);
  processor.controlTableNumber = 0;
  // No question comes up now, so the Cancel key is never read and the Cut goes through: five
  // Tables become four.
  EXPECT_EQ(QuestionOnCut(4, kCancelKey), 0);
  EXPECT_EQ(gTableCount, 4);
  ExpectInStep();
}

// Table 3 of five cut: every reference above it moves down one with its pointer fetched again,
// the ones below and -2, -1, 0 stay; the unused zone number stays; a Controller's built-in shape
// stays while its number follows; the Midi Processors' two Tables follow.
TEST_F(TableLibraryTest, CutRenumbersEveryReferenceAndFetchesItsPointerAgain) {
  NewTables(4);
  // Kept as pointers, because after the Cut the same records sit one row lower, in gTables[2] and
  // gTables[3].
  TableRecord* four = gTables[3];
  TableRecord* five = gTables[4];
  ZoneRecord& zone = *AddZone(kZonePlay);
  // Cycled over the 21 curve fields, so each number occurs at least twice: the special ones, those
  // below the cut Table, the cut Table 3 itself and those above it.
  const int32_t numbers[] = {-2, -1, 0, 1, 2, 3, 4, 5};
  std::vector<int32_t> before;
  int i = 0;
  for (const ZoneCurveField& f : kZoneCurveFields) {
    zone.*f.number = numbers[i++ % 8];
    // Sets the pointer that belongs to the number, so the zone is consistent before the Cut, as
    // the library expects to find it.
    zone.play.*f.curve = ResolveCurve(zone.*f.number);
    before.push_back(zone.*f.number);
  }
  zone.waveTableANumber = 5;
  zone.waveTableBNumber = 2;
  zone.play.waveTableA = five->values;
  zone.play.waveTableB = gTables[1]->values;
  zone.reservedTableNumber = 5;
  ControllerRecord& table = AddController(kControllerModulator, kWaveformTable);
  table.steppedTableNumber = table.waveTableNumber = 5;
  table.steppedTable = table.waveTable = five;
  table.rateCurveTable = 3;
  table.rateCurve = gTables[2]->values;
  table.rateCurvePresent = true;
  table.tableSelectCurveTable = 2;
  table.tableSelectCurve = gTables[1]->values;
  table.tableSelectCurvePresent = true;
  table.amountCurveTable = 4;
  std::vector<ControllerRecord*> shapes;
  // Must stand in the order of the waveform constants, since the loop below indexes it with w -
  // kWaveformSine.
  const TableRecord* builtIn[] = {&gSineShapeTable, &gSawShapeTable, &gSquareShapeTable, &gRandomShapeTable};
  for (int32_t w = kWaveformSine; w <= kWaveformRandom; ++w) {
    ControllerRecord& c = AddController(kControllerModulator, w);
    // The number is 4 while steppedTable points at a built-in shape, as the waveform is not Table.
    // The Cut must lower the number to 3 without fetching steppedTable from it, which would
    // replace the shape with a library Table.
    c.steppedTableNumber = c.waveTableNumber = 4;
    c.steppedTable = const_cast<TableRecord*>(builtIn[w - kWaveformSine]);
    c.waveTable = four;
    shapes.push_back(&c);
  }
  MidiProcessorRecord& processor = AddProcessor();
  processor.noteTableNumber = 5;
  processor.noteTable = five;
  processor.controlTableNumber = 3;
  processor.controlTable = gTables[2];
  const uint32_t zoneChanges = gZoneLibraryChanges;
  const uint32_t controllerChanges = gControllerLibraryChanges;
  const uint32_t tableChanges = gTableLibraryChanges;

  EXPECT_EQ(QuestionOnCut(2, kRemoveKey), 34);
  ASSERT_EQ(gTableCount, 4);
  EXPECT_EQ(gTables[2], four);
  EXPECT_EQ(gTables[3], five);
  i = 0;
  for (const ZoneCurveField& f : kZoneCurveFields) {
    const int32_t was = before[static_cast<size_t>(i++)];
    // The cut Table's own users fall in with those above it: 5 becomes 4 and 3 becomes 2, the
    // Table before the cut one, while 2, 0, -1 and -2 stay.
    const int32_t now = was >= 3 ? was - 1 : was;
    EXPECT_EQ(zone.*f.number, now) << "field " << i << " was " << was;
    EXPECT_EQ(zone.play.*f.curve, ResolveCurve(now)) << "field " << i << " was " << was;
  }
  EXPECT_EQ(zone.waveTableANumber, 4);
  EXPECT_EQ(zone.play.waveTableA, five->values);
  EXPECT_EQ(zone.waveTableBNumber, 2);
  EXPECT_EQ(zone.reservedTableNumber, 5) << "never renumbered";
  EXPECT_EQ(table.steppedTableNumber, 4);
  EXPECT_EQ(table.steppedTable, five);
  EXPECT_EQ(table.waveTableNumber, 4);
  EXPECT_EQ(table.waveTable, five);
  EXPECT_EQ(table.rateCurveTable, 2) << "the cut Table's users move to the one before";
  EXPECT_EQ(table.rateCurve, gTables[1]->values);
  EXPECT_EQ(table.tableSelectCurveTable, 2);
  EXPECT_EQ(table.amountCurveTable, 3);
  for (size_t s = 0; s < shapes.size(); ++s) {
    EXPECT_EQ(shapes[s]->steppedTableNumber, 3) << s;
    EXPECT_EQ(shapes[s]->steppedTable, builtIn[s]) << "the built-in shape stays";
    EXPECT_EQ(shapes[s]->waveTable, four) << s;
  }
  EXPECT_EQ(processor.noteTableNumber, 4);
  EXPECT_EQ(processor.noteTable, five);
  EXPECT_EQ(processor.controlTableNumber, 2);
  EXPECT_EQ(processor.controlTable, gTables[1]);
  // Each library's change count goes up once for the whole Cut, however many fields were
  // renumbered.
  EXPECT_EQ(gZoneLibraryChanges, zoneChanges + 1);
  EXPECT_EQ(gControllerLibraryChanges, controllerChanges + 1);
  EXPECT_EQ(gTableLibraryChanges, tableChanges + 1);
  EXPECT_EQ(RetiredRecordCount(), 2) << "the record and its values";
  EXPECT_EQ(gSelectedTable, 1);
  ExpectInStep();
}

// Table 1 cut while a modulator steps through it: question 35, then the Default Table. A Table
// only a MIDI Controller names goes without a question, and its number still follows.
TEST_F(TableLibraryTest, UsersOfTableOneMoveToTheDefaultTable) {
  NewTables(2);
  ControllerRecord& modulator = AddController(kControllerModulator, kWaveformTable);
  modulator.steppedTableNumber = modulator.waveTableNumber = 1;
  modulator.steppedTable = modulator.waveTable = gTables[0];
  ControllerRecord& midi = AddController(kControllerMidiSource, kWaveformSine);
  midi.rateCurveTable = 3;
  midi.rateCurve = gTables[2]->values;
  // Number 1 has no Table before it, so the same step down gives 0, which is the Default Table,
  // and the pointers must follow. The MIDI Controller's 3 becomes 2 in the same Cut.
  EXPECT_EQ(QuestionOnCut(0, kRemoveKey), 35);
  EXPECT_EQ(modulator.steppedTableNumber, 0);
  EXPECT_EQ(modulator.steppedTable, &gDefaultTable);
  EXPECT_EQ(modulator.waveTable, &gDefaultTable);
  EXPECT_EQ(midi.rateCurveTable, 2);
  EXPECT_FALSE(IsTableUsed(2));
  // Two Tables are left and row 1 is number 2, the one the MIDI Controller names. It goes unasked,
  // yet the number drops to 1 and the pointer moves to the Table now in row 0.
  EXPECT_EQ(QuestionOnCut(1, kRemoveKey), 0) << "a MIDI Controller's rate curve does not count";
  EXPECT_EQ(midi.rateCurveTable, 1);
  EXPECT_EQ(midi.rateCurve, gTables[0]->values);
  ExpectInStep();
}

// A double click on a row shows its Table in the Table editor, in front, and asks for it.
TEST_F(TableLibraryTest, ADoubleClickShowsTheTableInTheTableEditor) {
  NewTables(2);
  ShowWindowInFront(kTableLibraryWindow);
  Pump();
  // Selects another row first, so that row 1 being selected at the end can only come from the
  // mouse.
  Select(2);
  const Rect content = WindowContentRect(gWindows[kTableLibraryWindow].window);
  const Rect cell = ListCellRect(kTableLibrary.state->list, 1);
  // The cell's rectangle is relative to the window's content, so the content's origin is added to
  // get the point to click.
  const Point onRow = P(content.left + cell.left + 30, content.top + (cell.top + cell.bottom) / 2);
  QTest::mouseClick(DesktopHandle(), Qt::LeftButton, {}, Q(onRow));
  QTest::mouseDClick(DesktopHandle(), Qt::LeftButton, {}, Q(onRow));
  Pump();
  EXPECT_EQ(gSelectedTable, 1);
  EXPECT_EQ(gEditedTable.load(), 1);
  EXPECT_EQ(gRequestedTable.load(), 1);
  EXPECT_EQ(gWindows[kTableEditorWindow].zRank, 0);
  EXPECT_EQ(PaneOf(kTableEditorWindow, 1)->value, 2) << "the Table number pane";
  // Rows can also be dragged onto panes, so this makes sure the presses were not taken for a drag
  // that ended on the zone.
  EXPECT_EQ(gZones[gShownZone]->panTable, 0) << "no drop";
}

// A row dropped on each Table pane of the shown zone sets that pane's field; pane 44 the play
// mode's parameter Table (none in mode 6), pane 29 always the length Table, panes 40 and 48 the
// level Table.
TEST_F(TableLibraryTest, DropsOnTheZoneEditorSetEachPanesField) {
  NewTables(4);
  struct Case {
    int16_t pane;
    int32_t type, mode;
    int32_t ZoneRecord::*number;
    float* VoiceZoneCopy::*curve;
  };
  // Pane 44 is listed once for each play mode that gives it a field, and several modes share one:
  // 0, 1, 2 and 9 all set the fuzz Table.
  const Case cases[] = {
      {19, kZonePlay, 0, &ZoneRecord::filterFrequencyTable, &VoiceZoneCopy::filterFrequencyCurve},
      {23, kZonePlay, 0, &ZoneRecord::filterQTable, &VoiceZoneCopy::filterQCurve},
      {27, kZonePlay, 0, &ZoneRecord::relativeStartTable, &VoiceZoneCopy::relativeStartCurve},
      {29, kZonePlay, 0, &ZoneRecord::lengthTable, &VoiceZoneCopy::lengthCurve},
      {29, kZoneDynL, 0, &ZoneRecord::lengthTable, &VoiceZoneCopy::lengthCurve},
      {31, kZonePlay, 0, &ZoneRecord::absoluteStartTable, &VoiceZoneCopy::absoluteStartCurve},
      {33, kZonePlay, 0, &ZoneRecord::tuningTable, &VoiceZoneCopy::tuningCurve},
      {38, kZonePlay, 0, &ZoneRecord::envelopeSelectTable, &VoiceZoneCopy::envelopeSelectCurve},
      {40, kZonePlay, 0, &ZoneRecord::levelTable, &VoiceZoneCopy::levelCurve},
      {42, kZonePlay, 0, &ZoneRecord::panTable, &VoiceZoneCopy::panCurve},
      {44, kZonePlay, 0, &ZoneRecord::fuzzTable, &VoiceZoneCopy::fuzzCurve},
      {44, kZonePlay, 1, &ZoneRecord::fuzzTable, &VoiceZoneCopy::fuzzCurve},
      {44, kZonePlay, 2, &ZoneRecord::fuzzTable, &VoiceZoneCopy::fuzzCurve},
      {44, kZonePlay, 3, &ZoneRecord::spiralTable, &VoiceZoneCopy::spiralCurve},
      {44, kZonePlay, 4, &ZoneRecord::patternSelectTable, &VoiceZoneCopy::patternSelectCurve},
      {44, kZonePlay, 5, &ZoneRecord::patternSelectTable, &VoiceZoneCopy::patternSelectCurve},
      {44, kZonePlay, 7, &ZoneRecord::scrubTable, &VoiceZoneCopy::scrubCurve},
      {44, kZonePlay, 8, &ZoneRecord::resonanceTable, &VoiceZoneCopy::resonanceCurve},
      {44, kZonePlay, 9, &ZoneRecord::fuzzTable, &VoiceZoneCopy::fuzzCurve},
      {46, kZoneRec, 0, &ZoneRecord::inputLevelTable, &VoiceZoneCopy::inputLevelCurve},
      {48, kZoneRec, 0, &ZoneRecord::levelTable, &VoiceZoneCopy::levelCurve},
      {50, kZoneRec, 0, &ZoneRecord::feedbackTable, &VoiceZoneCopy::feedbackCurve},
      {52, kZoneRec, 0, &ZoneRecord::overdriveTable, &VoiceZoneCopy::overdriveCurve},
      {54, kZoneRec, 0, &ZoneRecord::thresholdTable, &VoiceZoneCopy::thresholdCurve},
      {82, kZonePlay, 9, &ZoneRecord::waveMixTable, &VoiceZoneCopy::waveMixCurve},
  };
  for (const Case& c : cases) {
    ZoneRecord& zone = *AddZone(c.type, c.mode);
    NoTables(zone);
    // A drop goes to the zone the editor shows, so the new zone has to be shown before it.
    ShowZone(zone);
    // The last argument is a row, so 3 is stored and shown in the pane as number 4.
    AssignTableToZone(kZoneEditorWindow, c.pane, 3);
    EXPECT_EQ(zone.*c.number, 4) << c.pane << " mode " << c.mode;
    EXPECT_EQ(zone.play.*c.curve, gTables[3]->values) << c.pane << " mode " << c.mode;
    EXPECT_EQ(ZonePane(c.pane)->value, 4) << c.pane;
    // The zone started with every curve number at 0, so exactly one non-zero number means the drop
    // touched no neighbouring field.
    int set = 0;
    for (const ZoneCurveField& f : kZoneCurveFields) set += zone.*f.number != 0;
    EXPECT_EQ(set, 1) << c.pane << " sets one field only";
  }
  ZoneRecord& silent = *AddZone(kZonePlay, kPlayModeSilent);
  NoTables(silent);
  ShowZone(silent);
  // Three drops that must change nothing: the parameter pane in the silent mode, a pane that takes
  // no Table, and a row far past the five that exist.
  AssignTableToZone(kZoneEditorWindow, 44, 3);
  AssignTableToZone(kZoneEditorWindow, 45, 3);
  AssignTableToZone(kZoneEditorWindow, 42, 99);
  for (const ZoneCurveField& f : kZoneCurveFields) EXPECT_EQ(silent.*f.number, 0);
}

// The bullets after drops: the old Table loses its only use, the dropped one gets it, a Table
// dropped where it is already keeps it, and an old "Ignore" unmarks nothing.
TEST_F(TableLibraryTest, DropsMoveTheBulletsAndDrawTheName) {
  NewTables(4);
  ZoneRecord& zone = *AddZone(kZonePlay);
  NoTables(zone);
  zone.panTable = 2;
  zone.levelTable = kIgnoreTable;
  ShowZone(zone);
  // The numbers above were written straight into the zone, so the rows do not know of them yet.
  // "\xa5" is the bullet in Mac Roman.
  RebuildListWindowRows(kTableLibrary);
  ASSERT_EQ(ListWindowRows(kTableLibrary)[1], "\xa5 Table 2");
  // Forgets earlier drawing, so that the name found in pane 42 was drawn by the drop itself.
  ClearDrawings();
  AssignTableToZone(kZoneEditorWindow, 42, 3);
  EXPECT_EQ(ListWindowRows(kTableLibrary)[1], "  Table 2");
  EXPECT_EQ(ListWindowRows(kTableLibrary)[3], "\xa5 Table 4");
  EXPECT_EQ(TextIn(42), "Table 4");
  // Old and new Table are the same here. Unmarking the old one after marking the new would lose
  // the bullet of a Table still in use.
  AssignTableToZone(kZoneEditorWindow, 42, 3);
  EXPECT_EQ(ListWindowRows(kTableLibrary)[3], "\xa5 Table 4");
  // The level field held kIgnoreTable, which is not a library row, so there is no old row to
  // unmark, only row 0 to mark.
  AssignTableToZone(kZoneEditorWindow, 40, 0);
  EXPECT_EQ(zone.levelTable, 1);
  EXPECT_EQ(ListWindowRows(kTableLibrary)[0], "\xa5 Randoms");
  ExpectInStep();
}

// Controller editor panes 10 and 12 take a drop only where their pop-ups act: a modulator, and
// pane 10 only with waveform Table.
TEST_F(TableLibraryTest, DropsOnTheControllerEditorActOnlyWhereItsPopUpsDo) {
  NewTables(4);
  ControllerRecord& table = AddController(kControllerModulator, kWaveformTable);
  ControllerRecord& sine = AddController(kControllerModulator, kWaveformSine);
  ControllerRecord& midi = AddController(kControllerMidiSource, kWaveformTable);
  ShowWindowInFront(kControllerEditorWindow);
  Pump();
  // Picks the Controller that the drops act on: 0, 1 and 2 are the Table modulator, the sine
  // modulator and the MIDI Controller, in the order they were added.
  gEditedController = 0;
  AssignTableToZone(kControllerEditorWindow, 10, 2);
  EXPECT_EQ(table.steppedTableNumber, 3);
  EXPECT_EQ(table.waveTableNumber, 3);
  EXPECT_EQ(table.steppedTable, gTables[2]);
  EXPECT_EQ(table.waveTable, gTables[2]);
  EXPECT_EQ(ListWindowRows(kTableLibrary)[2], "\xa5 Table 3");
  // Setting the rate curve takes number, pointer and present flag together.
  AssignTableToZone(kControllerEditorWindow, 12, 1);
  EXPECT_EQ(table.rateCurveTable, 2);
  EXPECT_EQ(table.rateCurve, gTables[1]->values);
  EXPECT_TRUE(table.rateCurvePresent);
  AssignTableToZone(kControllerEditorWindow, 10, 3);
  EXPECT_EQ(ListWindowRows(kTableLibrary)[2], "  Table 3") << "its only use moved to Table 4";
  gEditedController = 1;
  AssignTableToZone(kControllerEditorWindow, 10, 2);
  EXPECT_EQ(sine.steppedTableNumber, 0) << "no wave Table without waveform Table";
  EXPECT_EQ(sine.steppedTable, &gDefaultTable);
  // The same sine modulator that refused a wave Table takes a rate curve, because pane 12 depends
  // on the kind alone.
  AssignTableToZone(kControllerEditorWindow, 12, 2);
  EXPECT_EQ(sine.rateCurveTable, 3);
  gEditedController = 2;
  AssignTableToZone(kControllerEditorWindow, 10, 2);
  AssignTableToZone(kControllerEditorWindow, 12, 2);
  EXPECT_EQ(midi.steppedTableNumber, 0);
  EXPECT_EQ(midi.rateCurveTable, 0);
  // Pane 16 takes no drop here either, so the table-select curve stays at 0.
  AssignTableToZone(kControllerEditorWindow, 16, 2);
  EXPECT_EQ(midi.tableSelectCurveTable, 0);
}

}  // namespace
