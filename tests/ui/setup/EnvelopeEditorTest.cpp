// The Envelope editor driven with offscreen clicks and typed values: the four settings and the
// steps derived from them at two buffer sizes, the number and the arrow keys, and undo, redo,
// copy and paste as one sequence.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "app/menus/EditCommands.h"
#include "data/libraries/ClearLibraries.h"
#include "data/libraries/EditorSelection.h"
#include "data/records/EnvelopeDefaults.h"
#include "engine/render/EnvelopeLibrary.h"
#include "engine/render/EnvelopeTiming.h"
#include "platform/ui/services/SystemServices.h"
#include "tests/ui/setup/SetupFixture.h"
#include "ui/libraries/EnvelopeLibrary.h"
#include "ui/setup/EnvelopeEditorDrawing.h"
#include "ui/setup/EnvelopeEditorPanes.h"
#include "ui/setup/EnvelopeUndo.h"
#include "ui/setup/SetupText.h"

namespace {

class EnvelopeEditorTest : public SetupWindowTest {
 protected:
  void SetUp() override {
    SetupWindowTest::SetUp();
    InitEnvelopeLibrary();  // Envelope 1 "On Off", the 64-frame table
    for (int n = 1; n <= 2; ++n) {
      envelopes_[n - 1] = EnvelopeRecord{};
      InitNewEnvelope(envelopes_[n - 1], n + 1);
      gEnvelopes[n] = &envelopes_[n - 1];
    }
    gEnvelopeCount = 3;
    CreateEnvelopeLibraryList();
    ResetEnvelopeEditorImages();
    gEditedEnvelope = 1;
    ShowWindowInFront(kEnvelopeEditorWindow);
    Pump();
  }
  void TearDown() override {
    gEnvelopes[1] = gEnvelopes[2] = nullptr;
    gEnvelopeCount = 1;
    FillEnvelopeTimeTable(64);
    SetupWindowTest::TearDown();
  }
  static Point EditorPoint(int16_t pane) {
    const Rect w = WindowContentRect(gWindows[kEnvelopeEditorWindow].window);
    const Rect r = PaneBounds(kEnvelopeEditorWindow, pane);
    return P(w.left + (r.left + r.right) / 2, w.top + (r.top + r.bottom) / 2);
  }
  static void TypeInto(int16_t pane, const std::string& text) {
    QTest::mouseClick(DesktopHandle(), Qt::LeftButton, {}, Q(EditorPoint(pane)));
    Type(text);
    PostKey(13);
    Pump();
  }
  static EnvelopeRecord& Edited() { return *gEnvelopes[gEditedEnvelope]; }
  EnvelopeRecord envelopes_[2];
};

// Typed settings and the steps worked out from the time table: at 64 frames attack 9 is 35
// buffers and attack 3 eight; at 128 frames release 0 is one buffer and decay 9 is 28.
TEST_F(EnvelopeEditorTest, TheFourFieldsDeriveTheStepsAtTwoBufferSizes) {
  const struct {
    int32_t frames;
    const char* attack;
    const char* decay;
    const char* sustain;
    const char* release;
    int32_t durations[3];
    float steps[3];
    float level;
  } kCases[] = {
      {64, "9", "3", "50", "0", {35, 8, 1}, {1.0f / 35, -0.5f / 8, -0.50001f}, 0.5f},
      {64, "99", "0", "100", "9", {6980, 1, 35}, {1.0f / 6980, -0.00001f, -1.00001f / 35}, 1.0f},
      {128, "0", "9", "0", "0", {1, 28, 1}, {1.0f, -1.0f / 28, -0.00001f}, 0.0f},
  };
  for (const auto& k : kCases) {
    SCOPED_TRACE(std::to_string(k.frames) + " frames, attack " + k.attack);
    FillEnvelopeTimeTable(k.frames);
    TypeInto(kAttackPane, k.attack);
    TypeInto(kDecayPane, k.decay);
    TypeInto(kSustainPane, k.sustain);
    TypeInto(kReleasePane, k.release);
    EXPECT_EQ(Edited().attack, std::stoi(k.attack));
    EXPECT_EQ(Edited().sustain, std::stoi(k.sustain));
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(Edited().durations[i], k.durations[i]) << i;
      EXPECT_FLOAT_EQ(Edited().steps[i], k.steps[i]) << i;
    }
    EXPECT_FLOAT_EQ(Edited().sustainLevel, k.level);
  }
  TypeInto(kSustainPane, "250");
  EXPECT_EQ(Edited().sustain, 100) << "clamped";
}

// Undo, Redo, another Envelope, an empty Paste (which takes the undo image) and a paste that
// keeps the name, as one sequence.
TEST_F(EnvelopeEditorTest, UndoRedoCopyAndPasteSequences) {
  FillEnvelopeTimeTable(64);
  const int32_t attack = Edited().attack;
  const uint32_t beeps = SysBeepCount();
  const struct Step {
    const char* what;
    std::function<void()> act;
    std::function<void()> check;
  } kSteps[] = {
      {"attack 9", [] { TypeInto(kAttackPane, "9"); }, [] { EXPECT_EQ(Edited().durations[0], 35); }},
      {"Undo", [] { UndoCommand(); }, [attack] {
         EXPECT_EQ(Edited().attack, attack);
         EXPECT_EQ(gEnvelopeUndo.state, 1);
       }},
      {"Redo", [] { UndoCommand(); }, [] { EXPECT_EQ(Edited().attack, 9); }},
      {"Undo again", [] { UndoCommand(); }, [attack] { EXPECT_EQ(Edited().attack, attack); }},
      {"another Envelope: Undo does nothing", [] {
         gEditedEnvelope = 2;
         UndoCommand();
       }, [] { EXPECT_EQ(gEnvelopeUndo.index, 1); }},
      {"empty Paste beeps and takes the undo image", [] { PasteCommand(); }, [] {
         EXPECT_EQ(gEnvelopeUndo.index, 2);
         EXPECT_EQ(gEnvelopeUndo.state, 0);
       }},
      {"Copy On Off, Paste into Envelope 3", [] {
         gEditedEnvelope = 0;
         CopyCommand();
         gEditedEnvelope = 2;
         PasteCommand();
       }, [] {
         EXPECT_STREQ(Edited().name, "Envelope 3");
         EXPECT_EQ(Edited().sustain, 100);
         EXPECT_EQ(Edited().attack, 0);
         EXPECT_FLOAT_EQ(Edited().steps[1], -0.00001f);
       }},
      {"a library load in between: nothing applied", [] {
         gEnvelopeLibraryChanges++;
         UndoCommand();
       }, [] {
         EXPECT_EQ(Edited().sustain, 100);
         EXPECT_EQ(gEnvelopeUndo.state, -1);
       }},
  };
  for (const Step& s : kSteps) {
    SCOPED_TRACE(s.what);
    s.act();
    Pump();
    s.check();
  }
  EXPECT_EQ(SysBeepCount(), beeps + 1);
}

// A pasted image brings steps of an older time table: they are derived again for the running one.
TEST_F(EnvelopeEditorTest, APasteDerivesTheStepsForTheRunningTable) {
  FillEnvelopeTimeTable(64);
  TypeInto(kAttackPane, "9");
  CopyCommand();
  FillEnvelopeTimeTable(128);
  gEditedEnvelope = 2;
  PasteCommand();
  EXPECT_EQ(Edited().attack, 9);
  EXPECT_EQ(Edited().durations[0], 28);
}

// The number field and the arrow keys choose the Envelope; one outside the library shows nothing.
TEST_F(EnvelopeEditorTest, TheNumberAndTheArrowKeysChooseTheEnvelope) {
  TypeInto(kEnvelopeNumberPane, "3");
  EXPECT_EQ(gEditedEnvelope, 2);
  PreviousItemCommand();
  EXPECT_EQ(gEditedEnvelope, 1);
  EXPECT_EQ(PaneOf(kEnvelopeEditorWindow, kEnvelopeNumberPane)->value, 2);
  TypeInto(kEnvelopeNamePane, "X");
  EXPECT_EQ(ListWindowRows(kEnvelopeLibrary)[1].substr(2, 1), "X");
  std::filesystem::create_directories(VORN_CAPTURES);
  EXPECT_TRUE(SaveWindowImage(gWindows[kEnvelopeEditorWindow].window, (std::string(VORN_CAPTURES) + "/envelope-editor.png").c_str()));
  gEditedEnvelope = 7;
  const EnvelopeRecord before = *gEnvelopes[1];
  TypeInto(kAttackPane, "5");
  EXPECT_EQ(std::memcmp(&before, gEnvelopes[1], sizeof before), 0);
}

}  // namespace
