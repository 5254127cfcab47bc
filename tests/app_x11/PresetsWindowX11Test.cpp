// The Presets window in the real program, in-process under Xvfb, driven with real X input from
// a second thread: opened from the Windows menu, a double click on a stored Preset's row with
// question 43 answered by a click on "Yes", Store As with the number typed into its dialog, and
// a sample-file mode chosen from the row's pop-up. Checked in the records and the screen's
// pixels, and kept as a picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/windows/WindowRegistry.h"
#include "data/codecs/MacRoman.h"
#include "data/libraries/Libraries.h"
#include "data/records/PresetDefaults.h"
#include "data/setup/SetupChanged.h"
#include "data/setup/SetupSession.h"
#include "platform/ui/drawing/Ports.h"
#include "platform/ui/events/MouseTracking.h"
#include "platform/ui/windows/QtDesktop.h"
#include "platform/ui/windows/Windows.h"
#include "tests/app_x11/InProcessDriver.h"
#include "tests/app_x11/InProcessProgram.h"
#include "tests/app_x11/XScreen.h"
#include "tests/support/TempFolder.h"
#include "ui/presets/PresetList.h"

namespace {

constexpr int kDeadlineMs = 20000;

std::string NameOf(int32_t slot) {
  return ReadOnMain<std::string>([slot] { return gPresets[slot] ? std::string(BoundedField(gPresets[slot]->name)) : ""; });
}
int32_t Current() { return ReadOnMain<int32_t>([] { return gCurrentPresetNumber.load(); }); }

class PresetsWindowX11 : public testing::Test {
 protected:
  static bool Until(const std::function<bool()>& done) { return WaitUntil(done, kDeadlineMs); }
  // A desktop point on the screen.
  ScreenPoint OnScreen(Point desktop) const {
    const ScreenPoint origin = screen_.Origin();
    return {origin.x + desktop.h, origin.y + desktop.v};
  }
  // Row `row`'s cell at window position h, wherever the list is scrolled.
  ScreenPoint RowAt(int32_t row, int h) const {
    return OnScreen(ReadOnMain<Point>([row, h] {
      const Rect content = WindowContentRect(gWindows[kPresetsWindow].window);
      const Rect cell = ListCellRect(gPresetList, static_cast<int16_t>(row));
      return Point{static_cast<int16_t>(content.top + (cell.top + cell.bottom) / 2), static_cast<int16_t>(content.left + h)};
    }));
  }
  // A point of the front window (an alert or dialog) from its content's bottom-right or top-left.
  ScreenPoint InFront(int fromLeft, int fromTop, bool fromBottomRight) const {
    return OnScreen(ReadOnMain<Point>([=] {
      const Rect r = WindowContentRect(FrontWindow());
      return fromBottomRight ? Point{static_cast<int16_t>(r.bottom - fromTop), static_cast<int16_t>(r.right - fromLeft)}
                             : Point{static_cast<int16_t>(r.top + fromTop), static_cast<int16_t>(r.left + fromLeft)};
    }));
  }
  static bool FrontIsNoRegistryWindow() {
    return ReadOnMain<bool>([] {
      const WindowRef front = FrontWindow();
      for (const WindowSlot& slot : gWindows)
        if (slot.window == front) return false;
      return front != kNoWindow;
    });
  }
  static ScreenPoint Item(QWidget* (*menu)(), const QString& text, bool bar) {
    ScreenPoint item{-1, -1};
    WaitUntil([&] {
      item = ReadOnMain<ScreenPoint>([&] {
        QWidget* m = menu();
        return m != nullptr ? ItemCentre(m, text, bar) : ScreenPoint{-1, -1};
      });
      return item.x >= 0;
    }, kDeadlineMs);
    return item;
  }
  static QWidget* Popup() { return QApplication::activePopupWidget(); }
  static QWidget* Bar() { return gDesktop.menuBar; }
  // A menu bar title, then its item.
  static void Choose(const char* title, const QString& item) {
    const ScreenPoint t = Item(Bar, title, true);
    ASSERT_GE(t.x, 0) << title;
    ASSERT_TRUE(Xdotool("mousemove " + At(t) + " click 1"));
    const ScreenPoint at = Item(Popup, item, false);
    ASSERT_GE(at.x, 0) << item.toStdString();
    ASSERT_TRUE(Xdotool("mousemove " + At(at) + " click 1"));
  }
  void Drive();
  XScreen screen_;
};

void PresetsWindowX11::Drive() {
  ASSERT_TRUE(screen_.Open());
  ASSERT_TRUE(screen_.WaitForWindow("Vorn X", kDeadlineMs));
  ASSERT_TRUE(Until([] { return ReadOnMain<bool>([] { return gAppReady != 0; }); }));
  ASSERT_TRUE(screen_.WaitUntilStill(kDeadlineMs));
  OnMain([] {
    NewPresetRecord(2);
    SetField(gPresets[2]->name, "Two");
    WritePresetRow(2, PresetRowWriter::SetupRead);
    SetField(gCurrentPreset.name, "Edited");
    gPresetModified = 1;
  });

  Choose("Windows", "Presets");
  ASSERT_TRUE(Until([] { return ReadOnMain<bool>([] { return gWindows[kPresetsWindow].open != 0; }); }));
  ASSERT_TRUE(screen_.WaitUntilStill(kDeadlineMs));

  // A double click on "Two"; question 43 answered by a click on "Yes" (the right-hand button).
  ASSERT_TRUE(Xdotool("mousemove " + At(RowAt(2, 60)) + " click --repeat 2 --delay 80 1"));
  ASSERT_TRUE(Until(FrontIsNoRegistryWindow)) << "question 43";
  ASSERT_TRUE(screen_.WaitUntilStill(kDeadlineMs));
  ASSERT_TRUE(Xdotool("mousemove " + At(InFront(60, 26, true)) + " click 1"));
  ASSERT_TRUE(Until([] { return Current() == 2; }));
  EXPECT_EQ(NameOf(0), "Edited") << "stored by Yes";
  EXPECT_EQ(ReadOnMain<std::string>([] { return std::string(BoundedField(gCurrentPreset.name)); }), "Two");

  // Store As 9: a click on the number, 9 typed, Return ends the typing, Return stores.
  Choose("Presets", "Store Preset As...");
  ASSERT_TRUE(Until(FrontIsNoRegistryWindow)) << "dialog 140";
  ASSERT_TRUE(screen_.WaitUntilStill(kDeadlineMs));
  ASSERT_TRUE(Xdotool("mousemove " + At(InFront(206, 24, false)) + " click 1"));
  ASSERT_TRUE(Xdotool("sleep 0.6 type 9"));
  ASSERT_TRUE(Xdotool("key Return sleep 0.3 key Return"));
  ASSERT_TRUE(Until([] { return Current() == 8; }));
  EXPECT_EQ(NameOf(8), "Two");
  ASSERT_TRUE(screen_.WaitUntilStill(kDeadlineMs));

  // Row 3's mark column: the pop-up, "Sounding Blocks Only" (mode 2).
  ASSERT_TRUE(Xdotool("mousemove " + At(RowAt(2, 160)) + " mousedown 1"));
  const ScreenPoint blocks = Item(Popup, QString::fromUtf8("\xc2\xba Sounding Blocks Only"), false);
  ASSERT_GE(blocks.x, 0);
  ASSERT_TRUE(Xdotool("mousemove " + At(blocks) + " sleep 0.2 mouseup 1"));
  ASSERT_TRUE(Until([] { return ReadOnMain<int32_t>([] { return gPresets[2]->sampleFileMode; }) == 2; }));
  ASSERT_TRUE(screen_.WaitUntilStill(kDeadlineMs));

  // The rows as the commands wrote them; the row clicked last is the selected one, drawn
  // inverted.
  const std::vector<std::string> rows = ReadOnMain<std::vector<std::string>>([] { return PresetListRows(); });
  ASSERT_EQ(rows.size(), 128u);
  EXPECT_EQ(rows[8], "  9     Two                 -            ---           ");
  EXPECT_EQ(rows[2].substr(0, 32), "  3     Two                 \xbc   ");
  EXPECT_EQ(screen_.Pixel(RowAt(2, 24)) & 0xFFFFFF, 0u);
  EXPECT_EQ(screen_.Pixel(RowAt(8, 24)) & 0xFFFFFF, 0xFFFFFFu);
  const std::string captures = VORN_CAPTURES;
  std::filesystem::create_directories(captures);
  EXPECT_TRUE(ReadOnMain<bool>([&] { return SaveWindowImage(gWindows[kPresetsWindow].window, (captures + "/presets-x11.png").c_str()); }));
}

TEST_F(PresetsWindowX11, RowsClickedTypedAndChosenWithRealInput) {
  EnableXlibThreads();
  TempFolder folder;
  UseProgramHome(folder.path);
  const int result = RunProgramDrivenBy([this] { Drive(); });
  EXPECT_EQ(result, 0);
}

}  // namespace
