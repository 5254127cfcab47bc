// The Controller Library: New, Cut, Copy, Paste and Duplicate with their rows, menu items,
// names, alerts and beeps; the renumbering a Cut makes in inputs, controller maps and the
// modulators' routing of every Preset; and the pointers a paste fetches again.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "data/libraries/EditorSelection.h"
#include "data/libraries/RelinkReferences.h"
#include "data/records/BuiltinTables.h"
#include "data/records/ControllerNames.h"
#include "data/records/ControllerRecord.h"
#include "data/records/PresetDefaults.h"
#include "data/records/TableDefaults.h"
#include "platform/ui/services/SystemServices.h"
#include "tests/ui/libraries/ListWindowFixture.h"
#include "tests/ui/setup/RoutingInvariant.h"
#include "ui/setup/ControllerRouting.h"

namespace {

using Names = std::vector<std::string>;

class ControllerLibraryTest : public ListWindowTest {
 protected:
  static void Select(int32_t row) { SelectListWindowRow(kControllerLibrary, row); }
  static ControllerRecord& At(int32_t index) { return *gControllers[index]; }
  // As the Controller editor renames: the record and its row.
  static void Rename(int32_t index, const char* name) {
    SetField(At(index).name, name);
    SetListWindowRow(kControllerLibrary, index, false);
  }
  // As a controller pane's assignment does: the map and the row's bullet.
  static void MapOnLayer(int32_t layer, int32_t bit, int32_t number) {
    gCurrentPreset.parameterController[layer][bit] = static_cast<int16_t>(number);
    SetListWindowRow(kControllerLibrary, number - 1, true);
  }
  // gControllerNames as the shown names: the defaults' short ones, the others' own.
  static void ExpectNamesTable(const Names& names) {
    for (int32_t i = 0; i < gControllerCount; ++i)
      EXPECT_EQ(std::string(BoundedField(gControllerNames[i + 1])), names[static_cast<size_t>(i)]) << i;
    EXPECT_EQ(gControllerNames[gControllerCount + 1][0], 0);
  }
};

const Names kDefaults = {"Mod. Wheel", "A.Touch", "PitchBend", "Note Nr", "Velocity"};

// Each row acts on the library the rows before it left.
TEST_F(ControllerLibraryTest, TheOperationSetKeepsRowsMenuAndNamesInStep) {
  struct Step {
    const char* what;
    std::function<void()> act;
    int alert;
    int beeps;
    Names names;
    int32_t selected;
    Names shown;  // gControllerNames and the menu's items
  };
  const Names five = {"M.Wheel", "A.Touch", "PitchBend", "Note Nr", "Velocity"};
  const Step steps[] = {
      {"Paste before any copy beeps", ControllerLibraryPaste, 0, 1, kDefaults, 0, five},
      {"New", [] { ControllerLibraryNew(); }, 0, 0,
       {"Mod. Wheel", "A.Touch", "PitchBend", "Note Nr", "Velocity", "Control 6"}, 5,
       {"M.Wheel", "A.Touch", "PitchBend", "Note Nr", "Velocity", "Control 6"}},
      {"Copy and Paste", [] { ControllerLibraryCopy(); ControllerLibraryPaste(); }, 0, 0,
       {"Mod. Wheel", "A.Touch", "PitchBend", "Note Nr", "Velocity", "Control 6", "Control 6*"}, 6,
       {"M.Wheel", "A.Touch", "PitchBend", "Note Nr", "Velocity", "Control 6", "Control 6*"}},
      {"Duplicate copies the copy", ControllerLibraryDuplicate, 0, 0,
       {"Mod. Wheel", "A.Touch", "PitchBend", "Note Nr", "Velocity", "Control 6", "Control 6*", "Control 6**"}, 7,
       {"M.Wheel", "A.Touch", "PitchBend", "Note Nr", "Velocity", "Control 6", "Control 6*", "Control 6**"}},
      {"a long name's copy keeps 14 characters", [] { Rename(1, "ABCDEFGHIJKLMNO"); Select(1); ControllerLibraryDuplicate(); }, 0, 0,
       {"Mod. Wheel", "ABCDEFGHIJKLMNO", "PitchBend", "Note Nr", "Velocity", "Control 6", "Control 6*", "Control 6**", "ABCDEFGHIJKLMN*"}, 8,
       {"M.Wheel", "A.Touch", "PitchBend", "Note Nr", "Velocity", "Control 6", "Control 6*", "Control 6**", "ABCDEFGHIJKLMN*"}},
      {"a used Controller is not cut", [] { MapOnLayer(9, 3, 3); Select(2); ControllerLibraryCut(); }, 82, 0,
       {"Mod. Wheel", "ABCDEFGHIJKLMNO", "PitchBend", "Note Nr", "Velocity", "Control 6", "Control 6*", "Control 6**", "ABCDEFGHIJKLMN*"}, 2,
       {"M.Wheel", "A.Touch", "PitchBend", "Note Nr", "Velocity", "Control 6", "Control 6*", "Control 6**", "ABCDEFGHIJKLMN*"}},
      {"Cut of row 0 selects the new last row", [] { Select(0); ControllerLibraryCut(); }, 0, 0,
       {"ABCDEFGHIJKLMNO", "PitchBend", "Note Nr", "Velocity", "Control 6", "Control 6*", "Control 6**", "ABCDEFGHIJKLMN*"}, 7,
       {"A.Touch", "PitchBend", "Note Nr", "Velocity", "Control 6", "Control 6*", "Control 6**", "ABCDEFGHIJKLMN*"}},
      {"Cut of the last row selects the one before", ControllerLibraryCut, 0, 0,
       {"ABCDEFGHIJKLMNO", "PitchBend", "Note Nr", "Velocity", "Control 6", "Control 6*", "Control 6**"}, 6,
       {"A.Touch", "PitchBend", "Note Nr", "Velocity", "Control 6", "Control 6*", "Control 6**"}},
      {"Paste gives the cut one back", ControllerLibraryPaste, 0, 0,
       {"ABCDEFGHIJKLMNO", "PitchBend", "Note Nr", "Velocity", "Control 6", "Control 6*", "Control 6**", "ABCDEFGHIJKLMN*"}, 7,
       {"A.Touch", "PitchBend", "Note Nr", "Velocity", "Control 6", "Control 6*", "Control 6**", "ABCDEFGHIJKLMN*"}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    const uint32_t beeps = SysBeepCount();
    EXPECT_EQ(AlertOf(s.act), s.alert);
    EXPECT_EQ(SysBeepCount() - beeps, static_cast<uint32_t>(s.beeps));
    if (s.beeps > 0) {
      EXPECT_EQ(SysBeepLastDuration(), 2);
    }
    EXPECT_EQ(NamesOf(kControllerLibrary), s.names);
    EXPECT_EQ(gSelectedController, s.selected);
    ExpectInStep(kControllerLibrary, kControllerMenuId);
    ExpectNamesTable(s.shown);
  }
  EXPECT_EQ(gCurrentPreset.parameterController[9][3], 2) << "the map followed PitchBend down";
  EXPECT_EQ(ListWindowRows(kControllerLibrary)[1], "\xa5 PitchBend");
  EXPECT_EQ(ListWindowRows(kControllerLibrary)[0], "  ABCDEFGHIJKLMNO");
  EXPECT_EQ(gEditedController, 7);
  CaptureWindow(kControllerLibraryWindow, "controller-library");
}

// Clicks in the list: a double click below the last row keeps the selection and opens nothing;
// a double click on a row selects it and brings the Controller editor to the front with it.
TEST_F(ControllerLibraryTest, ClicksBelowTheRowsKeepTheSelection) {
  ShowWindowInFront(kControllerLibraryWindow);
  Pump();
  Select(2);
  gEditedController = 0;
  const Rect content = WindowContentRect(gWindows[kControllerLibraryWindow].window);
  const Point below = P(content.left + 60, content.top + 200);
  QTest::mouseDClick(DesktopHandle(), Qt::LeftButton, {}, Q(below));
  Pump();
  EXPECT_EQ(gSelectedController, 2);
  EXPECT_TRUE(ListCellSelected(kControllerLibrary.state->list, 2));
  EXPECT_EQ(gEditedController, 0);
  EXPECT_EQ(gWindows[kControllerEditorWindow].open, 0);
  const Rect cell = ListCellRect(kControllerLibrary.state->list, 3);
  const Point onRow = P(content.left + cell.left + 30, content.top + (cell.top + cell.bottom) / 2);
  QTest::mouseClick(DesktopHandle(), Qt::LeftButton, {}, Q(onRow));
  QTest::mouseDClick(DesktopHandle(), Qt::LeftButton, {}, Q(onRow));
  Pump();
  EXPECT_EQ(gSelectedController, 3);
  EXPECT_EQ(gEditedController, 3);
  EXPECT_EQ(gWindows[kControllerEditorWindow].zRank, 0);
}

// New gives "Control n", MIDI controller 1 through a Table waveform at half a step, Table 1
// and a fresh id.
TEST_F(ControllerLibraryTest, NewFillsItsRecordAndDrawsNoIdTwice) {
  for (int i = 0; i < 40; ++i) ASSERT_GE(ControllerLibraryNew(), 0);
  const ControllerRecord& c = At(44);
  EXPECT_EQ(std::string(c.name), "Control 45");
  EXPECT_EQ(c.kind, kControllerMidiSource);
  EXPECT_EQ(c.source, 2);
  EXPECT_EQ(c.waveform, kWaveformTable);
  EXPECT_EQ(c.rate, 0.5f);
  EXPECT_EQ(c.waveTableNumber, 1);
  EXPECT_EQ(c.steppedTableNumber, 1);
  EXPECT_EQ(c.rateCurve, gDefaultTable.values);
  for (int32_t a = 0; a < gControllerCount; ++a)
    for (int32_t b = a + 1; b < gControllerCount; ++b) EXPECT_NE(At(a).id, At(b).id) << a << " " << b;
  EXPECT_EQ(gWindows[kControllerEditorWindow].zRank, 0) << "the editor comes to the front";
}

// The one-item library refuses a Cut; a full one refuses New, Paste and Duplicate; a failed
// allocation tells once and changes nothing.
TEST_F(ControllerLibraryTest, RefusalsChangeNothing) {
  ControllerLibraryCopy();
  while (gControllerCount < kMaxControllers) ASSERT_GE(ControllerLibraryNew(), 0);
  const Names full = NamesOf(kControllerLibrary);
  EXPECT_EQ(AlertOf([] { ControllerLibraryNew(); }), 30);
  EXPECT_EQ(AlertOf(ControllerLibraryPaste), 30);
  EXPECT_EQ(AlertOf(ControllerLibraryDuplicate), 30);
  EXPECT_EQ(NamesOf(kControllerLibrary), full);
  ExpectInStep(kControllerLibrary, kControllerMenuId);
  while (gControllerCount > 1) {
    Select(0);
    ASSERT_EQ(AlertOf(ControllerLibraryCut), 0);
  }
  EXPECT_EQ(AlertOf(ControllerLibraryCut), 81);
  EXPECT_EQ(gControllerCount, 1);
  FailNextAllocations(1);
  EXPECT_EQ(ControllerLibraryNew(), -1);
  FailNextAllocations(1);
  ControllerLibraryPaste();
  EXPECT_EQ(allocationAlerts_, 2);
  EXPECT_EQ(gControllerCount, 1);
  ExpectInStep(kControllerLibrary, kControllerMenuId);
}

// A Preset record whose layer `layer` drives slot bits 0..15 from the Controllers `map` names
// (0 none), with the routing bits the rule asks for.
void Assign(PresetRecord& p, int32_t layer, int32_t bit, int32_t number) {
  const int32_t mask = 1 << bit;
  p.slotParameter[layer][bit] = mask;
  RouteControllerHeld(p, layer, p.parameterController[layer][bit], mask, false);
  p.parameterController[layer][bit] = static_cast<int16_t>(number);
  RouteControllerHeld(p, layer, number, mask, true);
}

ControllerRecord& MakeModulator(int32_t index) {
  ControllerRecord& c = *gControllers[index];
  c.kind = kControllerModulator;
  return c;
}

// Cutting Controller 2 of seven: inputs above it move down with their pointers, an input of 0
// stays 0, controller maps of the stored Presets and of every layer of the working copy move
// down, and the modulators' routing entries move down with them.
TEST_F(ControllerLibraryTest, CutRenumbersInputsMapsAndModulatorRouting) {
  ControllerLibraryNew();  // 6
  ControllerLibraryNew();  // 7
  ControllerRecord& six = MakeModulator(5);
  ControllerRecord& seven = MakeModulator(6);
  six.amountInputNumber = 7;
  six.amountInput = &seven;
  six.rateInputNumber = 0;
  seven.tableSelectInputNumber = 6;
  seven.tableSelectInput = &six;
  ASSERT_TRUE(NewPresetRecord(4));
  PresetRecord& stored = *gPresets[4];
  Assign(stored, 0, 1, 7);
  Assign(gCurrentPreset, 0, 2, 6);
  Assign(gCurrentPreset, 11, 3, 7);  // a layer other than the shown one
  Assign(gCurrentPreset, 11, 4, 3);  // a MIDI Controller above the cut one
  ASSERT_EQ(RoutingBreachInAnyPreset(), "");
  ASSERT_EQ(stored.routing[0][kFirstControllerSource + 6], 1 << 1);
  Select(1);
  ASSERT_EQ(AlertOf(ControllerLibraryCut), 0);
  EXPECT_EQ(gControllers[4], &six);
  EXPECT_EQ(six.amountInputNumber, 6);
  EXPECT_EQ(six.amountInput, &seven);
  EXPECT_EQ(six.rateInputNumber, 0);
  EXPECT_EQ(six.rateInput, nullptr);
  EXPECT_EQ(seven.tableSelectInputNumber, 5);
  EXPECT_EQ(seven.tableSelectInput, &six);
  EXPECT_EQ(stored.parameterController[0][1], 6);
  EXPECT_EQ(gCurrentPreset.parameterController[0][2], 5);
  EXPECT_EQ(gCurrentPreset.parameterController[11][3], 6);
  EXPECT_EQ(gCurrentPreset.parameterController[11][4], 2);
  EXPECT_EQ(stored.routing[0][kFirstControllerSource + 5], 1 << 1);
  EXPECT_EQ(stored.routing[0][kFirstControllerSource + 6], 0);
  EXPECT_EQ(gCurrentPreset.routing[11][kPitchBendSource], 1 << 4);
  EXPECT_EQ(RoutingBreachInAnyPreset(), "");
  EXPECT_EQ(RetiredRecordCount(), 1);
  FreeUnreachableRecords();
  EXPECT_EQ(RetiredRecordCount(), 0) << "no voice reached it";
}

// New, assignments on random layers of random Presets, kind changes and Cuts of unused
// Controllers: the routing rule holds in every Preset after every step, and no map names a
// Controller past the count.
TEST_F(ControllerLibraryTest, ASeededSequenceKeepsTheRoutingRule) {
  for (int32_t slot : {2, 3, 9}) ASSERT_TRUE(NewPresetRecord(slot));
  PresetRecord* presets[] = {&gCurrentPreset, gPresets[2], gPresets[3], gPresets[9]};
  std::mt19937 random(20261219);
  for (int step = 0; step < 300; ++step) {
    const uint32_t pick = random() % 10;
    if (pick < 2) {
      ControllerLibraryNew();
    } else if (pick < 6) {
      PresetRecord& p = *presets[random() % std::size(presets)];
      const int32_t number = static_cast<int32_t>(random() % (gControllerCount + 1));
      const EngineLockHold hold;
      Assign(p, static_cast<int32_t>(random() % kVoiceLayerCount), static_cast<int32_t>(random() % 16), number);
    } else if (pick < 7) {
      gEditedController = static_cast<int32_t>(random() % gControllerCount);
      const ControllerRecord before = At(gEditedController);
      MoveControllerRouting(before, gEditedController + 1, before.kind == kControllerModulator ? 0 : 1);
    } else {
      Select(static_cast<int32_t>(random() % gControllerCount));
      AlertOf(ControllerLibraryCut);
    }
    ASSERT_EQ(RoutingBreachInAnyPreset(), "") << "step " << step;
    for (const PresetRecord* p : presets)
      for (const auto& layer : p->parameterController)
        for (int16_t c : layer) ASSERT_LE(c, gControllerCount) << "step " << step;
  }
}

// A clipboard whose Table was taken out of the library after the copy: the paste fetches the
// Table again from its number, never the record that was let go.
TEST_F(ControllerLibraryTest, APasteFetchesItsPointersAgain) {
  for (int n = 0; n < 2; ++n) {
    TableRecord* t = AllocateTable();
    ASSERT_NE(t, nullptr);
    InitNewTable(*t, n + 1);
    gTables[gTableCount++] = t;
  }
  ControllerLibraryNew();  // 6, on Table 1
  ControllerRecord& six = At(5);
  six.waveTableNumber = 2;
  six.steppedTableNumber = 2;
  six.waveTable = six.steppedTable = gTables[1];
  six.rateInputNumber = 5;
  six.rateInput = gControllers[4];
  ControllerLibraryCopy();
  // The Table Library's Cut of Table 2 as it will be: the slot emptied, the record freed.
  FreeTable(gTables[1]);
  gTables[1] = nullptr;
  gTableCount = 1;
  six.waveTableNumber = six.steppedTableNumber = 1;
  six.waveTable = six.steppedTable = gTables[0];
  ControllerLibraryPaste();
  const ControllerRecord& pasted = At(gControllerCount - 1);
  EXPECT_EQ(pasted.waveTableNumber, 0) << "past the count: the last Table below it";
  EXPECT_EQ(pasted.waveTable, TableRecordOf(pasted.waveTableNumber));
  EXPECT_EQ(pasted.steppedTable, pasted.waveTable);
  EXPECT_EQ(pasted.rateInput, gControllers[4]);
  EXPECT_NE(pasted.id, six.id);
  EXPECT_EQ(std::string(pasted.name), "Control 6*");
}

}  // namespace
