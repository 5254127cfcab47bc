// The Zone Library in the real program under Xvfb, started in-process and driven with real X
// input from a second thread: the window opened from the Windows menu, a zone made with its New
// button, its row dragged onto key 48 of the Setup window (the key hint shown on the way, the
// zone then shown in the Zone editor), and Find from the Edit menu blinking the key. The records are checked once the program has
// quit; a few pixels are read on the screen and the windows' pictures kept.
#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "app/KeyBlink.h"
#include "app/windows/WindowRegistry.h"
#include "data/libraries/ClearLibraries.h"
#include "data/libraries/EditorSelection.h"
#include "data/libraries/Libraries.h"
#include "data/records/PresetDefaults.h"
#include "data/records/ZoneRecord.h"
#include "data/setup/SetupSession.h"
#include "platform/ui/controls/Lists.h"
#include "platform/ui/drawing/Ports.h"
#include "platform/ui/events/MouseTracking.h"
#include "platform/ui/windows/QtDesktop.h"
#include "platform/ui/windows/Windows.h"
#include "tests/app/AppFixture.h"
#include "tests/app_x11/InProcessDriver.h"
#include "tests/app_x11/SetupOnScreen.h"
#include "tests/support/StoredPreferences.h"
#include "ui/libraries/ZoneLibrary.h"
#include "ui/libraries/ZoneSearch.h"
#include "ui/setup/KeyGeometry.h"
#include "ui/setup/KeyHint.h"
#include "ui/setup/SetupText.h"
#include "ui/setup/SetupWindowState.h"

namespace {

constexpr int kFirstShownKey = 36;
constexpr int kDropKey = 48;

struct Seen : DriverSteps {
  int32_t hintShown = 0;        // gKeyHintShown while the row was over the key
  bool hintDrawn = false;       // pane 102 on the screen changed meanwhile
  int32_t blinking = 0;         // gKeyBlink.blink after Find
  bool keyChangedLook = false;  // the found key's pixel took another value while blinking
};

// The screen point of a point of window `n`'s content.
std::string ScreenOf(XScreen& screen, WindowNumber n, int h, int v) {
  const ScreenPoint p = ReadOnMain<ScreenPoint>([n, h, v] {
    const Rect content = WindowContentRect(gWindows[n].window);
    return ScreenPoint{content.left + h, content.top + v};
  });
  const ScreenPoint o = screen.Origin();
  return At({o.x + p.x, o.y + p.y});
}

bool Until(const std::function<bool()>& done) { return WaitUntil(done, kSetupDeadlineMs); }

void Drive(Seen& seen) {
  BlockQuitSignals();
  XScreen screen;
  SetupOnScreen setup(screen);
  if (!setup.Find()) {
    seen.Step("find the desktop", false);
    return;
  }
  const KeyShape shape = KeyShapeOf(static_cast<int16_t>(3 + kDropKey - kFirstShownKey));
  const Rect keyBox = shape.black ? shape.upper : shape.lower;
  const int keyH = (keyBox.left + keyBox.right) / 2;
  const int keyV = (keyBox.top + keyBox.bottom) / 2;
  seen.Step("first drawing", Until([&] { return setup.Pixel(keyH, keyV) == 0xFFFFFF; }));
  seen.Step("ready", Until([] { return ReadOnMain<bool>([] { return gAppReady != 0; }); }) &&
                         screen.WaitUntilStill(kSetupDeadlineMs));
  // The Windows menu's item.
  const ScreenPoint windows = ReadOnMain<ScreenPoint>([] { return ItemCentre(gDesktop.menuBar, "Windows", true); });
  bool opened = windows.x >= 0 && Xdotool("mousemove " + At(windows) + " click 1");
  const ScreenPoint item = opened ? PopUpItem("Zone Library", kSetupDeadlineMs) : ScreenPoint{-1, -1};
  opened = item.x >= 0 && Xdotool("mousemove " + At(item) + " click 1") &&
           Until([] { return ReadOnMain<bool>([] { return gWindows[kZoneLibraryWindow].open != 0; }); }) &&
           screen.WaitUntilStill(kSetupDeadlineMs);
  seen.Step("open from the Windows menu", opened);
  if (!opened) return;
  // New: a second zone, shown in the Zone editor in front, which Ctrl-W closes again.
  seen.Step("new", Xdotool("mousemove " + ScreenOf(screen, kZoneLibraryWindow, 34, 19) + " click 1") &&
                       Until([] { return ReadOnMain<int32_t>([] { return gZoneCount; }) == 2; }) &&
                       Until([] { return ReadOnMain<bool>([] { return gWindows[kZoneEditorWindow].open != 0; }); }) &&
                       Xdotool("key ctrl+w") &&
                       Until([] { return ReadOnMain<bool>([] { return gWindows[kZoneEditorWindow].open == 0; }); }) &&
                       screen.WaitUntilStill(kSetupDeadlineMs));
  // Row 1 dragged out of the list and over key 48; the hint is read while the button is held.
  const Rect cell = ReadOnMain<Rect>([] { return ListCellRect(kZoneLibrary.state->list, 1); });
  const std::string row = ScreenOf(screen, kZoneLibraryWindow, (cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
  const Rect hint = ReadOnMain<Rect>([] { return SetupPaneBounds(102); });
  const std::vector<uint32_t> hintBefore = setup.Block(hint.left, hint.top, hint.right - hint.left, hint.bottom - hint.top);
  const std::string key = setup.Where(keyH, keyV);
  const std::string nearKey = setup.Where(keyH, keyV - 10);
  seen.Step("drag over the key",
            Xdotool("mousemove " + row + " mousedown 1 sleep 0.3 mousemove_relative -- 0 30 sleep 0.3 mousemove " +
                    nearKey + " sleep 0.3 mousemove " + key + " sleep 0.3") &&
                Until([] { return ReadOnMain<int32_t>([] { return gKeyHintShown; }) == 1; }));
  seen.hintShown = ReadOnMain<int32_t>([] { return gKeyHintShown; });
  seen.hintDrawn = Until([&] {
    return setup.Block(hint.left, hint.top, hint.right - hint.left, hint.bottom - hint.top) != hintBefore;
  });
  std::filesystem::create_directories(VORN_CAPTURES);
  setup.Picture(480, 276).save((std::string(VORN_CAPTURES) + "/zone-library-x11-hint.png").c_str());
  seen.Step("drop", Xdotool("mouseup 1") && Until([] {
                      return ReadOnMain<bool>([] { return gCurrentPreset.keyZone[0][kDropKey] == 2 && gKeyHintShown == 0; });
                    }) && screen.WaitUntilStill(kSetupDeadlineMs));
  // The mapped zone is shown in the Zone editor, opened in front; Ctrl-W closes it again.
  seen.Step("the Zone editor shows the zone",
            Until([] { return ReadOnMain<bool>([] { return gWindows[kZoneEditorWindow].open != 0 && gShownZone == 1; }); }) &&
                Xdotool("key ctrl+w") &&
                Until([] { return ReadOnMain<bool>([] { return gWindows[kZoneEditorWindow].open == 0; }); }) &&
                screen.WaitUntilStill(kSetupDeadlineMs));
  // Find from the Edit menu: key 48 of the working copy, blinking.
  const ScreenPoint edit = ReadOnMain<ScreenPoint>([] { return ItemCentre(gDesktop.menuBar, "Edit", true); });
  const bool editOpen = edit.x >= 0 && Xdotool("mousemove " + At(edit) + " click 1");
  const ScreenPoint find = editOpen ? PopUpItem("Find Zone in Presets\tCtrl+F", kSetupDeadlineMs) : ScreenPoint{-1, -1};
  seen.Step("find", find.x >= 0 && Xdotool("mousemove " + At(find) + " click 1") &&
                        Until([] { return ReadOnMain<int32_t>([] { return gKeyBlink.blink; }) == 1; }));
  seen.blinking = ReadOnMain<int32_t>([] { return gKeyBlink.blink; });
  // The keyboard scrolled to show the found key; a block of it, as the grey pattern of the lit
  // look leaves every other pixel as it was.
  const int32_t first = ReadOnMain<int32_t>([] { return gKeyboardFirstKey; });
  const KeyShape found = KeyShapeOf(static_cast<int16_t>(3 + kDropKey - first));
  const Rect foundBox = found.black ? found.upper : found.lower;
  const auto keyBlock = [&] {
    return setup.Block((foundBox.left + foundBox.right) / 2 - 3, (foundBox.top + foundBox.bottom) / 2 - 3, 6, 6);
  };
  // Every look the key shows while it blinks, then the one it keeps.
  std::vector<std::vector<uint32_t>> looks;
  seen.Step("blink ends", Until([&] {
    looks.push_back(keyBlock());
    return ReadOnMain<int32_t>([] { return gKeyBlink.blink; }) == 0;
  }) && screen.WaitUntilStill(kSetupDeadlineMs));
  const std::vector<uint32_t> kept = keyBlock();
  for (const std::vector<uint32_t>& look : looks) seen.keyChangedLook = seen.keyChangedLook || look != kept;
  OnMain([] {
    SaveWindowImage(gWindows[kZoneLibraryWindow].window, (std::string(VORN_CAPTURES) + "/zone-library-x11.png").c_str());
  });
  seen.Step("quit", QuitWithoutSaving(screen));
}

TEST(ZoneLibraryX11, ARowDroppedOnAKeyMapsItsZoneAndFindBlinksTheKey) {
  EnableXlibThreads();
  TempFolder folder;
  PrepareSetupWindowRun(folder);
  if (HasFatalFailure()) return;
  // The Zone Library, when opened, stands right of the Setup window.
  PreferencesRecord prefs{};
  ASSERT_TRUE(ReadStoredPreferences(folder.path + "/config", prefs));
  prefs.windows[kZoneLibraryWindow] = WindowPlacement{kSetupTop, kSetupLeft + 520, 276, 190, 22, 0};
  WriteStoredPreferences(folder.path + "/config", prefs);

  Seen seen;
  std::thread driver([&] { Drive(seen); });
  const int status = RunProgramHere();
  driver.join();
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(seen.failedSteps.empty()) << seen.failedSteps.front();

  EXPECT_EQ(seen.hintShown, 1);
  EXPECT_TRUE(seen.hintDrawn) << "the key's name in pane 102";
  EXPECT_EQ(seen.blinking, 1);
  EXPECT_TRUE(seen.keyChangedLook) << "the found key blinked on the screen";
  ASSERT_EQ(gZoneCount, 2);
  EXPECT_EQ(gCurrentPreset.keyZone[0][kDropKey], 2);
  EXPECT_EQ(gCurrentPreset.keyZonePointer[0][kDropKey], gZones[1]);
  EXPECT_EQ(gCurrentPreset.rangeKey[0][kDropKey], kDropKey);
  EXPECT_EQ(gCurrentPreset.keyZone[0][kDropKey + 1], 0);
  EXPECT_EQ(gZoneSearch.key, kDropKey);
  EXPECT_EQ(gZoneSearch.layer, 0);
  EXPECT_EQ(gKeyBlink.count, kKeyBlinkSteps);
  const QImage picture((std::string(VORN_CAPTURES) + "/zone-library-x11.png").c_str());
  ASSERT_FALSE(picture.isNull());
  EXPECT_EQ(picture.width(), 190);

  ReleaseWindowSlots();
  ClearAllLibraries();
  FreePresetRecord(gPresets[0]);
  gPresets[0] = nullptr;
}

}  // namespace
