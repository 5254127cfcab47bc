// The parameter slots of the Setup window, driven by clicks and pop-up answers: choosing a
// parameter, the same again, a dismissed menu, another parameter keeping the Controller, none,
// Command-clicks, a parameter another slot holds and a voice sounding; the Controller pop-up;
// a Controller dropped on a slot; and MoveControllerRouting across the Presets. After every
// step the slot, map, routing, pane values, handlers, menu items and used marks are compared,
// and the routing rule is checked over every Preset.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "app/menus/PopupMenus.h"
#include "app/windows/PaneHandlers.h"
#include "data/libraries/ClearLibraries.h"
#include "data/libraries/EditorSelection.h"
#include "data/records/ControllerDefaults.h"
#include "data/records/PresetDefaults.h"
#include "engine/voices/VoicePool.h"
#include "platform/ui/controls/Menus.h"
#include "tests/ui/setup/MenuWatch.h"
#include "tests/ui/setup/RoutingInvariant.h"
#include "tests/ui/setup/SetupFixture.h"
#include "ui/libraries/ControllerLibrary.h"
#include "ui/libraries/ParameterLibrary.h"
#include "ui/setup/ControllerRouting.h"
#include "ui/setup/ParameterSlots.h"
#include "ui/setup/ParameterTable.h"

namespace {

constexpr int16_t kModulatorsMenu = 163;
constexpr int kOutputLevel = 4;
constexpr int kPanning = 5;
constexpr int kTuning = 6;

int SlotH(int s) { return 35 + 114 * (s % 4); }
int SlotV(int s) { return 187 + 23 * (s / 4); }
int ControllerH(int s) { return 88 + 114 * (s % 4); }

// Item `item` chosen, or the menu closed for 0.
void Answer(QMenu* menu, int item) {
  if (item == 0)
    menu->close();
  else
    ChooseItem(menu, item);
}

class ParameterSlotsTest : public SetupWindowTest {
 protected:
  void SetUp() override {
    SetupWindowTest::SetUp();
    BuildPopupMenus();        // the Controller menu, which main makes after InitWindows
    CreateControllerLibraryList();
    CreateParameterLibraryList();
    InitControllerLibrary();  // 1 Mod. Wheel (CC 1), 2 A.Touch, 3 PitchBend, 4 Note Nr, 5 Velocity
    RebuildListWindowRows(kControllerLibrary);
    InvalWindow(gWindows[kSetupWindow].window);
    Pump();
  }
  void TearDown() override {
    gActiveVoices = nullptr;
    ClearAllLibraries();
    SetupWindowTest::TearDown();
  }
  // A press on the slot or its controller pane, the menu answered by `script`, then the release.
  // `alert`: an alert is expected, answered with its default button.
  static int PressAnswered(int h, int v, std::function<void(QMenu*)> script, Qt::KeyboardModifiers keys = {},
                           bool alert = false) {
    MenuWatch watch(std::move(script));
    QTest::mousePress(DesktopHandle(), Qt::LeftButton, keys, Q(Global(h, v)));
    if (alert) PostKey(13);
    Pump();
    QTest::mouseRelease(DesktopHandle(), Qt::LeftButton, keys, Q(Global(h, v)));
    Pump();
    return watch.opened;
  }
  static int ChooseParameter(int slot, int item) {
    return PressAnswered(SlotH(slot), SlotV(slot), [item](QMenu* m) { Answer(m, item); });
  }
  static int ChooseController(int slot, int item) {
    return PressAnswered(ControllerH(slot), SlotV(slot), [item](QMenu* m) { Answer(m, item); });
  }
  static void CommandClick(int slot) {
    PressAnswered(SlotH(slot), SlotV(slot), [](QMenu* m) { m->close(); }, Qt::ControlModifier);
  }
};

// What a slot shows and holds: its parameter (-1 none) and that parameter's Controller.
struct SlotExpectation {
  int slot;
  int bit;
  int controller;
};

void ExpectSlot(const SlotExpectation& e) {
  SCOPED_TRACE("slot " + std::to_string(e.slot + 1));
  const auto slotPane = static_cast<int16_t>(kFirstSlotPane + e.slot);
  const auto controllerPane = static_cast<int16_t>(kFirstControllerPane + e.slot);
  const int32_t mask = e.bit < 0 ? 0 : 1 << e.bit;
  EXPECT_EQ(gCurrentPreset.slotParameter[0][e.slot], mask);
  EXPECT_EQ(PaneOf(kSetupWindow, slotPane)->value, mask);
  EXPECT_EQ(PaneOf(kSetupWindow, controllerPane)->value, e.controller);
  if (e.bit < 0) {
    EXPECT_EQ(gSetupPaneHandlers[controllerPane], &NoPaneAction);
    return;
  }
  EXPECT_EQ(gCurrentPreset.parameterController[0][e.bit], e.controller);
  EXPECT_EQ(gSetupPaneHandlers[controllerPane], AssignModulationDestinationMember(e.bit));
  EXPECT_FALSE(IsMenuItemEnabled(kParameterMenuId, static_cast<int16_t>(gParameterMenuItem[e.bit])));
  EXPECT_EQ(gParameterTable[gParameterRow[e.bit]].free, 0);
  EXPECT_EQ(ParameterLibraryRows()[static_cast<size_t>(gParameterRow[e.bit])], std::string("\xa5 ") + gParameterTable[gParameterRow[e.bit]].name);
}

void ExpectFree(int bit) {
  SCOPED_TRACE("parameter " + std::to_string(bit));
  EXPECT_TRUE(IsMenuItemEnabled(kParameterMenuId, static_cast<int16_t>(gParameterMenuItem[bit])));
  EXPECT_EQ(gParameterTable[gParameterRow[bit]].free, 1);
  EXPECT_EQ(ParameterLibraryRows()[static_cast<size_t>(gParameterRow[bit])], std::string("  ") + gParameterTable[gParameterRow[bit]].name);
  EXPECT_EQ(gCurrentPreset.parameterController[0][bit], 0);
}

TEST_F(ParameterSlotsTest, ClickSequencesKeepSlotsMapAndRoutingInStep) {
  Voice sounding{};
  struct Row {
    const char* what;
    std::function<void()> act;
    std::vector<SlotExpectation> shown;
    std::vector<int> free;
    int modified;
  };
  const Row rows[] = {
      {"Output level into slot 1", [] { EXPECT_EQ(ChooseParameter(0, 10), 1); }, {{0, kOutputLevel, 0}}, {kPanning}, 1},
      {"Mod. Wheel on it", [] { EXPECT_EQ(ChooseController(0, 4), 1); }, {{0, kOutputLevel, 1}}, {kPanning}, 1},
      {"the same parameter again", [] { ChooseParameter(0, 10); }, {{0, kOutputLevel, 1}}, {kPanning}, 0},
      {"the menu dismissed", [] { ChooseParameter(0, 0); }, {{0, kOutputLevel, 1}}, {kPanning}, 0},
      {"Panning keeps the Controller", [] { ChooseParameter(0, 11); }, {{0, kPanning, 1}}, {kOutputLevel}, 1},
      {"Tuning into slot 2", [] { ChooseParameter(1, 12); }, {{0, kPanning, 1}, {1, kTuning, 0}}, {kOutputLevel}, 1},
      {"slot 2's parameter is greyed for slot 1", [] {
         PressAnswered(SlotH(0), SlotV(0), [](QMenu* m) {
           EXPECT_FALSE(m->actions()[12 - 1]->isEnabled());
           m->close();
         });
       }, {{0, kPanning, 1}, {1, kTuning, 0}}, {kOutputLevel}, 0},
      {"a voice sounding refuses", [&sounding] {
         gActiveVoices = &sounding;
         EXPECT_EQ(PressAnswered(SlotH(2), SlotV(2), [](QMenu* m) { m->close(); }, {}, true), 0) << "alert 80, no menu";
         gActiveVoices = nullptr;
       }, {{0, kPanning, 1}, {1, kTuning, 0}, {2, -1, 0}}, {kOutputLevel}, 0},
      {"none empties slot 1", [] { ChooseParameter(0, 3); }, {{0, -1, 0}, {1, kTuning, 0}}, {kOutputLevel, kPanning}, 1},
      {"Command-click empties slot 2", [] { CommandClick(1); }, {{1, -1, 0}}, {kTuning}, 1},
      {"Command-click on an empty slot", [] { CommandClick(1); }, {{1, -1, 0}}, {kTuning}, 0},
      {"an empty slot's Controller pane does nothing", [] { EXPECT_EQ(ChooseController(1, 4), 0); }, {{1, -1, 0}}, {kTuning}, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    gPresetModified = 0;
    r.act();
    InvalWindow(gWindows[kSetupWindow].window);
    Pump();
    for (const SlotExpectation& e : r.shown) ExpectSlot(e);
    for (int bit : r.free) ExpectFree(bit);
    EXPECT_EQ(gPresetModified.load(), r.modified);
    EXPECT_EQ(RoutingBreachInAnyPreset(), "");
  }
  EXPECT_EQ(ListWindowRows(kControllerLibrary)[0], "  Mod. Wheel") << "unmarked once no slot uses it";
  Capture("parameter-slots");
}

// A slot's picture is its parameter's: slot 1 with Output level looks like no other slot and
// an empty slot like the background.
TEST_F(ParameterSlotsTest, SlotsShowTheirParametersPictures) {
  const QImage empty = PaneImage(kFirstSlotPane);
  ChooseParameter(0, 10);
  ChooseParameter(1, 11);
  InvalWindow(gWindows[kSetupWindow].window);
  Pump();
  EXPECT_NE(PaneImage(kFirstSlotPane), empty);
  EXPECT_NE(PaneImage(kFirstSlotPane), PaneImage(kFirstSlotPane + 1));
  EXPECT_EQ(PaneImage(kFirstSlotPane + 2), empty);
}

// A Controller dropped on a slot: refused with alert 75 on an empty one, routed on a filled one.
TEST_F(ParameterSlotsTest, AControllerDroppedOnASlot) {
  PostKey(13);
  AssignControllerToSlot(kFirstControllerPane, 0);
  Pump();
  EXPECT_EQ(gCurrentPreset.routing[0][1], 0);
  EXPECT_EQ(gPresetModified.load(), 0);
  ChooseParameter(0, 10);
  AssignControllerToSlot(kFirstControllerPane, 1);  // A.Touch, channel pressure
  EXPECT_EQ(gCurrentPreset.routing[0][129], 1 << kOutputLevel);
  EXPECT_EQ(PaneOf(kSetupWindow, kFirstControllerPane)->value, 2);
  AssignControllerToSlot(kFirstControllerPane, 0);
  EXPECT_EQ(gCurrentPreset.routing[0][129], 0);
  EXPECT_EQ(gCurrentPreset.routing[0][1], 1 << kOutputLevel);
  EXPECT_EQ(ListWindowRows(kControllerLibrary)[0], "\xa5 Mod. Wheel");
  EXPECT_EQ(RoutingBreachInAnyPreset(), "");
}

// A Controller becoming a modulator and back: its bits move in the working copy, the stored
// copy of the current Preset and every other stored Preset, and no other bit moves.
TEST_F(ParameterSlotsTest, MoveControllerRoutingMovesTheBitsInEveryPreset) {
  ChooseParameter(0, 10);
  ChooseController(0, 4);  // Mod. Wheel on Output level
  ChooseParameter(1, 11);
  ChooseController(1, 5);  // A.Touch on Panning
  gPresets[0]->slotParameter[0][0] = gCurrentPreset.slotParameter[0][0];
  gPresets[0]->parameterController[0][kOutputLevel] = 1;
  gPresets[0]->routing[0][1] = 1 << kOutputLevel;
  gPresets[6] = AllocateNewPreset("Seventh", 0);
  gPresets[6]->slotParameter[3][0] = 1 << kTuning;
  gPresets[6]->parameterController[3][kTuning] = 1;
  gPresets[6]->routing[3][1] = 1 << kTuning;
  ASSERT_EQ(RoutingBreachInAnyPreset(), "");
  gEditedController = 0;
  const ControllerRecord before = *gControllers[0];
  MoveControllerRouting(before, 1, 1);
  EXPECT_EQ(gControllers[0]->kind, kControllerModulator);
  for (PresetRecord* p : {&gCurrentPreset, gPresets[0]}) {
    EXPECT_EQ(p->routing[0][1], 0);
    EXPECT_EQ(p->routing[0][135], 1 << kOutputLevel);
  }
  EXPECT_EQ(gPresets[6]->routing[3][135], 1 << kTuning);
  EXPECT_EQ(gCurrentPreset.routing[0][129], 1 << kPanning) << "A.Touch's bit stays";
  EXPECT_EQ(RoutingBreachInAnyPreset(), "");
  const ControllerRecord modulator = *gControllers[0];
  MoveControllerRouting(modulator, 8, 0);  // back, as controller 7
  EXPECT_EQ(gControllers[0]->source, 8);
  EXPECT_EQ(gCurrentPreset.routing[0][7], 1 << kOutputLevel);
  EXPECT_EQ(gPresets[6]->routing[3][7], 1 << kTuning);
  EXPECT_EQ(gCurrentPreset.routing[0][135], 0);
  EXPECT_EQ(RoutingBreachInAnyPreset(), "");
  // A stored Preset shown in place moves once, not twice.
  gEditedPreset.store(gPresets[6]);
  const ControllerRecord again = *gControllers[0];
  MoveControllerRouting(again, 1, 1);
  EXPECT_EQ(gPresets[6]->routing[3][135], 1 << kTuning);
  EXPECT_EQ(gPresets[6]->routing[3][7], 0);
  gEditedPreset.store(&gCurrentPreset);
  EXPECT_EQ(RoutingBreachInAnyPreset(), "");
  // A source outside 1..135 routes nothing and stores nothing.
  const ControllerRecord now = *gControllers[0];
  MoveControllerRouting(now, 0, 0);
  EXPECT_EQ(gControllers[0]->kind, kControllerModulator);
  EXPECT_EQ(RoutingBreachInAnyPreset(), "");
}

// A seeded run of slot, Controller and source edits keeps the rule in every Preset.
TEST_F(ParameterSlotsTest, ASeededRunOfEditsKeepsTheRule) {
  std::mt19937 random(4711);
  const int parameterItems[] = {3, 4, 5, 7, 10, 11, 12, 13, 17, 24, 42};
  for (int step = 0; step < 40; ++step) {
    const int slot = static_cast<int>(random() % 4);
    switch (random() % 4) {
      case 0: ChooseParameter(slot, parameterItems[random() % std::size(parameterItems)]); break;
      case 1: ChooseController(slot, 4 + static_cast<int>(random() % 5)); break;
      case 2: CommandClick(slot); break;
      default: {
        gEditedController = static_cast<int32_t>(random() % 5);
        const ControllerRecord before = *gControllers[gEditedController];
        if (random() % 2 == 0)
          MoveControllerRouting(before, gEditedController + 1, 1);
        else
          MoveControllerRouting(before, 1 + static_cast<int32_t>(random() % 135), 0);
      }
    }
    ASSERT_EQ(RoutingBreachInAnyPreset(), "") << "step " << step;
  }
}

}  // namespace
