// Sample Library rows dragged with real X input in the program started in-process under Xvfb:
// onto the Status view (the hint drawn in its small line while the button is held), onto the
// Sample Editor's waveform with Option held, onto the Status view with Control and Option at
// the marked frame, onto the Zone Library, a Setup key and the Presets list. Checked in the
// Sample Buffer's end, the zone count, the key map, the Preset's link and the hint's pixels;
// the Status window's picture with the hint is kept.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <string>
#include <vector>

#include "app/windows/Panes.h"
#include "app/windows/WindowActions.h"
#include "app/windows/WindowRegistry.h"
#include "data/libraries/Libraries.h"
#include "data/records/PresetDefaults.h"
#include "data/records/PresetRecord.h"
#include "data/records/SampleFileRecord.h"
#include "data/samples/ExportNames.h"
#include "data/samples/SampleBufferFlags.h"
#include "data/samples/SampleBufferSize.h"
#include "data/samples/SampleEditorState.h"
#include "data/samples/SampleLibraryEntries.h"
#include "data/setup/SetupSession.h"
#include "platform/ui/controls/Dialogs.h"
#include "platform/ui/controls/Lists.h"
#include "platform/ui/events/MouseTracking.h"
#include "platform/ui/windows/Windows.h"
#include "tests/app_x11/InProcessDriver.h"
#include "tests/app_x11/InProcessProgram.h"
#include "tests/app_x11/XScreen.h"
#include "tests/support/SoxFiles.h"
#include "tests/support/TempFolder.h"
#include "ui/libraries/SampleDrag.h"
#include "ui/libraries/SampleFileLoads.h"
#include "ui/libraries/SampleLibraryList.h"
#include "ui/sample/SampleEditorPanes.h"
#include "ui/sample/StatusPanes.h"
#include "ui/setup/SetupText.h"
#include "ui/setup/SetupWindowState.h"

namespace {

constexpr int kDeadlineMs = 20000;
constexpr int kAlphaLength = 4410;  // mono; sox's samples before it converts the rate
constexpr int kBravoLength = 8820;  // stereo
constexpr int kDropKey = 60;
constexpr int kLinkedSlot = 0;

class SampleDragX11 : public testing::Test {
 protected:
  static bool Until(const std::function<bool()>& done) { return WaitUntil(done, kDeadlineMs); }
  ScreenPoint OnScreen(WindowNumber n, int h, int v) const {
    const ScreenPoint p = ReadOnMain<ScreenPoint>([n, h, v] {
      const Rect content = WindowContentRect(gWindows[n].window);
      return ScreenPoint{content.left + h, content.top + v};
    });
    const ScreenPoint o = screen_.Origin();
    return {o.x + p.x, o.y + p.y};
  }
  std::string PaneAt(WindowNumber n, int16_t pane, int dh = 0) const {
    const Rect r = ReadOnMain<Rect>([n, pane] { return PaneBounds(n, pane); });
    return At(OnScreen(n, (r.left + r.right) / 2 + dh, (r.top + r.bottom) / 2));
  }
  std::string RowAt(int16_t row) const {
    const Rect r = ReadOnMain<Rect>([row] { return ListCellRect(gSampleList, row); });
    return At(OnScreen(kSampleLibraryWindow, r.left + 30, (r.top + r.bottom) / 2));
  }
  static void Place(WindowNumber n, int16_t h, int16_t v) {
    OnMain([n, h, v] {
      ShowWindowInFront(n);
      MoveWindow(gWindows[n].window, h, v);
    });
  }
  // Presses on the row, leaves it, moves onto `to` with `keys` held (xdotool names, "" for
  // none) and stops there with the button down.
  void PressAndMove(int16_t row, const std::string& to, const std::string& keys) {
    const std::string down = keys.empty() ? "" : "keydown " + keys + " ";
    ASSERT_TRUE(Xdotool("mousemove " + RowAt(row) + " mousedown 1 sleep 0.3 " + down +
                        "mousemove_relative -- 0 2 sleep 0.3 mousemove_relative -- 0 30 sleep 0.3 mousemove " + to +
                        " sleep 0.3 mousemove_relative -- 1 0 sleep 0.3"));
  }
  // The keys are let go only once the program has seen the button come up: it reads them while
  // the button is down, and a loaded machine may read them late.
  void Release(const std::string& keys) {
    ASSERT_TRUE(Xdotool("mouseup 1"));
    ASSERT_TRUE(Until([] { return ReadOnMain<bool>([] { return !Button(); }); }));
    if (!keys.empty()) {
      ASSERT_TRUE(Xdotool("keyup " + keys));
    }
  }
  void Drag(int16_t row, const std::string& to, const std::string& keys = "") {
    PressAndMove(row, to, keys);
    Release(keys);
    ASSERT_TRUE(screen_.WaitUntilStill(kDeadlineMs));
  }
  static int32_t BufferEnd() { return ReadOnMain<int32_t>([] { return gSampleBufferEnd; }); }
  // The frames of the file shown in row `row`.
  static int32_t RowFrames(int16_t row) {
    return ReadOnMain<int32_t>([row] { return gSampleFiles[SampleIndexOfRow(row)]->bytesPerChannel / 2; });
  }
  // Dark pixels of the Status window's small line on the screen: the hint's text.
  int DarkInSmallLine() const {
    const Rect r = ReadOnMain<Rect>([] { return StatusPaneRect(kSmallLinePane); });
    const ScreenPoint p = OnScreen(kStatusWindow, r.left, r.top);
    int dark = 0;
    for (const uint32_t c : screen_.Area(p, r.right - r.left, r.bottom - r.top))
      dark += qGray(static_cast<QRgb>(c)) < 96 ? 1 : 0;
    return dark;
  }
  void Drive();

  TempFolder samples_;
  XScreen screen_;
};

void SampleDragX11::Drive() {
  ASSERT_TRUE(screen_.Open());
  ASSERT_TRUE(screen_.WaitForWindow("Vorn X", kDeadlineMs));
  ASSERT_TRUE(Until([] { return ReadOnMain<bool>([] { return gAppReady != 0; }); }));
  const char* names[] = {"alpha.aif", "bravo.aif"};
  const int frames[] = {kAlphaLength, kBravoLength};
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(MakeSineAiff(samples_.Path(names[i]), frames[i], i == 1 ? 2 : 1));
  OnMain([&] {
    for (const char* name : names) {
      FileSpecFromPath(samples_.Path(name), gBufferFileReply.file);
      AddSampleFile(nullptr);
    }
    gSelectedSampleRow = 0;
    RebuildSampleLibraryList();
    if (gPresets[kLinkedSlot] == nullptr) NewPresetRecord(kLinkedSlot);
    gClickedPresetRow = kLinkedSlot;
  });
  Place(kStatusWindow, 20, 60);
  Place(kSampleEditorWindow, 20, 300);
  Place(kSetupWindow, 20, 720);
  Place(kZoneLibraryWindow, 620, 300);
  Place(kPresetsWindow, 840, 40);
  Place(kSampleLibraryWindow, 860, 700);
  ASSERT_TRUE(screen_.WaitUntilStill(kDeadlineMs));
  ASSERT_EQ(ReadOnMain<size_t>([] { return SampleLibraryRows().size(); }), 2u);
  const int32_t alpha = RowFrames(0);
  const int32_t bravo = RowFrames(1);
  ASSERT_GT(alpha, 0);

  // Onto the Status view: the hint while the button is held, then the file at frame 0.
  const std::string view = PaneAt(kStatusWindow, kViewPane);
  PressAndMove(0, view, "");
  ASSERT_TRUE(Until([] { return ReadOnMain<int32_t>([] { return gSampleDropHint; }) == 0; }));
  EXPECT_TRUE(Until([this] { return DarkInSmallLine() > 20; })) << "the hint's text";
  ASSERT_TRUE(screen_.WaitUntilStill(kDeadlineMs));
  const std::string captures = VORN_CAPTURES;
  std::filesystem::create_directories(captures);
  const std::string path = captures + "/sample-drag-x11-hint.png";
  ASSERT_TRUE(ReadOnMain<bool>([&] { return SaveWindowImage(gWindows[kStatusWindow].window, path.c_str()); }));
  const QImage image(QString::fromStdString(path));
  ASSERT_FALSE(image.isNull());
  Release("");
  ASSERT_TRUE(Until([=] { return BufferEnd() == alpha; })) << BufferEnd();
  ASSERT_TRUE(screen_.WaitUntilStill(kDeadlineMs));

  // Onto the Sample Editor's waveform with Option: after the last sample.
  Drag(1, PaneAt(kSampleEditorWindow, kWaveformPane), "alt");
  EXPECT_TRUE(Until([=] { return BufferEnd() == alpha + bravo; })) << BufferEnd();

  // Onto the Status view with Control (Super) and Option: at the frame the marker shows.
  Drag(0, PaneAt(kStatusWindow, kViewPane, 120), "super+alt");
  const int32_t dropFrame = ReadOnMain<int32_t>([] { return gSampleDropFrame; });
  EXPECT_GT(dropFrame, 0);
  EXPECT_TRUE(Until([=] { return BufferEnd() == dropFrame + alpha; })) << BufferEnd();

  // Onto the Zone Library: a new Load zone.
  const int32_t zones = ReadOnMain<int32_t>([] { return gZoneCount; });
  Drag(0, PaneAt(kZoneLibraryWindow, 2));
  EXPECT_TRUE(Until([zones] { return ReadOnMain<int32_t>([] { return gZoneCount; }) == zones + 1; }));
  EXPECT_EQ(ReadOnMain<int32_t>([zones] { return gZones[zones]->play.type; }), kZoneLoad);

  // Onto a Setup key: a Play zone mapped there.
  const int16_t keyPane = ReadOnMain<int16_t>([] { return static_cast<int16_t>(kFirstKeyPane + kDropKey - gKeyboardFirstKey); });
  Drag(1, PaneAt(kSetupWindow, keyPane));
  EXPECT_TRUE(Until([zones] { return ReadOnMain<int32_t>([] { return gZoneCount; }) == zones + 2; }));
  EXPECT_EQ(ReadOnMain<int32_t>([] { return gCurrentPreset.keyZone[gSelectedVoiceLayer][kDropKey]; }), zones + 2);

  // Onto the Presets list: alert 88 answered with Return, then the link.
  PressAndMove(1, PaneAt(kPresetsWindow, 1), "");
  Release("");
  ASSERT_TRUE(Until([] {
    return ReadOnMain<bool>([] {
      for (DialogRef d = 0; d < 64; ++d)
        if (GetDialogWindow(d) != kNoWindow && GetDialogWindow(d) == FrontWindow()) return true;
      return false;
    });
  })) << "alert 88";
  ASSERT_TRUE(screen_.WaitUntilStill(kDeadlineMs));
  ASSERT_TRUE(Xdotool("key Return"));
  EXPECT_TRUE(Until([] {
    return ReadOnMain<bool>([] { return gPresets[kLinkedSlot]->sampleFile == gSampleFiles[SampleIndexOfRow(1)]; });
  }));
  ASSERT_TRUE(screen_.WaitUntilStill(kDeadlineMs));
}

TEST_F(SampleDragX11, RowsDraggedOntoEachTargetWithRealInput) {
  TempFolder home;
  UseProgramHome(home.path);
  // The loads changed the Sample Buffer: no save question may hold the quit.
  const int result = RunProgramDrivenBy([this] {
    Drive();
    OnMain([] { gSampleBufferModified = 0; });
  });
  EXPECT_EQ(result, 0);
}

}  // namespace
