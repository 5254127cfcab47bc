// The Controller editor driven with offscreen clicks, typed values and answered menus: which
// panes apply to each kind, kind and source changes with the routing rule over the Presets,
// the waveform switch, rate against start delay, the rate reaching a voice that sounds on the
// offline device in another thread, a rate of 0 from a file, the colour written
// to the user's file only, and undo, redo, copy and paste as sequences.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/menus/EditCommands.h"
#include "app/menus/PopupMenus.h"
#include "data/libraries/ClearLibraries.h"
#include "data/libraries/EditorSelection.h"
#include "data/records/BuiltinTables.h"
#include "data/records/ColourTables.h"
#include "data/records/ControllerDefaults.h"
#include "data/records/TableRecord.h"
#include "data/records/ZoneDefaults.h"
#include "data/setup/ColourTableFiles.h"
#include "engine/control/ModulationSlots.h"
#include "engine/voices/NoteOn.h"
#include "engine/voices/VoicePool.h"
#include "platform/Clock.h"
#include "platform/ui/controls/Menus.h"
#include "platform/ui/drawing/Text.h"
#include "platform/ui/services/SystemServices.h"
#include "tests/engine/EngineFixture.h"
#include "tests/support/AllocationTripwire.h"
#include "tests/support/ScriptedColorPicker.h"
#include "tests/ui/setup/MenuWatch.h"
#include "tests/ui/setup/RoutingInvariant.h"
#include "tests/ui/setup/SetupFixture.h"
#include "ui/setup/ControllerEditorDrawing.h"
#include "ui/setup/ControllerEditorPanes.h"
#include "ui/setup/ControllerUndo.h"
#include "ui/setup/SetupText.h"

namespace {

constexpr int kOutputLevel = 4;

class ControllerEditorTest : public SetupWindowTest {
 protected:
  void SetUp() override {
    SetupWindowTest::SetUp();
    BuildPopupMenus();
    InitControllerLibrary();  // 1 Mod. Wheel (CC 1), 2 A.Touch, 3 PitchBend, 4 Note Nr, 5 Velocity
    ResetControllerEditorImages();
    gEditedController = 0;
    ShowWindowInFront(kControllerEditorWindow);
    Pump();
  }
  void TearDown() override {
    ClearAllLibraries();
    SetupWindowTest::TearDown();
  }
  static Point EditorPoint(int16_t pane) {
    const Rect w = WindowContentRect(gWindows[kControllerEditorWindow].window);
    const Rect r = PaneBounds(kControllerEditorWindow, pane);
    return P(w.left + (r.left + r.right) / 2, w.top + (r.top + r.bottom) / 2);
  }
  static void ClickPane(int16_t pane) {
    QTest::mouseClick(DesktopHandle(), Qt::LeftButton, {}, Q(EditorPoint(pane)));
    Pump();
  }
  // A short click that types `text` into the pane, then Return.
  static void TypeInto(int16_t pane, const std::string& text) {
    QTest::mouseClick(DesktopHandle(), Qt::LeftButton, {}, Q(EditorPoint(pane)));
    Type(text);
    PostKey(13);
    Pump();
  }
  // A held press on the pane, item `item` of the menu that opens chosen.
  static int ChooseFromMenu(int16_t pane, int item) {
    MenuWatch watch([item](QMenu* m) { ChooseItem(m, item); });
    QTest::mousePress(DesktopHandle(), Qt::LeftButton, {}, Q(EditorPoint(pane)));
    Pump();
    QTest::mouseRelease(DesktopHandle(), Qt::LeftButton, {}, Q(EditorPoint(pane)));
    Pump();
    return watch.opened;
  }
  static ControllerRecord& Edited() { return *gControllers[gEditedController]; }
  static void MakeModulator(int32_t index, int32_t waveform) {
    ControllerRecord& c = *gControllers[index];
    c.kind = kControllerModulator;
    c.waveform = waveform;
  }
  static double DelaySeconds(const ControllerRecord& c) { return c.startPhase * kSecondsPer64Frames / c.rate; }
  static QImage EditorImage() { return PortImage(gWindows[kControllerEditorWindow].window); }
  // Mod. Wheel drives Output level in layer 0 of the working copy and of stored Preset 1.
  static void RouteModWheel() {
    for (PresetRecord* p : {&gCurrentPreset, gPresets[0]}) {
      p->slotParameter[0][0] = 1 << kOutputLevel;
      p->parameterController[0][kOutputLevel] = 1;
      p->routing[0][1] = 1 << kOutputLevel;
    }
    ASSERT_EQ(RoutingBreachInAnyPreset(), "");
  }
};

int32_t gAfterTouchId = 0;

bool SameBytes(const ControllerRecord& a, const ControllerRecord& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Panes that do not apply are drawn italic and their clicks change nothing and take no undo
// image; a MIDI Controller uses pane 6 only, a modulator the rest, the Table panes with waveform 6.
TEST_F(ControllerEditorTest, PanesThatDoNotApplyAreItalicAndInert) {
  const struct {
    const char* what;
    int32_t kind;
    int32_t waveform;
    std::vector<int16_t> inert;
  } kCases[] = {
      {"MIDI Controller", kControllerMidiSource, kWaveformSine, {7, 8, 10, 11, 12, 13, 14, 15, 16, 17, 18}},
      {"Sine modulator", kControllerModulator, kWaveformSine, {6, 10, 15, 16}},
      {"Saw modulator", kControllerModulator, kWaveformSaw, {6, 10, 15, 16}},
      {"Square modulator", kControllerModulator, kWaveformSquare, {6, 10, 15, 16}},
      {"Random modulator", kControllerModulator, kWaveformRandom, {6, 10, 15, 16}},
      {"Table modulator", kControllerModulator, kWaveformTable, {6}},
  };
  for (const auto& k : kCases) {
    SCOPED_TRACE(k.what);
    gEditedController = 1;  // A.Touch, source 130
    Edited().kind = k.kind;
    Edited().waveform = k.waveform;
    DrawControllerEditor();
    for (int16_t pane = 6; pane <= 18; ++pane) {
      if (pane == 9) continue;
      const bool inert = std::find(k.inert.begin(), k.inert.end(), pane) != k.inert.end();
      EXPECT_EQ(PaneOf(kControllerEditorWindow, pane)->face, inert ? kItalicFace : 0) << "pane " << pane;
    }
    const ControllerRecord before = Edited();
    for (int16_t pane : k.inert) ClickPane(pane);
    EXPECT_TRUE(SameBytes(before, Edited()));
    EXPECT_EQ(gControllerUndo.state, -1);
  }
}

// Switching to a modulator and back moves the routing bits in every Preset; Undo of a kind
// change moves them back with the restored kind.
TEST_F(ControllerEditorTest, KindChangesAndTheirUndoKeepTheRoutingRule) {
  RouteModWheel();
  ClickPane(kModulatorKindPane);
  EXPECT_EQ(Edited().kind, kControllerModulator);
  EXPECT_EQ(gCurrentPreset.routing[0][135], 1 << kOutputLevel);
  EXPECT_EQ(gPresets[0]->routing[0][1], 0);
  EXPECT_EQ(RoutingBreachInAnyPreset(), "");
  UndoCommand();
  Pump();
  EXPECT_EQ(Edited().kind, kControllerMidiSource);
  EXPECT_EQ(Edited().source, 2);
  EXPECT_EQ(gPresets[0]->routing[0][1], 1 << kOutputLevel);
  EXPECT_EQ(RoutingBreachInAnyPreset(), "");
  UndoCommand();  // Redo
  Pump();
  EXPECT_EQ(Edited().kind, kControllerModulator);
  EXPECT_EQ(RoutingBreachInAnyPreset(), "");
  ClickPane(kMidiKindPane);
  EXPECT_EQ(Edited().kind, kControllerMidiSource);
  EXPECT_EQ(gCurrentPreset.routing[0][1], 1 << kOutputLevel);
  EXPECT_EQ(RoutingBreachInAnyPreset(), "");
}

// A source chosen from the held menu: Pitch Bend (item 4, source 131) takes the bits along.
TEST_F(ControllerEditorTest, ASourceChosenFromTheMenuMovesTheRouting) {
  RouteModWheel();
  EXPECT_EQ(ChooseFromMenu(kControllerSourcePane, 4), 1);
  EXPECT_EQ(Edited().source, 131);
  EXPECT_EQ(gCurrentPreset.routing[0][130], 1 << kOutputLevel);
  EXPECT_EQ(gPresets[0]->routing[0][1], 0);
  EXPECT_EQ(RoutingBreachInAnyPreset(), "");
  EXPECT_EQ(gControllerUndo.state, 0);
}

// The waveform switch: a built-in shape, then Table again with the chosen Table kept.
TEST_F(ControllerEditorTest, TheWaveformSwitchKeepsTheTableSetting) {
  TableRecord table{"Wave", 64, gDefaultTable.values};
  gTables[0] = &table;
  gTableCount = 1;
  MakeModulator(0, kWaveformTable);
  Edited().waveTableNumber = 1;
  Edited().steppedTableNumber = 1;
  DrawControllerEditor();
  EXPECT_EQ(ChooseFromMenu(kWaveformPane, 1), 1);
  EXPECT_EQ(Edited().waveform, kWaveformSine);
  EXPECT_EQ(Edited().steppedTable, &gSineShapeTable);
  EXPECT_EQ(Edited().waveTableNumber, 1);
  EXPECT_EQ(ChooseFromMenu(kWaveformPane, 6), 1);
  EXPECT_EQ(Edited().waveform, kWaveformTable);
  EXPECT_EQ(Edited().steppedTable, &table);
  EXPECT_EQ(Edited().waveTable, &table);
  EXPECT_EQ(Edited().steppedTableNumber, 1);
  gTables[0] = nullptr;
  gTableCount = 0;
}

// Rate 0.5 -> 1.0 (shown 63.5 -> 127): the start delay stays 2 seconds and the period halves.
TEST_F(ControllerEditorTest, TheRateKeepsTheStartDelayInSeconds) {
  MakeModulator(0, kWaveformSine);
  Edited().rate = 0.5f;
  Edited().startPhase = 2.0f * 0.5f / kSecondsPer64Frames;
  DrawControllerEditor();
  TypeInto(kRatePane, "127");
  EXPECT_FLOAT_EQ(Edited().rate, 1.0f);
  EXPECT_NEAR(DelaySeconds(Edited()), 2.0, 1e-4);
  TypeInto(kStartDelayPane, "0.5");
  EXPECT_NEAR(DelaySeconds(Edited()), 0.5, 1e-4);
  ClickPane(kOneShotPane);
  EXPECT_EQ(Edited().oneShot, 1);
}

// The engine fixture's offline device and voices, brought up beside the editor's desktop.
struct OfflineEngine : EngineFixture {
  void TestBody() override {}
};

// A sine modulator on Output level of a note that sounds while another thread renders on the
// offline device: the rate typed into the editor reaches the voice's slot, and the audio thread
// neither allocates nor waits for the lock.
TEST_F(ControllerEditorTest, ARateEditReachesASoundingVoiceWithoutHoldingUpTheAudioThread) {
  OfflineEngine engine;
  engine.SetUp();
  SetMicrosecondClock({nullptr, nullptr});  // the field's clock, as in the editor's other tests
  engine.StartEngine({1, {2}}, 64);
  engine.FillRamp();
  MakeModulator(0, kWaveformSine);
  Edited().rate = 0.5f;
  DrawControllerEditor();
  ZoneRecord zone{};
  FillNewZoneValues(zone, 0);
  zone.play.noControl = zone.noControlSetting = 0;
  zone.play.start = zone.play.absoluteStart = 0;
  zone.play.length = zone.play.baseLength = zone.play.end = 4000;
  gCurrentPreset.layerChannel[0] = 0;
  gCurrentPreset.keyZone[0][60] = 1;
  gCurrentPreset.keyZonePointer[0][60] = &zone;
  gCurrentPreset.routing[0][ControllerSourceOfController(0)] = 1 << kOutputLevel;
  gNoteEventsThisBuffer = 0;
  NoteOn(0, 60, 100);
  Voice* voice = gActiveVoices;
  ASSERT_NE(voice, nullptr);
  ASSERT_EQ(voice->Slots[kSlotLevel].active, 1);
  ASSERT_FLOAT_EQ(voice->Slots[kSlotLevel].controller.rate, 0.5f);

  const RealtimeWork before = TakeRealtimeWork();
  std::atomic<bool> stop{false};
  std::atomic<int> rendered{0};
  std::thread audio([&] {
    while (!stop.load(std::memory_order_acquire)) {
      rendered += RenderOfflineBuffers(1);
      std::this_thread::yield();
    }
  });
  while (rendered.load(std::memory_order_acquire) < 4) std::this_thread::yield();
  TypeInto(kRatePane, "127");
  const int atEdit = rendered.load(std::memory_order_acquire);
  while (rendered.load(std::memory_order_acquire) < atEdit + 4) std::this_thread::yield();
  stop.store(true, std::memory_order_release);
  audio.join();

  EXPECT_FLOAT_EQ(Edited().rate, 1.0f);
  EXPECT_EQ(gActiveVoices, voice) << "the note still sounds";
  EXPECT_FLOAT_EQ(voice->Slots[kSlotLevel].controller.rate, 1.0f);
  ExpectNoRealtimeWorkSince(before);
  gCurrentPreset.keyZonePointer[0][60] = nullptr;
  gCurrentPreset.keyZone[0][60] = 0;
  gCurrentPreset.routing[0][ControllerSourceOfController(0)] = 0;
  engine.TearDown();
}

// A rate of 0 from a file: the period and the delay show "--", the delay field does nothing,
// and an edited rate keeps to its least value without dividing by zero.
TEST_F(ControllerEditorTest, ARateOfZeroDividesNothing) {
  MakeModulator(0, kWaveformSine);
  Edited().rate = 0.0f;
  Edited().startPhase = 3.0f;
  DrawControllerEditor();
  const ControllerRecord before = Edited();
  ClickPane(kStartDelayPane);
  EXPECT_TRUE(SameBytes(before, Edited()));
  TypeInto(kRatePane, "0");
  EXPECT_FLOAT_EQ(Edited().rate, 0.01f / 127.0f);
  EXPECT_TRUE(std::isfinite(Edited().startPhase));
}

// The colour goes to the user's Controller colour file in the preferences folder, and nowhere else.
TEST_F(ControllerEditorTest, TheColourIsWrittenToTheUserFileOnly) {
  ScopedScriptedColorPicker picker;
  picker->answers.push_back(RGBColor{0x1111, 0x2222, 0x3333});
  const std::filesystem::path cwd = std::filesystem::current_path();
  const auto before = std::distance(std::filesystem::directory_iterator(cwd), std::filesystem::directory_iterator{});
  ClickPane(kControllerColourPane);
  ASSERT_EQ(picker->requests.size(), 1u);
  EXPECT_EQ(picker->requests[0].prompt, "Pick a new Controller Color...");
  EXPECT_EQ(gControllerColours[1].green, 0x2222);
  EXPECT_TRUE(std::filesystem::exists(folder_.path + "/Vorn X/" + kControllerColoursFileName));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(cwd), std::filesystem::directory_iterator{}), before);
  EXPECT_EQ(gControllerUndo.state, -1) << "the colour is no part of the record";
}

// Undo and the clipboard as sequences of steps, each checked after it runs.
TEST_F(ControllerEditorTest, UndoRedoCopyAndPasteSequences) {
  MakeModulator(0, kWaveformSine);
  MakeModulator(2, kWaveformSaw);
  const struct Step {
    const char* what;
    std::function<void()> act;
    std::function<void()> check;
  } kSteps[] = {
      {"toggle one-shot", [] { ClickPane(kOneShotPane); }, [] { EXPECT_EQ(Edited().oneShot, 1); }},
      {"Undo", [] { UndoCommand(); }, [] {
         EXPECT_EQ(Edited().oneShot, 0);
         EXPECT_EQ(gControllerUndo.state, 1);
       }},
      {"Redo", [] { UndoCommand(); }, [] { EXPECT_EQ(Edited().oneShot, 1); }},
      {"Undo again", [] { UndoCommand(); }, [] { EXPECT_EQ(Edited().oneShot, 0); }},
      {"another Controller: Undo does nothing", [] {
         gEditedController = 2;
         UndoCommand();
       }, [] { EXPECT_EQ(Edited().oneShot, 0); }},
      {"empty Paste beeps, Undo as it was", [] { PasteCommand(); }, [] {
         EXPECT_EQ(gControllerUndo.index, 0);
         EXPECT_EQ(Edited().waveform, kWaveformSaw);
       }},
      {"Copy Mod. Wheel, Paste into A.Touch (a MIDI Controller)", [] {
         gEditedController = 0;
         gControllers[0]->rate = 0.25f;
         CopyCommand();
         gEditedController = 1;
         PasteCommand();
       }, [] {
         EXPECT_STREQ(Edited().name, "A.Touch");
         EXPECT_EQ(Edited().kind, kControllerMidiSource);
         EXPECT_EQ(Edited().source, 130);
         EXPECT_EQ(Edited().id, gAfterTouchId);
         EXPECT_FLOAT_EQ(Edited().rate, 0.25f);
         EXPECT_EQ(Edited().waveform, kWaveformSine);
       }},
      {"Undo of the paste", [] { UndoCommand(); }, [] { EXPECT_FLOAT_EQ(Edited().rate, 0.5f); }},
      {"a library load in between: nothing applied", [] {
         gEditedController = 0;
         ClickPane(kOneShotPane);
         gControllerLibraryChanges++;
         UndoCommand();
       }, [] { EXPECT_EQ(gControllerUndo.state, -1); }},
  };
  gAfterTouchId = gControllers[1]->id;
  const uint32_t beeps = SysBeepCount();
  for (const Step& s : kSteps) {
    SCOPED_TRACE(s.what);
    s.act();
    Pump();
    s.check();
    EXPECT_EQ(RoutingBreachInAnyPreset(), "");
  }
  EXPECT_EQ(SysBeepCount(), beeps + 1);
}

// A pasted image whose curve Table was cut meanwhile gets its pointers from the numbers again:
// the Default Table, not the freed values; the engine's words start afresh.
TEST_F(ControllerEditorTest, APasteAfterATableCutFetchesThePointersAgain) {
  float* values = new float[kTableValueCount]();
  auto* table = new TableRecord{"Curve", 128, values};
  gTables[0] = table;
  gTables[1] = table;
  gTableCount = 2;
  MakeModulator(0, kWaveformTable);
  ControllerRecord& c = Edited();
  c.rateCurveTable = 2;
  c.rateCurve = values;
  c.rateCurvePresent = true;
  c.waveTableNumber = 2;
  c.waveTable = table;
  c.steppedTable = table;
  c.step = 7;
  CopyCommand();
  gTables[1] = nullptr;
  gTables[0] = nullptr;
  gTableCount = 0;
  delete table;
  delete[] values;
  gEditedController = 2;
  MakeModulator(2, kWaveformSine);
  PasteCommand();
  Pump();
  EXPECT_EQ(Edited().rateCurve, gDefaultTable.values);
  EXPECT_EQ(Edited().steppedTable, &gDefaultTable);
  EXPECT_EQ(Edited().waveTable, &gDefaultTable);
  EXPECT_EQ(Edited().step, -1);
}

// The arrow keys step through the Controllers and the window shows each.
TEST_F(ControllerEditorTest, TheArrowKeysStepTheControllers) {
  NextItemCommand();
  EXPECT_EQ(gEditedController, 1);
  EXPECT_EQ(PaneOf(kControllerEditorWindow, kControllerNumberPane)->value, 2);
  PreviousItemCommand();
  PreviousItemCommand();
  EXPECT_EQ(gEditedController, 0);
  std::filesystem::create_directories(VORN_CAPTURES);
  EXPECT_TRUE(SaveWindowImage(gWindows[kControllerEditorWindow].window, (std::string(VORN_CAPTURES) + "/controller-editor.png").c_str()));
}

}  // namespace
