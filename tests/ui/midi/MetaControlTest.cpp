// Meta Control: corner recalls as a table, blends by mouse and by remote against a reference
// worked out here, the cells each blend leaves alone, snapshots with out-of-range rows and
// cells, the corner pop-ups with the used marks and Library rows they leave, the Snap Set
// panes, and the remote requests through the periodic task. What goes out is read from the
// outgoing MIDI queue in the order it was sent.
#include <gtest/gtest.h>

#include <QMenu>
#include <QTest>
#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "app/fields/NameField.h"
#include "app/menus/LibraryMenus.h"
#include "data/libraries/MetaControlState.h"
#include "data/setup/PreferenceSettings.h"
#include "midi/input/RemoteControl.h"
#include "midi/queues/MidiDoors.h"
#include "midi/queues/MidiOutput.h"
#include "platform/Clock.h"
#include "platform/ui/events/MouseTracking.h"
#include "tests/app/fields/FieldFixture.h"
#include "tests/ui/midi/MidiSnapshotFixture.h"
#include "ui/midi/MetaControl.h"
#include "ui/midi/MetaControlPad.h"
#include "ui/midi/MetaControlPanes.h"
#include "ui/midi/SnapSetCorners.h"
#include "ui/setup/SetupText.h"

namespace {

using Message = std::array<int, 3>;  // status, data1, data2 (-1 when the message has one)
using Messages = std::vector<Message>;

constexpr int kA = 0;
constexpr int kB = 1;
constexpr int kC = 2;
constexpr int kD = 3;

class MetaControlTest : public MidiSnapshotTest {
 protected:
  void SetUp() override {
    MidiSnapshotTest::SetUp();
    gMidiThru.store(1);
    gMidiDestination.store(1);
    gCurrentSnapSet = 0;
    gPadMarker = PadMarker{};
    ClearMetaControlSentState();
    ShowWindowInFront(kMetaControlWindow);
    Pump();
    Sent();
    rejected_ = gRejectedPosts.load();
  }
  void TearDown() override {
    Sent();
    gMidiThru.store(0);
    gMidiDestination.store(0);
    MidiSnapshotTest::TearDown();
  }

  // Everything sent since the last call, in order; the note and channel queues emptied too.
  static Messages Sent() {
    Messages out;
    MidiOutMessage m;
    while (TakeMidiOutMessage(m)) out.push_back({m.bytes[0], m.bytes[1], m.length == 3 ? m.bytes[2] : -1});
    ResetMidiQueues();
    return out;
  }
  // A new snapshot (all cells 0) assigned to corner `corner` of the current Snap Set.
  static MidiSnapshotRecord& NewAt(int corner) {
    const int32_t index = MidiSnapshotLibraryNew();
    EXPECT_GE(index, 0);
    std::memset(gMidiSnapshots[index]->cells, 0, sizeof gMidiSnapshots[index]->cells);
    AssignSnapshotToCorner(corner, index);
    return *gMidiSnapshots[index];
  }
  static Messages Recall(int corner, uint16_t modifiers = 0) {
    gClickedPane = static_cast<int16_t>(kFirstRecallPane + corner);
    RecallSnapSetCorner(modifiers);
    return Sent();
  }
  static Rect Pad() { return PaneBounds(kMetaControlWindow, kMetaPadPane); }
  static Point Global(int h, int v) {
    const Rect r = WindowContentRect(gWindows[kMetaControlWindow].window);
    return P(r.left + h, r.top + v);
  }
  // A real press at a global point, taken from the queue as the main loop takes it.
  static void PressAt(Point at) {
    QTest::mousePress(DesktopHandle(), Qt::LeftButton, {}, Q(at));
    EventRecord down;
    do {
      ASSERT_TRUE(TakeInputEvent(down));
    } while (down.what != kMouseDown);
    gClickPoint = down.where;
    gMouseDownModifiers = 0;
  }
  // Opens the pop-up of `pane` under a press and chooses `item` there; Return answers an alert.
  static void ChooseInPopUp(int16_t pane, int item, bool answerAlert = false) {
    const Rect r = PaneBounds(kMetaControlWindow, pane);
    const Point at = Global((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    PressAt(at);
    WhenPopUpOpens([item](QMenu* menu) {
      QTest::mouseMove(menu->windowHandle(), MenuItemCentre(menu, item));
      QTest::mouseRelease(menu->windowHandle(), Qt::LeftButton, {}, MenuItemCentre(menu, item));
    });
    if (answerAlert) PostKey(13);
    gClickedPane = pane;
    SnapSetCornerPopup(pane);
    QTest::mouseRelease(DesktopHandle(), Qt::LeftButton, {}, Q(at));
    FlushEvents();
  }

  uint32_t rejected_ = 0;
};

// The reference blend: each corner's weight (1 - distance / side) over their sum in double, the
// sum truncated and held to the corners' range, sent as at most 127.
int ReferenceBlend(double h, double v, double side, const int (&cells)[4]) {
  const double cx[4] = {0, side, side, 0};
  const double cy[4] = {0, 0, side, side};
  double w[4];
  double sum = 0;
  for (int i = 0; i < 4; ++i) {
    w[i] = 1.0 - std::sqrt((h - cx[i]) * (h - cx[i]) + (v - cy[i]) * (v - cy[i])) / side;
    sum += w[i];
  }
  double value = 0;
  int low = 255;
  int high = 0;
  for (int i = 0; i < 4; ++i) {
    value += w[i] / sum * cells[i];
    low = std::min(low, cells[i]);
    high = std::max(high, cells[i]);
  }
  int t = static_cast<int>(value);
  if (t > high) t = high;
  if (t < low) t = low;
  return std::min(t, 127);
}

// Each step recalls a corner and lists what must go out: notes released before a new velocity,
// a note going to 0 sent once, programs sent again by every recall, nothing for a corner whose
// snapshot lost its used mark or for the built-in empty snapshot, and Shift storing first.
TEST_F(MetaControlTest, RecallSendsWhatDiffersFromWhatWasSent) {
  MidiSnapshotRecord& a = NewAt(kA);
  MidiSnapshotRecord& b = NewAt(kB);
  MidiSnapshotRecord& c = NewAt(kC);
  a.cells[16][60] = 90;   // note-on, channel 1
  a.cells[48][7] = 100;   // volume
  a.cells[64 + 2][0] = 5; // program 4 on channel 3
  b.cells[16][60] = 100;
  b.cells[48][7] = 100;
  c.cells[96][64] = 70;  // pitch bend
  struct Step {
    const char* what;
    int corner;
    Messages expected;
  };
  const Step steps[] = {
      {"A first", kA, {{0x90, 60, 90}, {0xB0, 7, 100}, {0xC2, 4, -1}}},
      {"A again: only its program", kA, {{0xC2, 4, -1}}},
      {"B: 90 to 100 releases first", kB, {{0x90, 60, 0}, {0x90, 60, 100}}},
      {"C: the note to 0 once, bend", kC, {{0x90, 60, 0}, {0xB0, 7, 0}, {0xE0, 64, 70}}},
      {"A after C", kA, {{0x90, 60, 90}, {0xB0, 7, 100}, {0xC2, 4, -1}, {0xE0, 64, 0}}},
  };
  for (const Step& s : steps) EXPECT_EQ(Recall(s.corner), s.expected) << s.what;
  EXPECT_EQ(PaneOf(kMetaControlWindow, kFirstRecallPane)->state, 1);
  EXPECT_EQ(PaneOf(kMetaControlWindow, kFirstRecallPane + kC)->state, 0);

  b.inSnapSet = 0;  // as after a Paste into it
  EXPECT_EQ(Recall(kB), Messages{}) << "a snapshot without the used mark";
  gSnapSets[0].corners[kD].snapshot = &gEmptyMidiSnapshot;
  EXPECT_EQ(Recall(kD), Messages{}) << "the built-in empty snapshot";
  gSnapSets[0].corners[kD].snapshot = nullptr;
  EXPECT_EQ(Recall(kD), Messages{}) << "an absent corner";
  EXPECT_EQ(PaneOf(kMetaControlWindow, kFirstRecallPane)->state, 1) << "the lit button stays";

  // Shift alone stores the live state first; Shift with Option does not.
  Recall(kC);
  PostChannelMessage(0xB0, 1, 33);
  Sent();
  gSetupChanged = 0;
  EXPECT_EQ(Recall(kC, kShiftKey | kOptionKey), Messages{});
  EXPECT_EQ(c.cells[48][1], 0);
  EXPECT_EQ(gSetupChanged, 0);
  const Messages stored = Recall(kC, kShiftKey);
  EXPECT_EQ(c.cells[48][1], 33);
  EXPECT_EQ(c.cells[96][64], 70);
  EXPECT_EQ(c.cells[66][0], 5) << "the live state holds the program A sent";
  EXPECT_EQ(gSetupChanged, 1);
  EXPECT_EQ(stored, (Messages{{0xB0, 1, 33}, {0xC2, 4, -1}})) << "what the sent state did not hold";
  EXPECT_EQ(gRejectedPosts.load(), rejected_);
}

// Blends at the pad's centre, corners and other points, and by remote at several X/Y: every
// value sent is the reference's, in row and column order, and only when it changed. Weights go
// negative near a corner; the value stays in the corners' range, and a cell above 127 goes out
// as 127.
TEST_F(MetaControlTest, BlendsFollowTheReference) {
  MidiSnapshotRecord* corners[4] = {&NewAt(kA), &NewAt(kB), &NewAt(kC), &NewAt(kD)};
  struct CellAt {
    int row, column;
    int values[4];
  };
  const CellAt cells[] = {
      {32, 5, {10, 20, 30, 41}},     {48, 7, {0, 127, 127, 0}},   {49, 1, {100, 0, 0, 0}},
      {57, 90, {3, 200, 255, 180}},  {81, 0, {64, 64, 64, 64}},   {96, 64, {0, 0, 127, 0}},
      {111, 64, {127, 0, 0, 127}},
  };
  for (const CellAt& c : cells)
    for (int i = 0; i < 4; ++i) corners[i]->cells[c.row][c.column] = static_cast<uint8_t>(c.values[i]);
  const Rect pad = Pad();
  const double side = pad.right - pad.left;
  struct Where {
    bool remote;
    int h, v;
  };
  const Where points[] = {{false, 170, 170}, {false, 0, 0},    {false, 339, 339}, {false, 5, 300},
                          {false, 250, 17},  {false, 170, 171}, {true, 0, 0},     {true, 127, 127},
                          {true, 64, 64},    {true, 13, 100},   {true, 127, 0},   {true, 200, 255}};
  int shown[128][128] = {};
  for (const Where& w : points) {
    Messages expected;
    const double sideOf = w.remote ? 127 : side;
    const int h = w.remote ? std::min(w.h, 127) : w.h;
    const int v = w.remote ? std::min(w.v, 127) : w.v;
    for (const CellAt& c : cells) {
      const int value = ReferenceBlend(h, v, sideOf, c.values);
      if (value == shown[c.row][c.column]) continue;
      shown[c.row][c.column] = value;
      expected.push_back({0x80 + c.row, c.row >= 80 && c.row < 96 ? value : c.column, c.row >= 80 && c.row < 96 ? -1 : value});
    }
    if (w.remote)
      InterpolateSnapSetByMidi(static_cast<uint8_t>(w.h), static_cast<uint8_t>(w.v));
    else
      InterpolateSnapSetByMouse(P(pad.left + w.h, pad.top + w.v));
    EXPECT_EQ(Sent(), expected) << (w.remote ? "remote " : "mouse ") << w.h << "," << w.v;
  }
  EXPECT_EQ(gMetaControlSentState[57][90], 127);
  EXPECT_EQ(gRejectedPosts.load(), rejected_);
}

// The centre of the pad is the corners' average, truncated; the remote centre too.
TEST_F(MetaControlTest, TheCentreIsTheTruncatedAverage) {
  MidiSnapshotRecord* corners[4] = {&NewAt(kA), &NewAt(kB), &NewAt(kC), &NewAt(kD)};
  const uint8_t values[4] = {10, 20, 30, 41};
  for (int i = 0; i < 4; ++i) corners[i]->cells[48][10] = values[i];
  const Rect pad = Pad();
  InterpolateSnapSetByMouse(P((pad.left + pad.right) / 2, (pad.top + pad.bottom) / 2));
  EXPECT_EQ(Sent(), (Messages{{0xB0, 10, 25}}));
}

// Notes and programs are never blended; sustain and sostenuto of channel 1 follow neither form,
// those of channel 2 follow the mouse only, and the remote form leaves columns 64 and 66 of
// every poly pressure row as well. A Snap Set without any corner record blends nothing.
TEST_F(MetaControlTest, EachBlendLeavesItsCellsAlone) {
  MidiSnapshotRecord& a = NewAt(kA);
  const int rows[] = {16, 64, 48, 48, 49, 49, 32, 35, 96};
  const int columns[] = {60, 0, 64, 66, 64, 66, 66, 64, 64};
  for (int i = 0; i < 9; ++i) a.cells[rows[i]][columns[i]] = 100;
  const Rect pad = Pad();
  InterpolateSnapSetByMouse(P(pad.left, pad.top));
  EXPECT_EQ(Sent(), (Messages{{0xA0, 66, 100}, {0xA3, 64, 100}, {0xB1, 64, 100}, {0xB1, 66, 100}, {0xE0, 64, 100}}));
  ClearMetaControlSentState();
  InterpolateSnapSetByMidi(0, 1);
  InterpolateSnapSetByMidi(0, 0);
  const Messages remote = Sent();
  EXPECT_EQ(remote.back(), (Message{0xE0, 64, 100}));
  for (const Message& m : remote) EXPECT_EQ(m[0], 0xE0) << "only the bend follows remote X/Y";

  for (SnapSetCorner& c : gSnapSets[0].corners) c.snapshot = nullptr;
  ClearMetaControlSentState();
  InterpolateSnapSetByMouse(P(pad.left + 3, pad.top + 3));
  InterpolateSnapSetByMidi(3, 3);
  EXPECT_EQ(Sent(), Messages{});
  EXPECT_LT(gPadMarker.offsetX, 10.0F) << "the remote marker moves only with a blend";
}

// Rows from 112 (system statuses) and cells above 127 never reach the doors: recalls and blends
// send only channel messages with data bytes below 0x80.
TEST_F(MetaControlTest, CraftedSnapshotsSendOnlyChannelMessages) {
  MidiSnapshotRecord& a = NewAt(kA);
  for (int row = 112; row < 128; ++row)
    for (int column = 0; column < 128; ++column) a.cells[row][column] = 0xF7;
  a.cells[16][60] = 255;
  a.cells[48][1] = 200;
  a.cells[64][0] = 255;
  a.cells[96][64] = 130;
  EXPECT_EQ(Recall(kA), (Messages{{0x90, 60, 127}, {0xB0, 1, 127}, {0xC0, 126, -1}, {0xE0, 64, 127}}));
  ClearMetaControlSentState();
  InterpolateSnapSetByMidi(0, 0);
  InterpolateSnapSetByMouse(P(Pad().left + 1, Pad().top + 1));
  for (const Message& m : Sent()) {
    EXPECT_LT(m[0], 0xF0);
    EXPECT_LT(m[1], 0x80);
    EXPECT_LT(m[2], 0x80);
  }
  EXPECT_EQ(gRejectedPosts.load(), rejected_);
}

// A snapshot chosen in a corner's menu takes the corner and its used mark; the one released
// loses its mark when no corner number holds it. New makes a snapshot of the live state for
// the corner; at 128 snapshots alert 89, and the snapshot the editor shows takes the corner.
// Edit shows the corner's snapshot in the editor.
TEST_F(MetaControlTest, CornerMenusAssignCreateAndEdit) {
  ASSERT_EQ(MidiSnapshotLibraryNew(), 1);
  ASSERT_EQ(MidiSnapshotLibraryNew(), 2);
  ShowWindowInFront(kMetaControlWindow);
  gSetupChanged = 0;
  ChooseInPopUp(kFirstCornerNamePane + kB, 4 + 2);
  SnapSetCorner& b = gSnapSets[0].corners[kB];
  EXPECT_EQ(b.snapshotIndex, 2);
  EXPECT_EQ(b.snapshot, gMidiSnapshots[2]);
  EXPECT_EQ(gMidiSnapshots[2]->inSnapSet, 1);
  EXPECT_EQ(ListWindowRows(kMidiSnapshotLibrary)[2], "\xa5 Control Snap 3");
  EXPECT_EQ(PaneOf(kMetaControlWindow, kFirstRecallPane + kB)->value, 2);
  EXPECT_EQ(gSetupChanged, 1);
  EXPECT_EQ(gMidiSnapshots[0]->inSnapSet, 1) << "other corners still hold snapshot 0";

  // Moving B to snapshot 1 releases snapshot 2: no corner number names it any more.
  ChooseInPopUp(kFirstCornerNamePane + kB, 4 + 1);
  EXPECT_EQ(gMidiSnapshots[2]->inSnapSet, 0);
  EXPECT_EQ(ListWindowRows(kMidiSnapshotLibrary)[2], "  Control Snap 3");
  EXPECT_EQ(ListWindowRows(kMidiSnapshotLibrary)[1], "\xa5 Control Snap 2");

  // New: the live state as snapshot 3 on corner C, its button lit.
  PostChannelMessage(0xB0, 9, 44);
  ChooseInPopUp(kFirstCornerNamePane + kC, 1);
  ASSERT_EQ(gMidiSnapshotCount, 4);
  EXPECT_EQ(gSnapSets[0].corners[kC].snapshot, gMidiSnapshots[3]);
  EXPECT_EQ(gMidiSnapshots[3]->cells[48][9], 44);
  EXPECT_EQ(gMidiSnapshots[3]->inSnapSet, 1);
  EXPECT_EQ(PaneOf(kMetaControlWindow, kFirstRecallPane + kC)->state, 1);
  EXPECT_EQ(PaneOf(kMetaControlWindow, kFirstRecallPane + kC)->value, 3);

  // Edit: the corner's snapshot in the editor, in front.
  ChooseInPopUp(kFirstCornerNamePane + kB, 2);
  EXPECT_EQ(gCurrentMidiSnapshot, 1);
  EXPECT_EQ(WindowNumberOf(FrontNonFloatingWindow()), kMidiSnapshotEditorWindow);

  // A full library: alert 89, and the snapshot the editor shows takes corner D.
  while (gMidiSnapshotCount < kMaxMidiSnapshots) ASSERT_GE(MidiSnapshotLibraryNew(), 0);
  gCurrentMidiSnapshot = 2;
  ShowWindowInFront(kMetaControlWindow);
  NoteAlertByCode(0);
  ChooseInPopUp(kFirstCornerNamePane + kD, 1, true);
  EXPECT_EQ(LastNoteAlertCode(), 89);
  EXPECT_EQ(gMidiSnapshotCount, kMaxMidiSnapshots);
  EXPECT_EQ(gSnapSets[0].corners[kD].snapshotIndex, 2);
  EXPECT_EQ(gMidiSnapshots[2]->inSnapSet, 1);
  EXPECT_EQ(ListWindowRows(kMidiSnapshotLibrary)[2], "\xa5 Control Snap 3");
  CaptureWindow(kMetaControlWindow, "meta-control-corners");
}

// Snap Sets chosen by number, by remote program and from the menu; a quick click names the
// current one in place, a held press opens the menu instead.
TEST_F(MetaControlTest, SnapSetsAreChosenAndNamed) {
  MidiSnapshotLibraryNew();
  AssignSnapshotToCorner(kA, 1);
  SelectSnapSet(5);
  EXPECT_EQ(gCurrentSnapSet, 5);
  EXPECT_EQ(PaneOf(kMetaControlWindow, kSnapSetNumberPane)->value, 6);
  EXPECT_EQ(PaneOf(kMetaControlWindow, kFirstRecallPane + kA)->value, 0) << "Snap Set 6 keeps its own corners";
  SelectSnapSet(200);
  EXPECT_EQ(gCurrentSnapSet, 5);
  SelectSnapSet(0);
  EXPECT_EQ(PaneOf(kMetaControlWindow, kFirstRecallPane + kA)->value, 1);

  // A quick click: the name edited in place, and the menu item follows.
  const Rect name = PaneBounds(kMetaControlWindow, kSnapSetNamePane);
  const Point at = Global((name.left + name.right) / 2, (name.top + name.bottom) / 2);
  PressAt(at);
  gClickedPane = kSnapSetNamePane;
  ScriptAt(1, [at] { QTest::mouseRelease(FieldTestHandle(), Qt::LeftButton, {}, Q(at)); });
  ScriptAt(3 * GetDblTime() / 4, [] {
    QTest::keyClick(FieldTestHandle(), Qt::Key_A, Qt::ControlModifier);
    for (char c : std::string("verse")) QTest::keyClick(FieldTestHandle(), c);
    QTest::keyClick(FieldTestHandle(), Qt::Key_Return);
  });
  gSetupChanged = 0;
  StartScript();
  SnapSetNamePane(kSnapSetNamePane);
  EXPECT_EQ(UnrunScriptSteps(), 0);
  FlushEvents();
  EXPECT_EQ(std::string(gSnapSets[0].name), "verse");
  EXPECT_EQ(GetMenuItemText(kSnapSetMenuId, 1), "verse");
  EXPECT_EQ(gSetupChanged, 1);

  // A held press: the Snap Set menu, and Snap Set 3 chosen there.
  PressAt(at);
  WhenPopUpOpens([](QMenu* menu) {
    QTest::mouseMove(menu->windowHandle(), MenuItemCentre(menu, 3));
    QTest::mouseRelease(menu->windowHandle(), Qt::LeftButton, {}, MenuItemCentre(menu, 3));
  });
  ScriptAt(GetDblTime(), [] {});
  StartScript();
  SnapSetNamePane(kSnapSetNamePane);
  UnrunScriptSteps();
  QTest::mouseRelease(DesktopHandle(), Qt::LeftButton, {}, Q(at));
  FlushEvents();
  EXPECT_EQ(gCurrentSnapSet, 2);
  EXPECT_EQ(PaneOf(kMetaControlWindow, kSnapSetNumberPane)->value, 3);
  EXPECT_EQ(std::string(gSnapSets[0].name), "verse") << "the held press named nothing";

  // The menu follows the Snap Sets' names when they are read.
  std::strcpy(gSnapSets[7].name, "Chorus");
  RebuildSnapSetMenu();
  EXPECT_EQ(GetMenuItemText(kSnapSetMenuId, 8), "Chorus");
  CaptureWindow(kMetaControlWindow, "meta-control-named");
}

// The periodic task takes the remote notes (corner recalls), X/Y (a blend and the marker) and
// program (the Snap Set), each once; clearing the libraries clears the sent state.
TEST_F(MetaControlTest, RemoteRequestsThroughThePeriodicTask) {
  MidiSnapshotRecord& a = NewAt(kA);
  MidiSnapshotRecord& c = NewAt(kC);
  a.cells[17][62] = 80;
  c.cells[48][2] = 127;
  gRemoteShown = RemoteShown{};
  for (auto& flag : gRemoteFlags) flag.store(0);
  gRemoteFlags[3].store(1);  // corner A
  PeriodicTask();
  EXPECT_EQ(Sent(), (Messages{{0x91, 62, 80}}));
  gRemoteFlags[6].store(127);
  gRemoteFlags[5].store(127);
  PeriodicTask();
  EXPECT_EQ(Sent(), (Messages{{0xB0, 2, 127}}));
  const float scale = (340.0F - 20.0F) / 127.0F;
  EXPECT_FLOAT_EQ(gPadMarker.offsetX, 127 * scale);
  PeriodicTask();
  EXPECT_EQ(Sent(), Messages{});
  gRemoteFlags[4].store(9);
  PeriodicTask();
  EXPECT_EQ(gCurrentSnapSet, 9);
  for (auto& flag : gRemoteFlags) flag.store(0);

  // A new or read Setup clears the libraries: what was sent is forgotten with them.
  ASSERT_EQ(gMetaControlSentState[48][2], 127);
  ClearAllLibraries();
  EXPECT_EQ(gMetaControlSentState[48][2], 0);
  EXPECT_EQ(gMetaControlSentState[17][62], 0);
}

}  // namespace
