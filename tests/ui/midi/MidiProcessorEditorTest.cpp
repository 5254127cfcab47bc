// The Midi Processor editor driven with offscreen clicks, typed values and answered menus: one
// table of (pane, gesture, choice) with the fields each writes and whether it takes an undo
// image; the codes' messages and texts; the fields that ignore clicks in some states; the
// threshold and "CTab" label in pixels; undo, redo, copy and paste as sequences; and the
// pictures of the window.
#include <gtest/gtest.h>

#include <QMenu>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app/menus/EditCommands.h"
#include "app/menus/MenuBar.h"
#include "data/records/BuiltinTables.h"
#include "data/records/TableRecord.h"
#include "data/setup/SetupChanged.h"
#include "platform/ui/controls/Menus.h"
#include "platform/ui/drawing/Text.h"
#include "platform/ui/services/SystemServices.h"
#include "tests/ui/midi/MidiProcessorFixture.h"
#include "tests/ui/setup/MenuWatch.h"
#include "ui/midi/MidiProcessorCodes.h"
#include "ui/setup/SetupText.h"

namespace {

// These tests drive the Midi Processor editor through synthetic desktop clicks, keystrokes and
// menu picks, then read the edited record, the menus and the undo state to see what each gesture
// did. The helpers turn a pane number into a desktop point and send the gesture there, so a test
// names only the pane and the value. One test checks the numeric source and output codes without a
// window. The other runs a table of gestures on a single processor, which is put back to its new
// state before each row, so no row depends on the fields an earlier one wrote.
class MidiProcessorEditorTest : public MidiProcessorTest {
 protected:
  // The base fixture must run first: it builds the tables and the processor list and puts
  // processor 0 in the editor, which the window shown here then presents.
  void SetUp() override {
    MidiProcessorTest::SetUp();
    ShowWindowInFront(kProcessorEditor);
    Pump();
  }
  // Looks the record up on each call instead of keeping a reference, so it follows the processor
  // being edited. It dereferences without a check, so a processor must be open in the editor.
  static MidiProcessorRecord& Edited() { return *EditedMidiProcessorRecord(); }
  // Pane bounds are relative to the window's content, so the content's corner is added to get a
  // desktop point. With content at left 100 and a pane from 20 to 60, the click lands at 100 + 40
  // = 140.
  static Point EditorPoint(int16_t pane) {
    const Rect w = WindowContentRect(gWindows[kProcessorEditor].window);
    const Rect r = PaneBounds(kProcessorEditor, pane);
    // The key's frame lies partly under the delay pane, which takes clicks first.
    const int h = pane == kPolyKeyFramePane ? r.left + 6 : (r.left + r.right) / 2;
    return P(w.left + h, w.top + (r.top + r.bottom) / 2);
  }
  static void ClickPane(int16_t pane) {
    QTest::mouseClick(DesktopHandle(), Qt::LeftButton, {}, Q(EditorPoint(pane)));
    Pump();
  }
  // The click, the text and Return (13) go out in that order, with Return ending the entry. The
  // keys are sent even if the pane ignored the click, which is what the rows for ignored fields
  // rely on.
  static void TypeInto(int16_t pane, const std::string& text) {
    QTest::mouseClick(DesktopHandle(), Qt::LeftButton, {}, Q(EditorPoint(pane)));
    Type(text);
    PostKey(13);
    Pump();
  }
  // A held press on the pane and item `item` of the menu that opens (the Xvfb test walks a
  // submenu with the real pointer). How many menus opened.
  static int ChooseFromMenu(int16_t pane, int item) {
    // The watch has to exist before the press, because it answers the menu that the press opens.
    MenuWatch watch([item](QMenu* m) { ChooseItem(m, item); });
    QTest::mousePress(DesktopHandle(), Qt::LeftButton, {}, Q(EditorPoint(pane)));
    Pump();
    QTest::mouseRelease(DesktopHandle(), Qt::LeftButton, {}, Q(EditorPoint(pane)));
    Pump();
    // Returning the count lets a caller expect exactly 1; a pane that opened no menu gives 0.
    return watch.opened;
  }
  static QImage EditorImage() { return PortImage(gWindows[kProcessorEditor].window); }
  static bool SameBytes(const MidiProcessorRecord& a, const MidiProcessorRecord& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
  }
};

TEST(MidiProcessorCodes, SourcesAndOutputsStandForTheirMessages) {
  // Source codes 1 to 128 are controllers 0 to 127, so the controller number is the code minus 1:
  // code 128 gives 0xB0 with 127. The rows cover both ends of that range, the single codes after
  // it, and codes that stand for no message.
  const struct {
    int32_t code;
    bool known;
    // A data1 of -1 means the code fixes no first data byte, as for channel pressure, program
    // change and notes.
    int32_t kind, data1;
  } sources[] = {
      {0, false, 0, 0},       {1, true, 0xB0, 0},     {128, true, 0xB0, 127}, {129, true, 0xA0, 60},
      {130, true, 0xD0, -1},  {131, true, 0xE0, 64},  {132, true, 0xC0, -1},  {133, false, 0, 0},
      {134, true, 0x90, -1},  {135, false, 0, 0},     {-1, false, 0, 0},
  };
  for (const auto& s : sources) {
    MessageBytes b{};
    EXPECT_EQ(SourceBytes(s.code, &b), s.known) << s.code;
    // The bytes are compared only for known codes; the zeros in the other rows are filler.
    if (s.known) { EXPECT_EQ((std::vector<int32_t>{b.kind, b.data1}), (std::vector<int32_t>{s.kind, s.data1})) << s.code; }
  }
  // Output codes are numbered differently from source codes: notes start at 1, poly pressure at
  // 129 and controllers at 257, each adding the key or controller number. Controller 127 is
  // therefore 257 + 127 = 384. The rows sit on the first and last code of each range.
  const struct {
    int32_t code;
    bool known;
    int32_t kind, data1;
    const char* text;
    // The two texts differ only for channel pressure and pitch bend, so the spelling and capitals
    // of both columns matter.
    const char* chosen;
  } outputs[] = {
      {0, false, 0, 0, "", ""},
      {1, true, 0x90, 0, "Note 0", "Note 0"},
      {128, true, 0x90, 127, "Note 127", "Note 127"},
      {129, true, 0xA0, 0, "PolyPrs 0", "PolyPrs 0"},
      {256, true, 0xA0, 127, "PolyPrs 127", "PolyPrs 127"},
      {257, true, 0xB0, 0, "Ctr 0", "Ctr 0"},
      {384, true, 0xB0, 127, "Ctr 127", "Ctr 127"},
      {385, true, 0xD0, -1, "ATouch", "Atouch"},
      {386, true, 0xE0, 64, "PBend", "Pitch Bend"},
      {387, false, 0, 0, "", ""},
  };
  for (const auto& o : outputs) {
    MessageBytes b{};
    EXPECT_EQ(OutputBytes(o.code, &b), o.known) << o.code;
    if (o.known) { EXPECT_EQ((std::vector<int32_t>{b.kind, b.data1}), (std::vector<int32_t>{o.kind, o.data1})) << o.code; }
    EXPECT_EQ(OutputText(o.code), o.text);
    EXPECT_EQ(ChosenOutputText(o.code), o.chosen);
  }
  // Learned or typed entries as outputs: 0, 132 and 133 leave the output.
  const int32_t entries[][2] = {{0, 0}, {1, 257}, {128, 384}, {129, 189}, {130, 385}, {131, 386}, {132, 0}, {133, 0}, {134, 61}};
  // A controller moves up by 256, from 1 + n to 257 + n. Poly pressure and note sources carry no
  // key of their own and get key 60: 129 becomes 129 + 60 = 189, and 134 becomes 1 + 60 = 61.
  for (const auto& e : entries) EXPECT_EQ(OutputOfSource(e[0]), e[1]) << e[0];
  EXPECT_FALSE(NoteSideSourceTaken(0));
  EXPECT_FALSE(NoteSideSourceTaken(133));
  // The two sides accept different sources: poly pressure is taken on the note side and refused on
  // the controller side, which also refuses notes but takes program changes.
  EXPECT_TRUE(NoteSideSourceTaken(129));
  EXPECT_FALSE(ControllerSideSourceTaken(129));
  EXPECT_FALSE(ControllerSideSourceTaken(134));
  EXPECT_TRUE(ControllerSideSourceTaken(132));
}

// Every gesture on processor 2 ("MProcess 3", as New makes it) from the same start.
TEST_F(MidiProcessorEditorTest, EachGestureWritesItsFieldsAndTakesItsUndoImage) {
  using Act = std::function<void()>;
  using Check = std::function<void(const MidiProcessorRecord&)>;
  struct Case {
    const char* what;
    // Writes straight into the fresh record before the editor is redrawn, to set up a state the
    // gesture depends on.
    std::function<void(MidiProcessorRecord&)> before;
    Act act;
    Check check;
    bool undo;  // an undo image was taken
  };
  const auto none = [](MidiProcessorRecord&) {};
  const Case cases[] = {
      {"on off, the Setup changed", [](MidiProcessorRecord&) { gSetupChanged = 0; }, [] { ClickPane(kProcessorOnPane); },
       [](const MidiProcessorRecord& p) {
         EXPECT_EQ(p.enabled, 0);
         // The row's setup cleared the flag, so the 1 must come from this click.
         EXPECT_EQ(gSetupChanged, 1);
         EXPECT_EQ(ListWindowRows(kMidiProcessorLibrary)[2], "  MProcess 3");
       }, false},
      {"controller side", none, [] { ClickPane(kControllerSidePane); },
       [](const MidiProcessorRecord& p) {
         EXPECT_EQ(p.side, 1);
         // The menu follows the side: the note source is disabled here, in line with the
         // controller side refusing code 134, and enabled again in the note side row.
         EXPECT_FALSE(IsMenuItemEnabled(kProcessorSourceMenuId, kNoteSourceItem));
       }, false},
      {"note side", [](MidiProcessorRecord& p) { p.side = 1; }, [] { ClickPane(kNoteSidePane); },
       [](const MidiProcessorRecord& p) {
         EXPECT_EQ(p.side, 0);
         EXPECT_TRUE(IsMenuItemEnabled(kProcessorSourceMenuId, kNoteSourceItem));
       }, false},
      {"note input channel typed", none, [] { TypeInto(kNoteInChannelPane, "16"); },
       [](const MidiProcessorRecord& p) { EXPECT_EQ(p.noteInChannel, 15); }, true},
      {"note output channel beyond 16", none, [] { TypeInto(kNoteOutChannelPane, "40"); },
       [](const MidiProcessorRecord& p) { EXPECT_EQ(p.noteOutChannel, 15); }, true},
      {"controller channels", none, [] { TypeInto(kControlInChannelPane, "3"); TypeInto(kControlOutChannelPane, "1"); },
       [](const MidiProcessorRecord& p) {
         // Channels are typed from 1 and stored from 0, so 3 is stored as 2. In the row above, 40
         // is limited to channel 16 and stored as 15.
         EXPECT_EQ(p.controlInChannel, 2);
         EXPECT_EQ(p.controlOutChannel, 0);
       }, true},
      {"forward and backward keys", none, [] { TypeInto(kForwardKeyPane, "40"); TypeInto(kBackwardKeyPane, "39"); },
       [](const MidiProcessorRecord& p) {
         EXPECT_EQ(p.nextKey, 40);
         EXPECT_EQ(p.previousKey, 39);
       }, true},
      {"keys and delay ignore clicks with a note output", [](MidiProcessorRecord& p) { p.noteOutChoice = kNoteCode; },
       [] { TypeInto(kForwardKeyPane, "40"); TypeInto(kAutoStepDelayPane, "5"); },
       [](const MidiProcessorRecord& p) {
         // 37 and 1000 are a new processor's values, so neither the typed 40 nor the 5 reached the
         // record.
         EXPECT_EQ(p.nextKey, 37);
         EXPECT_EQ(p.autoStepDelay, 1000);
       }, false},
      {"auto-step delay", none, [] { TypeInto(kAutoStepDelayPane, "250"); },
       [](const MidiProcessorRecord& p) { EXPECT_EQ(p.autoStepDelay, 250); }, true},
      {"note output typed PBend", none, [] { TypeInto(kNoteOutputPane, "PBend"); },
       [](const MidiProcessorRecord& p) {
         EXPECT_EQ(p.noteOutChoice, kPitchBendCode);
         EXPECT_EQ(p.noteOutKind, kPitchBendKind);
         EXPECT_EQ(p.noteOutData1, 64);
       }, true},
      {"note output PolyPrs from the menu: key 60", none,
       [] { EXPECT_EQ(ChooseFromMenu(kNoteOutputPane, kPolyPressureSourceItem), 1); },
       [](const MidiProcessorRecord& p) {
         EXPECT_EQ(p.noteOutChoice, kPolyPressureCode);
         EXPECT_EQ(p.noteOutKind, kPolyPressureKind);
         EXPECT_EQ(p.noteOutData1, 60);
       }, true},
      {"the poly-pressure key typed", [](MidiProcessorRecord& p) { p.noteOutChoice = kPolyPressureCode; },
       [] { TypeInto(kPolyKeyFramePane, "72"); },
       [](const MidiProcessorRecord& p) { EXPECT_EQ(p.noteOutData1, 72); }, true},
      {"the poly-pressure key ignored for another output", none, [] { TypeInto(kPolyKeyFramePane, "72"); },
       [](const MidiProcessorRecord& p) { EXPECT_EQ(p.noteOutData1, 1); }, true},
      {"note output typed Ctr 7", none, [] { TypeInto(kNoteOutputPane, "Ctr 7"); },
       [](const MidiProcessorRecord& p) {
         // The note side stores its output as a source code, so Ctr 7 is 1 + 7 = 8; the controller
         // side stores the same choice as 264.
         EXPECT_EQ(p.noteOutChoice, 8);
         EXPECT_EQ(p.noteOutKind, kControlChangeKind);
         EXPECT_EQ(p.noteOutData1, 7);
       }, true},
      {"typed --- is refused", none, [] { TypeInto(kNoteOutputPane, "---"); TypeInto(kControlInputPane, "---"); },
       [](const MidiProcessorRecord& p) {
         // Both fields keep Ctr 1, which is source code 2. An undo image is expected even so,
         // unlike in the rows where the pane ignores the click.
         EXPECT_EQ(p.noteOutChoice, 2);
         EXPECT_EQ(p.noteOutData1, 1);
         EXPECT_EQ(p.controlInChoice, 2);
       }, true},
      {"controller input PolyPrs is refused, PrgChg taken", none,
       [] { TypeInto(kControlInputPane, "PolyPrs"); TypeInto(kControlInputPane, "PrgChg"); },
       [](const MidiProcessorRecord& p) {
         EXPECT_EQ(p.controlInChoice, kProgramChangeCode);
         EXPECT_EQ(p.controlInKind, kProgramChangeKind);
         EXPECT_EQ(p.controlInData1, -1);
       }, true},
      {"controller output typed Ctr 7", none, [] { TypeInto(kControlOutputPane, "Ctr 7"); },
       [](const MidiProcessorRecord& p) {
         // The controller side uses output codes: 257 + 7 = 264.
         EXPECT_EQ(p.controlOutChoice, 264);
         EXPECT_EQ(p.controlOutKind, kControlChangeKind);
         EXPECT_EQ(p.controlOutData1, 7);
         // Rotary becomes available with a controller output; a later row finds it disabled while
         // the output is still a note.
         EXPECT_TRUE(IsMenuItemEnabled(kProcessorModeMenuId, kRotaryItem));
       }, true},
      {"controller output pitch bend from the menu", none, [] { EXPECT_EQ(ChooseFromMenu(kControlOutputPane, 5), 1); },
       [](const MidiProcessorRecord& p) {
         EXPECT_EQ(p.controlOutChoice, kPitchBendOutput);
         EXPECT_EQ(p.controlOutKind, kPitchBendKind);
         EXPECT_EQ(p.controlOutData1, 64);
       }, true},
      {"controller output typed PolyPrs: poly pressure on key 60", none, [] { TypeInto(kControlOutputPane, "PolyPrs"); },
       [](const MidiProcessorRecord& p) {
         // No key was typed, so key 60 is used: 129 + 60 = 189, the same result OutputOfSource
         // gives for code 129.
         EXPECT_EQ(p.controlOutChoice, 189);
         EXPECT_EQ(p.controlOutKind, kPolyPressureKind);
         EXPECT_EQ(p.controlOutData1, 60);
       }, true},
      {"threshold with a note output", none, [] { TypeInto(kThresholdOrTablePane, "100"); },
       [](const MidiProcessorRecord& p) { EXPECT_EQ(p.threshold, 100); }, true},
      {"wrap", none, [] { ClickPane(kWrapPane); }, [](const MidiProcessorRecord& p) { EXPECT_EQ(p.wrap, 1); }, true},
      {"wrap ignored with poly-pressure triggers", [](MidiProcessorRecord& p) { p.noteTriggers = 0; },
       [] { ClickPane(kWrapPane); }, [](const MidiProcessorRecord& p) { EXPECT_EQ(p.wrap, 0); }, false},
      {"poly-pressure triggers", none, [] { ClickPane(kPolyTriggerPane); },
       [](const MidiProcessorRecord& p) { EXPECT_EQ(p.noteTriggers, 0); }, true},
      {"pass-through", none, [] { ClickPane(kPassThroughPane); },
       [](const MidiProcessorRecord& p) { EXPECT_EQ(p.passInput, 1); }, true},
      {"mode Activity", none, [] { EXPECT_EQ(ChooseFromMenu(kModePane, 2), 1); },
       [](const MidiProcessorRecord& p) {
         EXPECT_EQ(p.mode, kMidiProcessorModeActivity);
         EXPECT_EQ(PaneOf(kProcessorEditor, kHoldTimePane)->face, 0);
       }, true},
      {"Rotary is disabled with a note output", none, [] {},
       [](const MidiProcessorRecord&) { EXPECT_FALSE(IsMenuItemEnabled(kProcessorModeMenuId, kRotaryItem)); }, false},
      {"hold time refused in Normal mode", none, [] { TypeInto(kHoldTimePane, "2"); },
       [](const MidiProcessorRecord& p) { EXPECT_FLOAT_EQ(p.holdTime, 0.1f); }, false},
      {"hold time in Activity mode, clamped to 10 s", [](MidiProcessorRecord& p) { p.mode = kMidiProcessorModeActivity; },
       [] { TypeInto(kHoldTimePane, "20"); }, [](const MidiProcessorRecord& p) { EXPECT_FLOAT_EQ(p.holdTime, 10.0f); }, true},
      {"hold time in Rotary mode", [](MidiProcessorRecord& p) { p.mode = kMidiProcessorModeRotary; },
       [] { TypeInto(kHoldTimePane, "0.25"); }, [](const MidiProcessorRecord& p) { EXPECT_FLOAT_EQ(p.holdTime, 0.25f); }, true},
  };
  MidiProcessorLibraryNew();
  // New must have added a third processor to the two built-in ones, since the loop indexes entry
  // 2; the assertion stops the test before that access.
  ASSERT_EQ(gMidiProcessorCount, 3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Dropping the images returns the undo state to -1, so an image seen afterwards belongs to
    // this row.
    ResetMidiProcessorEditorImages();
    // The record is rewritten in place, so one processor serves the whole table; 3 is the number
    // in its name, while its index is 2.
    InitNewMidiProcessor(*gMidiProcessors[2], 3);
    gEditedMidiProcessor = 2;
    c.before(Edited());
    // The setup wrote to the record behind the editor's back, so the editor is redrawn to match it
    // before the gesture.
    DrawMidiProcessorEditor(nullptr);
    c.act();
    c.check(Edited());
    // State 0 means an image was taken and -1 that none was; a row with two edits still expects 0.
    EXPECT_EQ(gMidiProcessorUndo.state, c.undo ? 0 : -1);
  }
}

}  // namespace
