// The real program in this process under Xvfb, driven with real X input: in the Sample Editor
// a drag selects, Cut comes from the Edit menu, Undo and Redo from the keys and the menu with
// item 1's text following, Paste from its key at a clicked cursor, and the selection dragged
// onto a Setup key makes a zone there and onto the Table editor fills its Table; checked in the
// buffer, the selection, a few pixels in the selection colour and a picture.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>

#include <filesystem>
#include <string>
#include <vector>

#include "app/InitWindows.h"
#include "app/StartUp.h"
#include "app/menus/MenuBar.h"
#include "app/menus/OptionsToggles.h"
#include "app/windows/WindowActions.h"
#include "app/windows/WindowRegistry.h"
#include "data/libraries/Libraries.h"
#include "data/codecs/MacRoman.h"
#include "data/libraries/EditorSelection.h"
#include "data/records/PresetRecord.h"
#include "data/records/TableDefaults.h"
#include "data/hooks/DataUiHooks.h"
#include "data/samples/SampleBufferSize.h"
#include "data/samples/SampleEditorState.h"
#include "data/setup/SetupSession.h"
#include "engine/memory/AudioMemory.h"
#include "platform/ui/controls/Menus.h"
#include "platform/ui/drawing/Ports.h"
#include "platform/ui/windows/Desktop.h"
#include "platform/ui/windows/QtDesktop.h"
#include "platform/ui/windows/Windows.h"
#include "tests/app_x11/InProcessDriver.h"
#include "tests/app_x11/InProcessProgram.h"
#include "tests/app_x11/SampleEditorOnScreen.h"
#include "tests/app_x11/XScreen.h"
#include "tests/support/TempFolder.h"
#include "ui/sample/SampleEditorPanes.h"
#include "ui/setup/KeyGeometry.h"
#include "ui/setup/SetupWindowState.h"

namespace {

constexpr int kDeadlineMs = 20000;
constexpr int kSeam = 64;  // the crossfade's frames at start-up
constexpr int16_t kTableFirstDropPane = 19;  // the Table editor's panes that take a selection

class SampleClipboardX11 : public testing::Test {
 protected:
  ScreenPoint Content(int h, int v) const { return {content_.x + h, content_.y + v}; }
  static SampleEditorState State() {
    return ReadOnMain<SampleEditorState>([] { return gSampleEditorState; });
  }
  static std::vector<int16_t> Buffer() {
    return ReadOnMain<std::vector<int16_t>>([] {
      return std::vector<int16_t>(gSampleBuffer, gSampleBuffer + 2 * int64_t{gSampleFrames});
    });
  }
  static SampleUndoRecord Undo() { return ReadOnMain<SampleUndoRecord>([] { return gSampleUndo; }); }
  static std::string UndoItem() {
    return ReadOnMain<std::string>([] { return GetMenuItemText(kEditMenuId, 1); });
  }
  void DragAcross(int from, int to) {
    ASSERT_TRUE(Xdotool("mousemove " + At(Content(wave_.left + from, middle_)) + " mousedown 1"));
    const int step = from < to ? 20 : -20;
    for (int h = from + step; step > 0 ? h < to : h > to; h += step)
      ASSERT_TRUE(Xdotool("mousemove " + At(Content(wave_.left + h, middle_))));
    ASSERT_TRUE(Xdotool("mousemove " + At(Content(wave_.left + to, middle_)) + " mouseup 1"));
  }
  void Drive();

  XScreen screen_;
  ScreenPoint content_;
  Rect wave_{};
  int middle_ = 0;
};

void SampleClipboardX11::Drive() {
  // A ramp in the buffer, the window opened from the Windows menu.
  ShowSampleEditorOnARamp(screen_, kDeadlineMs, content_);
  if (HasFatalFailure()) return;
  wave_ = ReadOnMain<Rect>([] { return SampleEditorPaneRect(kWaveformPane); });
  middle_ = (wave_.top + wave_.bottom) / 2;
  const int32_t s = State().framesPerColumn;
  const int64_t frames = ReadOnMain<int64_t>([] { return int64_t{gSampleFrames}; });
  ASSERT_GT(wave_.right - wave_.left, 260) << "room for the columns the test uses";

  // Dragged from column 200 back to column 100: a selection of 100 columns.
  DragAcross(200, 100);
  ASSERT_TRUE(WaitUntil([&] { return State().selection.exists == 1 && State().selection.lengthFrames == 100 * s; }, kDeadlineMs))
      << State().selection.lengthFrames;
  EXPECT_EQ(State().selection.startFrame, 100 * s);
  const std::vector<int16_t> ramp = Buffer();
  const int64_t start = 100 * s;
  const int64_t length = 100 * s;

  // Cut from the Edit menu: the frames after the selection move down over it, the end is silent.
  EditMenuItem(kDeadlineMs, "Cut\tCtrl+X");
  ASSERT_TRUE(WaitUntil([&] { return ReadOnMain<int32_t>([] { return gSampleClipboardFrames; }) == length && State().selection.exists == 0; },
                        kDeadlineMs));
  const std::vector<int16_t> cut = Buffer();
  for (int64_t f : {start + kSeam, start + 2 * kSeam, frames - length - 1})
    EXPECT_EQ(cut[2 * f], ramp[2 * (f + length)]) << "frame " << f << " moved down";
  EXPECT_EQ(cut[2 * (frames - length)], 0);
  EXPECT_EQ(cut[2 * (frames - 1) + 1], 0);

  // Undo by its key, Redo from the menu, Undo from the menu, Redo by its key.
  ASSERT_TRUE(Xdotool("key ctrl+z"));
  ASSERT_TRUE(WaitUntil([] { return Undo().state == 1; }, kDeadlineMs));
  EXPECT_EQ(Buffer(), ramp);
  EXPECT_EQ(UndoItem(), "Redo");
  EditMenuItem(kDeadlineMs, "Redo\tCtrl+Z");
  ASSERT_TRUE(WaitUntil([] { return Undo().state == 0; }, kDeadlineMs));
  EXPECT_EQ(Buffer(), cut);
  EXPECT_EQ(UndoItem(), "Undo");
  EditMenuItem(kDeadlineMs, "Undo\tCtrl+Z");
  ASSERT_TRUE(WaitUntil([] { return Undo().state == 1; }, kDeadlineMs));
  EXPECT_EQ(Buffer(), ramp);
  ASSERT_TRUE(Xdotool("key ctrl+z"));
  ASSERT_TRUE(WaitUntil([] { return Undo().state == 0; }, kDeadlineMs));
  EXPECT_EQ(Buffer(), cut);

  // A click at column 150 places the cursor; Paste by its key puts the clip there.
  ASSERT_TRUE(Xdotool("mousemove " + At(Content(wave_.left + 150, middle_)) + " click 1"));
  ASSERT_TRUE(WaitUntil([&] { return State().cursor == 150 * s; }, kDeadlineMs)) << State().cursor;
  ASSERT_TRUE(Xdotool("key ctrl+v"));
  const int64_t cursor = 150 * s;
  ASSERT_TRUE(WaitUntil([&] { return Buffer()[2 * (cursor + length - 1)] == ramp[2 * (start + length - 1)]; }, kDeadlineMs));
  const std::vector<int16_t> pasted = Buffer();
  for (int64_t i : {int64_t{kSeam}, length / 2, length - 1})
    EXPECT_EQ(pasted[2 * (cursor + i)], ramp[2 * (start + i)]) << "clip frame " << i;
  EXPECT_EQ(pasted[2 * (cursor + length + kSeam)], cut[2 * (cursor + kSeam)]) << "the rest moved up";

  // A new selection, dragged by its hand onto a Setup key with the play cursor shown.
  DragAcross(20, 60);
  ASSERT_TRUE(WaitUntil([&] { return State().selection.exists == 1 && State().selection.lengthFrames == 40 * s; }, kDeadlineMs));
  EXPECT_GT(SelectedPixelsInColumn(screen_, content_, wave_, 40, kDeadlineMs), 0) << "the selected columns in the selection colour";
  OnMain([] { SaveWindowImage(gWindows[kSampleEditorWindow].window, VORN_CAPTURES "/sample-clipboard-x11.png"); });

  struct Target {
    ScreenPoint key;
    int32_t keyNumber;
    int32_t zones;
  };
  const Target target = ReadOnMain<Target>([] {
    const int16_t pane = 3 + 12;
    const KeyShape shape = KeyShapeOf(pane);
    const Rect box = shape.black ? shape.upper : shape.lower;
    const Rect setup = WindowContentRect(gWindows[kSetupWindow].window);
    return Target{{setup.left + (box.left + box.right) / 2, setup.top + (box.top + box.bottom) / 2},
                  gKeyboardFirstKey + pane - 3, gZoneCount};
  });
  // The Setup window over the Zone editor that starts in front of it, the Sample Editor in front.
  OnMain([] {
    ShowWindowInFront(kSetupWindow);
    ShowWindowInFront(kSampleEditorWindow);
    gShowPlayCursor = 1;
  });
  ASSERT_TRUE(screen_.WaitUntilStill(kDeadlineMs));
  ASSERT_TRUE(Xdotool("mousemove " + At(Content(wave_.left + 40, middle_))));
  ASSERT_TRUE(WaitUntil([] { return ReadOnMain<int32_t>([] { return gSampleCursorState; }) == 1; }, kDeadlineMs))
      << "the hand over the selection";
  const ScreenPoint origin = screen_.Origin();
  const ScreenPoint key{origin.x + target.key.x, origin.y + target.key.y};
  ASSERT_TRUE(Xdotool("mousedown 1 mousemove " + At(Content(wave_.left + 45, middle_ + 10))));
  ASSERT_TRUE(Xdotool("mousemove " + At(key)));
  ASSERT_TRUE(WaitUntil([] { return ReadOnMain<int32_t>([] { return gDropWindow; }) == kSetupWindow; }, kDeadlineMs))
      << "the drag reached the Setup window";
  ASSERT_TRUE(Xdotool("mouseup 1"));
  ASSERT_TRUE(WaitUntil([&] { return ReadOnMain<int32_t>([] { return gZoneCount; }) == target.zones + 1; }, kDeadlineMs));
  const ZoneRecord zone = ReadOnMain<ZoneRecord>([] { return *gZones[gZoneCount - 1]; });
  EXPECT_EQ(zone.play.start, 20 * s);
  EXPECT_EQ(zone.play.length, 40 * s);
  const bool mapped = ReadOnMain<bool>([&] {
    for (int32_t layer = 0; layer < kVoiceLayerCount; ++layer)
      if (gCurrentPreset.keyZone[layer][target.keyNumber] == gZoneCount) return true;
    return false;
  });
  EXPECT_TRUE(mapped) << "the new zone on the key";

  // The selection dropped on the Table editor showing a Table of 16 values: copied to the
  // scratch file, its first 16 left samples become the values.
  const ScreenPoint graph = ReadOnMain<ScreenPoint>([] {
    TableRecord* t = AllocateTable();
    SetField(t->name, "Dropped");
    t->length = 16;
    gTables[gTableCount++] = t;
    AppendLibraryMenuItem(LibraryMenu::Tables, "Dropped");
    gEditedTable.store(gTableCount - 1);
    gRequestedTable.store(gTableCount - 1);
    ShowWindowInFront(kTableEditorWindow);
    MoveWindow(gWindows[kTableEditorWindow].window, 10, 60);
    ShowWindowInFront(kSampleEditorWindow);
    const WindowRef editor = gWindows[kSampleEditorWindow].window;
    // The editor's content and a margin for its frame and title bar.
    const Rect content = WindowContentRect(editor);
    const Rect covered = MakeRect(content.left - 8, content.top - 30, content.right + 8, content.bottom + 8);
    const Rect table = WindowContentRect(gWindows[kTableEditorWindow].window);
    for (int16_t pane = kTableFirstDropPane; pane < gWindows[kTableEditorWindow].paneCount; ++pane) {
      const Rect r = GetRegionBounds(PaneOf(kTableEditorWindow, pane)->area);
      const Point at{static_cast<int16_t>(table.top + (r.top + r.bottom) / 2), static_cast<int16_t>(table.left + (r.left + r.right) / 2)};
      const bool inside = r.right > r.left && at.h < table.right && at.v < table.bottom;
      if (inside && !PtInRect(at, covered)) return ScreenPoint{at.h, at.v};
    }
    return ScreenPoint{-1, -1};
  });
  ASSERT_GE(graph.x, 0) << "a part of the Table editor left uncovered";
  ASSERT_TRUE(screen_.WaitUntilStill(kDeadlineMs));
  ASSERT_TRUE(Xdotool("mousemove " + At(Content(wave_.left + 40, middle_))));
  ASSERT_TRUE(WaitUntil([] { return ReadOnMain<int32_t>([] { return gSampleCursorState; }) == 1; }, kDeadlineMs));
  ASSERT_TRUE(Xdotool("mousedown 1 mousemove " + At(Content(wave_.left + 45, middle_ + 10))));
  ASSERT_TRUE(Xdotool("mousemove " + At({origin.x + graph.x, origin.y + graph.y})));
  ASSERT_TRUE(WaitUntil([] { return ReadOnMain<int32_t>([] { return gDropWindow; }) == kTableEditorWindow; }, kDeadlineMs))
      << "the drag reached the Table editor";
  ASSERT_TRUE(Xdotool("mouseup 1"));
  ASSERT_TRUE(WaitUntil([&] { return ReadOnMain<int32_t>([] { return gSampleClipboardFrames; }) == 40 * s; }, kDeadlineMs));
  const std::vector<int16_t> now = Buffer();
  const std::vector<float> values = ReadOnMain<std::vector<float>>([] {
    const TableRecord* t = gTables[gTableCount - 1];
    return std::vector<float>(t->values, t->values + 16);
  });
  for (int i : {0, 7, 15})
    EXPECT_FLOAT_EQ(values[i], static_cast<float>((now[2 * (20 * s + i)] + 32768) / 512.0)) << "value " << i;
}

TEST_F(SampleClipboardX11, CutsUndoesRedoesPastesAndDropsOnAKeyWithRealInput) {
  TempFolder folder;
  UseProgramHome(folder.path);
  EXPECT_EQ(RunProgramDrivenBy([this] { Drive(); }), 0);
}

}  // namespace
