// A Sample Library row clicked, double-clicked and dragged onto the other windows on the
// offscreen desktop with scripted input: the outline's width, the hints in the Status window's
// small line, the drop frame and the Sample Editor's cursor as the pointer and the modifiers
// change, and each place a dropped file goes.
#include <QTest>
#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "app/drags/DragCursors.h"
#include "app/windows/Panes.h"
#include "app/windows/SampleEditorHooks.h"
#include "app/windows/StatusWindowHooks.h"
#include "app/windows/ZoneEditorHooks.h"
#include "data/libraries/EditorSelection.h"
#include "data/records/ZoneDefaults.h"
#include "data/records/ZoneRegion.h"
#include "data/samples/SampleBufferSize.h"
#include "data/samples/SampleEditorState.h"
#include "data/samples/StatusScale.h"
#include "data/setup/PresetStore.h"
#include "engine/memory/AudioMemory.h"
#include "engine/players/Preview.h"
#include "platform/ui/drawing/Cursors.h"
#include "platform/ui/drawing/Drawing.h"
#include "platform/ui/drawing/Text.h"
#include "tests/ui/libraries/SampleLibraryFixture.h"
#include "ui/editors/DynLSlots.h"
#include "ui/libraries/SampleDrag.h"
#include "ui/libraries/SampleFileLoads.h"
#include "ui/libraries/SampleLibrary.h"
#include "ui/libraries/SampleLibraryClick.h"
#include "ui/libraries/ZoneLibrary.h"
#include "ui/presets/PresetList.h"
#include "ui/sample/SampleEditorPanes.h"
#include "ui/sample/StatusPanes.h"
#include "ui/sample/StatusRange.h"
#include "ui/setup/KeyHint.h"
#include "ui/setup/SetupText.h"
#include "ui/setup/SetupWindowState.h"

namespace {

constexpr int32_t kFileLength = 2000;  // sox's frames before it converts the rate

// One step of a scripted drag: the pointer moved to `to` with `modifiers` held, then `check`
// on the next tick, the button still down.
struct DragStep {
  Point to;
  Qt::KeyboardModifiers modifiers;
  std::function<void()> check;
};

class SampleDragTest : public SampleLibraryTest {
 protected:
  void SetUp() override {
    SampleLibraryTest::SetUp();
    DataUiHooks hooks;
    FillMenuHooks(hooks);
    hooks.rebuildSampleList = RebuildSampleLibraryList;
    hooks.sampleFileAdded = SampleFileAddedToList;
    hooks.linkSampleFileToPreset = LinkSampleFileToClickedPreset;
    hooks.syncZoneEditor = gZoneEditorHooks.syncZoneEditor;
    SetDataUiHooks(hooks);
    if (gZoneCount == 0) {
      ASSERT_TRUE(CreateDefaultZone());
    }
    CreateZoneLibraryList();
    CreatePresetList();
    gCurrentPreset = PresetRecord{};
    gEditedPreset = &gCurrentPreset;
    gSelectedVoiceLayer = 0;
    gKeyboardFirstKey = 36;
    budget_ = gMemoryBudget;
    gMemoryBudget = 0xFFFFFFFFu;
    SetStatusGeometryHook(gStatusWindowHooks.computeStatusGeometry);
    ASSERT_EQ(AllocateAudioMemory({1000, 1000, 100}), 1);
    std::fill_n(gSampleBuffer, 2 * int64_t{gSampleFrames}, int16_t{0});
    gStatusWindowHooks.computeStatusGeometry();
    gSampleEditorState = SampleEditorState{};
    gSampleEditorHooks.initSampleEditor();
    gSampleViewLength = gSampleFrames;
    gSampleBufferEnd = 0;
    gSampleDropFrame = 0;
    MoveWindow(gWindows[kSampleLibraryWindow].window, 620, 480);
    ShowWindowInFront(kSampleLibraryWindow);
    file_ = Add(Aiff("drag.aif", kFileLength));
    ASSERT_NE(file_, nullptr);
    Pump();
  }
  void TearDown() override {
    EXPECT_EQ(UnrunScriptSteps(), 0) << "script steps the drag never reached";
    StopPreview();
    ReleaseAudioMemory();
    SetStatusGeometryHook(nullptr);
    gMemoryBudget = budget_;
    gClickedPresetRow = 0;
    SampleLibraryTest::TearDown();
  }

  // The target window in front at the desktop's top left, clear of the Sample Library.
  static void Target(WindowNumber n) {
    ShowWindowInFront(n);
    MoveWindow(gWindows[n].window, 10, 40);
    if (n == kSampleEditorWindow) {
      SizeWindow(gWindows[n].window, kSampleEditorMinWidth, kSampleEditorMinHeight);
      gSampleEditorHooks.resizeSampleEditor();
    }
    ShowWindowInFront(kSampleLibraryWindow);
    Pump();
  }
  // A point of window n's content in desktop coordinates.
  static Point In(WindowNumber n, int h, int v) {
    const Rect r = WindowContentRect(gWindows[n].window);
    return P(r.left + h, r.top + v);
  }
  static Point PaneCentre(WindowNumber n, int16_t pane) {
    const Rect r = PaneBounds(n, pane);
    return In(n, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }
  static Point RowPoint(int16_t row) {
    const Rect cell = ListCellRect(gSampleList, row);
    return In(kSampleLibraryWindow, cell.left + 20, (cell.top + cell.bottom) / 2);
  }
  // Presses on row `row`, leaves it downwards, walks the steps and releases on the last point.
  static void DragRow(int16_t row, const std::vector<DragStep>& steps, Qt::KeyboardModifiers pressed = {}) {
    const Point from = RowPoint(row);
    SetListLastClick(gSampleList, row);  // a drag, not the second click of a double click
    QTest::mousePress(DesktopHandle(), Qt::LeftButton, pressed, Q(from));
    uint32_t tick = 1;
    const Point out = P(from.h, from.v + 30);
    ScriptAt(tick++, [out, pressed] { QTest::mouseEvent(QTest::MouseMove, DesktopHandle(), Qt::NoButton, pressed, Q(out)); });
    Qt::KeyboardModifiers last = pressed;
    Point release = out;
    for (const DragStep& s : steps) {
      const Point to = s.to;
      const Qt::KeyboardModifiers m = s.modifiers;
      ScriptAt(tick++, [to, m] { QTest::mouseEvent(QTest::MouseMove, DesktopHandle(), Qt::NoButton, m, Q(to)); });
      if (s.check) ScriptAt(tick++, s.check);
      last = m;
      release = to;
    }
    ScriptAt(tick, [release, last] { QTest::mouseRelease(DesktopHandle(), Qt::LeftButton, last, Q(release)); });
    StartScript();
    Pump();
  }
  // How the small line looks with `text` written by the toolbox alone in pane 42's style; ""
  // for the erased line.
  static QImage HintImage(const char* text) {
    const WindowRef previous = GetPort();
    const WindowRef status = gWindows[kStatusWindow].window;
    SetPort(status);
    const Rect r = StatusPaneRect(kSmallLinePane);
    EraseRect(r);
    RGBForeColor(RGBColor{0, 0, 0});
    TextFont(PaneOf(kStatusWindow, kSmallLinePane)->font);
    TextSize(PaneOf(kStatusWindow, kSmallLinePane)->textSize);
    TextFace(0);
    TextBox(text, r, kTextCentre);
    const QImage image = SmallLine();
    EraseRect(r);
    SetPort(previous);
    return image;
  }
  static QImage SmallLine() {
    const Rect r = StatusPaneRect(kSmallLinePane);
    return PortImage(gWindows[kStatusWindow].window).copy(r.left, r.top, r.right - r.left, r.bottom - r.top);
  }
  static bool Same(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return false;
    for (int y = 0; y < a.height(); ++y)
      for (int x = 0; x < a.width(); ++x)
        if (((a.pixel(x, y) ^ b.pixel(x, y)) & 0xFFFFFFu) != 0) return false;
    return true;
  }
  // The dragged file's frames.
  static int32_t Frames() { return gSampleFiles[0]->bytesPerChannel / 2; }
  static ZoneRecord* AddZone(int32_t type) {
    auto* zone = static_cast<ZoneRecord*>(AllocClear(sizeof(ZoneRecord)));
    *zone = *gZones[0];
    zone->play.type = type;
    WriteZoneRegion(*zone, ZoneRegionFrames{20000, 1000});
    zone->index = gZoneCount;
    gZones[gZoneCount++] = zone;
    return zone;
  }
  static void Edit(int32_t zone) {
    gZoneToEdit.store(zone);
    SyncZoneEditor();
    Pump();
  }

  SampleFileRecord* file_ = nullptr;
  uint32_t budget_ = 0;
};

// f x w / L in 64 bits, held to the buffer's bytes and the desktop; no range, no frames: 1.
TEST_F(SampleDragTest, TheOutlineIsAsWideAsTheFileOnTheStatusView) {
  struct Case {
    const char* what;
    int64_t bytes, bufferBytes;
    int32_t viewWidth, rangeLength, desktop;
    int32_t width;
  };
  const Case cases[] = {
      {"a second on a two-second view of 583 pixels", 88200, 1 << 30, 583, 88200, 1024, 291},
      {"a product past 32 bits", 2000000000, 2000000000, 583, 1000000000, 1024, 583},
      {"a very long file, held to the desktop", INT32_MAX, int64_t{1} << 32, 583, 44100, 1024, 1024},
      {"a file longer than the buffer counts the buffer", 4000000, 400000, 600, 200000, 1024, 600},
      {"a range of 0 gives the smallest outline", 88200, 1 << 30, 583, 0, 1024, 1},
      {"a negative byte count counts as none", -5, 1 << 30, 583, 88200, 1024, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(SampleOutlineWidth(c.bytes, c.bufferBytes, c.viewWidth, c.rangeLength, c.desktop), c.width);
  }
}

// Over the Status view the hint follows the modifiers held at each step, the drop marker and
// frame follow horizontal moves only, the line is erased elsewhere on the window, and the drop
// uses the keys held at its end.
TEST_F(SampleDragTest, HintsAndDropFrameFollowThePointerAndTheKeysOverTheStatusView) {
  Target(kStatusWindow);
  gStatusViewStart = 1000;
  const StatusGeometry& g = gStatusGeometry;
  const int16_t middle = static_cast<int16_t>(g.view.top + 20);
  const auto frameAt = [](int h) {
    return static_cast<int32_t>(gStatusViewStart + (h - gStatusGeometry.viewLeft) * gStatusViewFramesPerPixel);
  };
  QImage plain, option, shown, elsewhere;
  int32_t firstFrame = -1, afterVertical = -1, cursor = -1, hintFlag = -1;
  const Qt::KeyboardModifiers both = Qt::AltModifier | Qt::MetaModifier;
  const int h1 = g.viewLeft + 100, h2 = g.viewLeft + 300;
  DragRow(0, {
      {In(kStatusWindow, h1, middle), {}, [&] { plain = SmallLine(); cursor = CurrentCursorId(); }},
      // A move to the same place brings no news of the keys: each step moves a pixel down.
      {In(kStatusWindow, h1, middle + 1), Qt::AltModifier, [&] { option = SmallLine(); }},
      {In(kStatusWindow, h1, middle + 2), both, [&] { shown = SmallLine(); firstFrame = gSampleDropFrame; }},
      // Up and down without moving sideways: the frame is not taken again, even from a new start.
      {In(kStatusWindow, h1, middle + 10), both, [&] { gStatusViewStart = 5000; }},
      {In(kStatusWindow, h1, middle - 5), both, [&] { afterVertical = gSampleDropFrame; }},
      {In(kStatusWindow, 5, 5), both, [&] { elsewhere = SmallLine(); hintFlag = gSampleDropHint; }},
      {In(kStatusWindow, h2, middle), both, nullptr},
  });
  EXPECT_EQ(cursor, kCanDropCursor);
  EXPECT_TRUE(Same(plain, HintImage(kHintAtBufferStart)));
  EXPECT_TRUE(Same(option, HintImage(kHintAfterLastSample)));
  EXPECT_TRUE(Same(shown, HintImage(kHintAtShownLocation)));
  EXPECT_TRUE(Same(elsewhere, HintImage("")));
  EXPECT_EQ(hintFlag, 1);
  gStatusViewStart = 1000;
  EXPECT_EQ(firstFrame, frameAt(h1));
  EXPECT_EQ(afterVertical, firstFrame);
  const int32_t dropped = 5000 + static_cast<int32_t>((h2 - g.viewLeft) * gStatusViewFramesPerPixel);
  EXPECT_EQ(gSampleDropFrame, dropped);
  EXPECT_EQ(gSampleBufferEnd, dropped + Frames()) << "loaded at the marked frame";
  EXPECT_NE(gSampleBuffer[2 * (dropped + Frames() / 2)], 0);
  EXPECT_EQ(gMouseDownModifiers, static_cast<int16_t>(kOptionKey | kControlKey));
}

// Option let go before the button: the file goes to frame 0.
TEST_F(SampleDragTest, KeysLetGoBeforeTheReleaseLoadAtTheStart) {
  Target(kStatusWindow);
  gSampleBufferEnd = 30000;
  const Point view = PaneCentre(kStatusWindow, kViewPane);
  DragRow(0, {{view, Qt::AltModifier | Qt::MetaModifier, nullptr}, {P(view.h + 40, view.v), Qt::MetaModifier, nullptr}});
  EXPECT_EQ(gSampleBufferEnd, Frames());
  EXPECT_NE(gSampleBuffer[2 * (Frames() / 2)], 0);
}

// Over the waveform with Control and Option the Sample Editor's cursor follows the pointer and
// the file goes to the cursor's frame.
TEST_F(SampleDragTest, TheSampleEditorsCursorFollowsTheDragAndTakesTheFile) {
  Target(kSampleEditorWindow);
  gSampleViewStart = 4000;
  const Rect wave = SampleEditorPaneRect(kWaveformPane);
  const int column = 60;
  int32_t cursorDuring = -1;
  QImage hint;
  const Point at = In(kSampleEditorWindow, wave.left + column, (wave.top + wave.bottom) / 2);
  DragRow(0, {{at, Qt::AltModifier | Qt::MetaModifier, [&] {
                 cursorDuring = gSampleCursor;
                 hint = SmallLine();
               }}});
  const int32_t frame = 4000 + column * gSampleEditorState.framesPerColumn;
  EXPECT_EQ(cursorDuring, frame);
  EXPECT_EQ(gSampleCursorColumn, column);
  EXPECT_EQ(gSampleEditorState.playColumn, column);
  EXPECT_EQ(gSampleDropFrame, frame);
  EXPECT_TRUE(Same(hint, HintImage(kHintAtShownLocation)));
  EXPECT_EQ(gSampleBufferEnd, frame + Frames());
}

// Each row of the drop table, with the Zone editor's type rules and the cursor over each place.
TEST_F(SampleDragTest, EachPlaceOfTheDropTableTakesTheFileItsWay) {
  ZoneRecord* load = AddZone(kZoneLoad);
  ZoneRecord* dynl = AddZone(kZoneDynL);
  ZoneRecord* play = AddZone(kZonePlay);
  ASSERT_TRUE(NewPresetRecord(3));
  gClickedPresetRow = 3;
  struct Case {
    const char* what;
    WindowNumber window;
    int32_t editZone;  // -1: leave
    std::function<Point()> at;
    Qt::KeyboardModifiers modifiers;
    int cursor;
    std::function<void()> expect;
  };
  const int32_t zonesBefore = gZoneCount;
  const Case cases[] = {
      {"Status view: at the start", kStatusWindow, -1, [] { return PaneCentre(kStatusWindow, kViewPane); }, {},
       kCanDropCursor, [] { EXPECT_EQ(gSampleBufferEnd, Frames()); }},
      {"Status window outside its view: nothing", kStatusWindow, -1, [] { return PaneCentre(kStatusWindow, kLargeLinePane); },
       {}, kCannotDropCursor, [] { EXPECT_EQ(gSampleBufferEnd, 0); }},
      {"Sample Editor waveform, Option: after the last sample", kSampleEditorWindow, -1,
       [] { return PaneCentre(kSampleEditorWindow, kWaveformPane); }, Qt::AltModifier, kCanDropCursor,
       [] { EXPECT_EQ(gSampleBufferEnd, 0 + Frames()); }},
      {"Zone editor, Load zone, its file pane", kZoneEditorWindow, load->index,
       [] { return PaneCentre(kZoneEditorWindow, 55); }, {}, kCanDropCursor,
       [load] { EXPECT_EQ(load->loadFile, gSampleFiles[0]); }},
      {"Zone editor, Load zone, elsewhere: nothing", kZoneEditorWindow, load->index,
       [] { return In(kZoneEditorWindow, 3, 3); }, {}, kCannotDropCursor,
       [] { EXPECT_EQ(gSampleBufferEnd, 0); }},
      {"Zone editor, DynL zone, a slot", kZoneEditorWindow, dynl->index,
       [] { return PaneCentre(kZoneEditorWindow, kFirstDynLSlotPane + 2); }, {}, kCanDropCursor,
       [dynl] {
         EXPECT_EQ(dynl->dynSlotsUsed, 1);
         EXPECT_EQ(dynl->dynSlots[0].file, gSampleFiles[0]);
       }},
      {"Zone editor, Play zone, anywhere: its region", kZoneEditorWindow, play->index,
       [] { return In(kZoneEditorWindow, 3, 3); }, {}, kCanDropCursor,
       [] {
         EXPECT_NE(gSampleBuffer[2 * (20000 + 500)], 0);
         EXPECT_EQ(gSampleBufferEnd, 1000);
       }},
      {"Zone Library list: a new Load zone", kZoneLibraryWindow, -1, [] { return PaneCentre(kZoneLibraryWindow, 2); },
       {}, kCanDropCursor,
       [zonesBefore] {
         ASSERT_EQ(gZoneCount, zonesBefore + 1);
         EXPECT_EQ(gZones[zonesBefore]->play.type, kZoneLoad);
         EXPECT_EQ(gZones[zonesBefore]->loadFile, gSampleFiles[0]);
       }},
      {"Presets list: linked", kPresetsWindow, -1, [] { return PaneCentre(kPresetsWindow, 1); }, {}, kCanDropCursor,
       [] {
         EXPECT_EQ(gPresets[3]->sampleFile, gSampleFiles[0]);
         EXPECT_EQ(gPresets[3]->sampleFileNumber, 1);
       }},
      {"Setup key: a tuned Play zone there", kSetupWindow, -1,
       [] { return PaneCentre(kSetupWindow, static_cast<int16_t>(kFirstKeyPane + 60 - gKeyboardFirstKey)); }, {},
       kCanDropCursor,
       [zonesBefore] {
         ASSERT_EQ(gZoneCount, zonesBefore + 2);
         EXPECT_EQ(gCurrentPreset.keyZone[0][60], gZoneCount);
         EXPECT_EQ(gKeyHintShown, 0) << "the key hint went with the drop";
       }},
      {"Setup window off the keys: nothing", kSetupWindow, -1, [] { return In(kSetupWindow, 2, 2); }, {},
       kCannotDropCursor, [zonesBefore] { EXPECT_EQ(gZoneCount, zonesBefore + 2); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.editZone >= 0) Edit(c.editZone);
    Target(c.window);
    gSampleBufferEnd = 0;
    std::fill_n(gSampleBuffer, 2 * int64_t{gSampleFrames}, int16_t{0});
    int cursor = -1;
    int32_t hinted = 0;
    DragRow(0, {{c.at(), c.modifiers, [&] {
                   cursor = CurrentCursorId();
                   hinted = gKeyHintShown;
                   PostKey(13);  // for the Presets link's alert, which comes once the drag has ended
                 }}});
    for (EventRecord e; TakeInputEvent(e);) {
    }
    EXPECT_EQ(cursor, c.cursor);
    if (c.window == kSetupWindow && c.cursor == kCanDropCursor) {
      EXPECT_EQ(hinted, 1);
    }
    c.expect();
  }
}

// Two selected rows drop nothing and a double click on them previews nothing; a click below the
// rows keeps the row selected before and starts nothing.
TEST_F(SampleDragTest, TwoSelectedRowsAndAClickBelowTheRowsDoNothing) {
  ASSERT_NE(Add(Aiff("second.aif", 500)), nullptr);
  Target(kStatusWindow);
  QTest::mouseClick(DesktopHandle(), Qt::LeftButton, {}, Q(RowPoint(0)));
  Pump();
  const Point view = PaneCentre(kStatusWindow, kViewPane);
  gSampleBufferEnd = 0;
  // A Shift-press on row 1 extends the selection, then the drag onto the view.
  const Point from = RowPoint(1);
  QTest::mousePress(DesktopHandle(), Qt::LeftButton, Qt::ShiftModifier, Q(from));
  ScriptAt(1, [from] { QTest::mouseEvent(QTest::MouseMove, DesktopHandle(), Qt::NoButton, Qt::ShiftModifier, Q(P(from.h, from.v + 30))); });
  ScriptAt(2, [view] { QTest::mouseEvent(QTest::MouseMove, DesktopHandle(), Qt::NoButton, Qt::ShiftModifier, Q(view)); });
  ScriptAt(3, [view] { QTest::mouseRelease(DesktopHandle(), Qt::LeftButton, Qt::ShiftModifier, Q(view)); });
  StartScript();
  Pump();
  EXPECT_EQ(SelectedSampleRows(), (std::vector<int16_t>{0, 1}));
  EXPECT_EQ(gSampleBufferEnd, 0) << "two rows: no load";
  // A double click with both selected (Shift keeps them): no preview.
  for (int i = 0; i < 2; ++i) {
    QTest::mouseClick(DesktopHandle(), Qt::LeftButton, Qt::ShiftModifier, Q(RowPoint(1)));
    Pump();
  }
  EXPECT_EQ(gPreviewActive.load(), 0);
  // Below the rows: row 1 selected alone again, nothing else.
  SelectSampleRow(1);
  const Rect last = ListCellRect(gSampleList, 1);
  QTest::mouseClick(DesktopHandle(), Qt::LeftButton, {}, Q(In(kSampleLibraryWindow, last.left + 20, last.bottom + 40)));
  Pump();
  EXPECT_EQ(SelectedSampleRows(), std::vector<int16_t>{1});
  EXPECT_EQ(gSelectedSampleRow, 1);
  EXPECT_EQ(ListLastClick(gSampleList), 1);
  EXPECT_EQ(gPreviewActive.load(), 0);
}

// A double click previews the file, a click during a preview previews the clicked one instead,
// and a double click on a missing file asks where it is.
TEST_F(SampleDragTest, DoubleClickPreviewsOrLocatesAndAClickDuringAPreviewSwitchesFile) {
  SampleFileRecord* second = Add(Aiff("second.aif", 500));
  ASSERT_NE(second, nullptr);
  const auto doubleClick = [](int16_t row) {
    QTest::mouseClick(DesktopHandle(), Qt::LeftButton, {}, Q(RowPoint(row)));
    Pump();
    QTest::mouseClick(DesktopHandle(), Qt::LeftButton, {}, Q(RowPoint(row)));
    Pump();
  };
  doubleClick(0);
  EXPECT_EQ(gPreviewActive.load(), 1);
  EXPECT_EQ(QueuedPreview().first, Frames());
  EXPECT_EQ(PaneOf(kSampleLibraryWindow, kSamplePreviewPane)->state, kPaneHilited);
  // One click on row 1 while row 0 plays: row 1 plays.
  QTest::mouseClick(DesktopHandle(), Qt::LeftButton, {}, Q(RowPoint(1)));
  Pump();
  EXPECT_EQ(gPreviewActive.load(), 1);
  EXPECT_EQ(QueuedPreview().first, second->bytesPerChannel / 2);
  StopPreview();
  // A missing file: the dialog is asked; cancelled, it stays missing.
  gSampleFiles[0]->missing = 1;
  int asked = 0;
  static int* counter = nullptr;
  counter = &asked;
  FileDialogProcs procs;
  procs.open = [](const OpenFileRequest&) {
    ++*counter;
    return OpenFileAnswer{false, {}};
  };
  SetFileDialogProcs(procs);
  const int16_t missingRow = SampleIndexOfRow(0) == 0 ? 0 : 1;
  doubleClick(missingRow);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(gPreviewActive.load(), 0);
}

}  // namespace
