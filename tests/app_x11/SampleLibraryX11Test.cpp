// The Sample Library in the real program, in-process under Xvfb, driven with real X input from
// a second thread, with files already listed: clicks, Shift- and Control-clicks on rows, both
// sort buttons, a bank chosen from its pop-up, the preview button and the space bar, and Trash
// with its question answered by a click on "Yes". Checked in the list state, a few pixels and
// a picture of the window.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/windows/Panes.h"
#include "app/windows/WindowActions.h"
#include "app/windows/WindowRegistry.h"
#include "data/files/FileSpecImage.h"
#include "data/libraries/Libraries.h"
#include "data/records/Memory.h"
#include "data/records/SampleFileRecord.h"
#include "data/samples/ExportNames.h"
#include "data/samples/SampleLibraryEntries.h"
#include "data/samples/SampleLibraryView.h"
#include "data/setup/SetupSession.h"
#include "engine/players/Preview.h"
#include "platform/ui/controls/Dialogs.h"
#include "platform/ui/drawing/Ports.h"
#include "platform/ui/windows/QtDesktop.h"
#include "platform/ui/windows/Windows.h"
#include "tests/app_x11/InProcessDriver.h"
#include "tests/app_x11/InProcessProgram.h"
#include "tests/app_x11/XScreen.h"
#include "tests/support/SoxFiles.h"
#include "tests/support/TempFolder.h"
#include "ui/libraries/SampleLibraryList.h"
#include "ui/setup/SetupText.h"

namespace {

constexpr int kDeadlineMs = 20000;
constexpr int16_t kPreviewPane = 5;
constexpr int16_t kTrashPane = 8;
constexpr int16_t kYesItem = 2;
constexpr int kFillers = 520;  // in-memory entries after the files, so that bank B has rows

std::vector<int16_t> Selected() { return ReadOnMain<std::vector<int16_t>>([] { return SelectedSampleRows(); }); }

class SampleLibraryX11 : public testing::Test {
 protected:
  static bool Until(const std::function<bool()>& done) { return WaitUntil(done, kDeadlineMs); }
  std::string Screen(ScreenPoint p) const {
    const ScreenPoint origin = screen_.Origin();
    return At({origin.x + p.x, origin.y + p.y});
  }
  std::string Point(int h, int v) const {
    const ScreenPoint p = ReadOnMain<ScreenPoint>([h, v] {
      const Rect content = WindowContentRect(gWindows[kSampleLibraryWindow].window);
      return ScreenPoint{content.left + h, content.top + v};
    });
    return Screen(p);
  }
  std::string Pane(int16_t pane) const {
    const Rect r = ReadOnMain<Rect>([pane] { return PaneBounds(kSampleLibraryWindow, pane); });
    return Point((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }
  std::string Row(int16_t row) const {
    const Rect r = ReadOnMain<Rect>([row] { return ListCellRect(gSampleList, row); });
    return Point(r.left + 30, (r.top + r.bottom) / 2);
  }
  void Click(const std::string& at, const std::string& modifier = "") {
    const std::string down = modifier.empty() ? "" : "keydown " + modifier + " ";
    const std::string up = modifier.empty() ? "" : " keyup " + modifier;
    ASSERT_TRUE(Xdotool("mousemove " + at + " sleep 0.2 " + down + "click 1" + up));
    ASSERT_TRUE(screen_.WaitUntilStill(kDeadlineMs));
  }
  void ChooseFromMenuBar(const char* menu, const char* text) {
    const ScreenPoint title = ReadOnMain<ScreenPoint>([menu] { return ItemCentre(gDesktop.menuBar, menu, true); });
    ASSERT_GE(title.x, 0) << menu;
    ASSERT_TRUE(Xdotool("mousemove " + At(title) + " click 1"));
    const ScreenPoint at = PopUpItem(text, kDeadlineMs);
    ASSERT_GE(at.x, 0) << text;
    ASSERT_TRUE(Xdotool("mousemove " + At(at) + " click 1"));
  }
  void ChooseBank(const char* item) {
    ASSERT_TRUE(Xdotool("mousemove " + Pane(kSampleBankPane) + " mousedown 1"));
    const ScreenPoint at = PopUpItem(item, kDeadlineMs);
    ASSERT_GE(at.x, 0) << item;
    ASSERT_TRUE(Xdotool("mousemove " + At(at) + " sleep 0.3 mouseup 1"));
    ASSERT_TRUE(screen_.WaitUntilStill(kDeadlineMs));
  }
  // The front dialog's item on the screen, once a dialog is in front.
  std::string DialogItem(int16_t item) const {
    ScreenPoint p{-1, -1};
    WaitUntil([&] {
      p = ReadOnMain<ScreenPoint>([item] {
        for (DialogRef d = 0; d < 64; ++d) {
          const WindowRef w = GetDialogWindow(d);
          if (w == kNoWindow || w != FrontWindow()) continue;
          const Rect r = GetDialogItemRect(d, item);
          const Rect content = WindowContentRect(w);
          return ScreenPoint{content.left + (r.left + r.right) / 2, content.top + (r.top + r.bottom) / 2};
        }
        return ScreenPoint{-1, -1};
      });
      return p.x >= 0;
    }, kDeadlineMs);
    return Screen(p);
  }
  void Drive();

  TempFolder samples_;
  XScreen screen_;
};

void SampleLibraryX11::Drive() {
  ASSERT_TRUE(screen_.Open());
  ASSERT_TRUE(screen_.WaitForWindow("Vorn X", kDeadlineMs));
  ASSERT_TRUE(Until([] { return ReadOnMain<bool>([] { return gAppReady != 0; }); }));
  // Files of 0.1, 3 and 0.2 seconds, the middle one stereo, then longer fillers named after them.
  const char* names[] = {"alpha.aif", "bravo.aif", "charlie.aif"};
  const int frames[] = {4410, 132300, 8820};
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(MakeSineAiff(samples_.Path(names[i]), frames[i], i == 1 ? 2 : 1));
  OnMain([&] {
    for (const char* name : names) {
      FileSpecFromPath(samples_.Path(name), gBufferFileReply.file);
      AddSampleFile(nullptr);
    }
    for (int i = 0; i < kFillers; ++i) {
      auto* e = static_cast<SampleFileRecord*>(AllocClear(sizeof(SampleFileRecord)));
      EncodeFileSpecImage(FileSpec{"/nowhere", "zz" + std::to_string(1000 + i)},
                          std::span<uint8_t, kFileSpecImageSize>(e->file));
      e->bytesPerChannel = 1000000;
      e->channels = 1;
      e->missing = 1;
      gSampleFiles[gSampleFileCount++] = e;
    }
    ResetSampleBankItems();
    gSelectedSampleRow = 0;
    RebuildSampleLibraryList();
  });
  ChooseFromMenuBar("Windows", "Sample Library");
  ASSERT_TRUE(Until([] { return ReadOnMain<bool>([] { return gWindows[kSampleLibraryWindow].open != 0; }); }));
  OnMain([] {
    MoveWindow(gWindows[kSampleLibraryWindow].window, 60, 80);
    ShowWindowInFront(kSampleLibraryWindow);
  });
  ASSERT_TRUE(screen_.WaitUntilStill(kDeadlineMs));

  // A click, a Shift-click and a Control (Command) click.
  Click(Row(0));
  EXPECT_EQ(Selected(), std::vector<int16_t>{0});
  Click(Row(2), "shift");
  EXPECT_EQ(Selected(), (std::vector<int16_t>{0, 1, 2}));
  Click(Row(1), "ctrl");
  EXPECT_EQ(Selected(), (std::vector<int16_t>{0, 2}));
  EXPECT_EQ(ReadOnMain<int32_t>([] { return gSampleFiles[1]->selected; }), 0) << "bravo's mark follows its row";

  // By length charlie comes before bravo; back by name, charlie stays selected.
  Click(Row(2));
  Click(Pane(kSortBySizePane));
  EXPECT_EQ(ReadOnMain<int32_t>([] { return gSortSamplesBySize; }), 1);
  EXPECT_EQ(ReadOnMain<int32_t>([] { return gSelectedSampleRow; }), 1);
  Click(Pane(kSortByNamePane));
  EXPECT_EQ(ReadOnMain<int32_t>([] { return gSelectedSampleRow; }), 2);
  EXPECT_EQ(Selected(), std::vector<int16_t>{2});

  // Bank B shows the last 11 positions; bank A again.
  ChooseBank("B: 513-1024");
  EXPECT_EQ(ReadOnMain<int32_t>([] { return gSampleBankStart; }), 512);
  EXPECT_EQ(ReadOnMain<size_t>([] { return SampleLibraryRows().size(); }), 11u);
  ChooseBank("A: 1-512");
  EXPECT_EQ(ReadOnMain<int32_t>([] { return gSampleBankStart; }), 0);

  // The preview button plays bravo and is lit; the space bar stops it.
  Click(Row(1));
  Click(Pane(kPreviewPane));
  ASSERT_TRUE(Until([] { return ReadOnMain<int32_t>([] { return gPreviewActive.load(); }) == 1; }));
  EXPECT_EQ(ReadOnMain<int16_t>([] { return PaneOf(kSampleLibraryWindow, kPreviewPane)->state; }), kPaneHilited);
  ASSERT_TRUE(Xdotool("key space"));
  ASSERT_TRUE(Until([] { return ReadOnMain<int32_t>([] { return gPreviewActive.load(); }) == 0; }));
  ASSERT_TRUE(screen_.WaitUntilStill(kDeadlineMs));
  EXPECT_EQ(ReadOnMain<int16_t>([] { return PaneOf(kSampleLibraryWindow, kPreviewPane)->state; }), kPaneNormal);

  // A picture: the selected row drawn inverted, the lit name sort button.
  const std::string captures = VORN_CAPTURES;
  std::filesystem::create_directories(captures);
  const std::string path = captures + "/sample-library-x11.png";
  ASSERT_TRUE(ReadOnMain<bool>([&] { return SaveWindowImage(gWindows[kSampleLibraryWindow].window, path.c_str()); }));
  const QImage image(QString::fromStdString(path));
  ASSERT_FALSE(image.isNull());
  const Rect cell = ReadOnMain<Rect>([] { return ListCellRect(gSampleList, 1); });
  EXPECT_EQ(image.pixel(cell.left + 2, (cell.top + cell.bottom) / 2) & 0xFFFFFF, 0u) << "selected row";
  const Rect sort = ReadOnMain<Rect>([] { return PaneBounds(kSampleLibraryWindow, kSortByNamePane); });
  EXPECT_EQ(image.pixel(sort.left + 1, sort.top + 1) & 0xFFFFFF, 0u) << "the lit sort button";

  // Trash bravo, the question answered by a click on "Yes".
  Click(Pane(kTrashPane));
  ASSERT_TRUE(Xdotool("mousemove " + DialogItem(kYesItem) + " sleep 0.3 click 1"));
  ASSERT_TRUE(Until([] { return ReadOnMain<int32_t>([] { return gSampleFileCount; }) == 2 + kFillers; }));
  EXPECT_TRUE(PathExists(std::string(std::getenv("XDG_DATA_HOME")) + "/Trash/files/bravo.aif"));
  EXPECT_FALSE(PathExists(samples_.Path("bravo.aif")));
  EXPECT_EQ(ReadOnMain<std::string>([] { return SampleLibraryRows()[1].substr(3, 11); }), "charlie.aif");
}

TEST_F(SampleLibraryX11, ListSortBankPreviewAndTrashWithRealInput) {
  TempFolder home;
  UseProgramHome(home.path);
  setenv("XDG_DATA_HOME", (home.path + "/data").c_str(), 1);
  const int result = RunProgramDrivenBy([this] { Drive(); });
  EXPECT_EQ(result, 0);
}

}  // namespace
