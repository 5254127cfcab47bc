// The Pattern Library in the real program, in-process under Xvfb, driven with real X input from
// a second thread: the Zone editor's zone put in play mode "Pattern" by its pop-up, the library
// opened from the Windows menu, New clicked, the new row dragged onto the Zone editor's pattern
// pane, and a Cut from the Edit menu with question 38 answered by a click on "Remove" while a
// note of the zone sounds: the zone and its voice move to the Pattern before; a double click
// opens a Pattern in the Pattern editor. Checked in the records, the rows, the selected row's
// pixels and a picture of the window.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <string>
#include <vector>

#include "app/menus/PopupMenus.h"
#include "app/windows/Panes.h"
#include "app/windows/WindowActions.h"
#include "data/libraries/EditorSelection.h"
#include "data/libraries/Libraries.h"
#include "data/records/PatternRecord.h"
#include "data/records/PresetRecord.h"
#include "data/records/ZoneRecord.h"
#include "engine/voices/VoicePool.h"
#include "midi/queues/MidiDoors.h"
#include "platform/realtime/EngineLock.h"
#include "platform/ui/controls/Menus.h"
#include "tests/app_x11/ZoneEditorOnScreen.h"
#include "tests/support/TempFolder.h"
#include "ui/libraries/PatternLibrary.h"
#include "ui/setup/SetupText.h"

namespace {

constexpr int32_t kKey = 60;

std::vector<std::string> Rows() {
  return ReadOnMain<std::vector<std::string>>([] { return ListWindowRows(kPatternLibrary); });
}
int32_t PatternCount() { return ReadOnMain<int32_t>([] { return gPatternCount; }); }
int32_t ZonePattern() { return ReadOnMain<int32_t>([] { return gZones[0]->patternSetting; }); }

// The element the newest voice of zone 0 follows next (read under the engine lock); null for none.
const PatternElement* VoiceFollower() {
  return ReadOnMain<const PatternElement*>([]() -> const PatternElement* {
    const EngineLockHold hold;
    for (const Voice* v = gActiveVoices; v != nullptr; v = v->Next)
      if (v->Zone == gZones[0]) return v->CurrentElement.follower;
    return nullptr;
  });
}

class PatternLibraryX11 : public ZoneEditorOnScreen {
 protected:
  std::string Point(WindowNumber window, int h, int v) const {
    const ScreenPoint p = ReadOnMain<ScreenPoint>([window, h, v] {
      const Rect content = WindowContentRect(gWindows[window].window);
      return ScreenPoint{content.left + h, content.top + v};
    });
    const ScreenPoint origin = screen_.Origin();
    return At({origin.x + p.x, origin.y + p.y});
  }
  std::string ListPane(int16_t pane) const {
    const Rect r = ReadOnMain<Rect>([pane] { return PaneBounds(kPatternLibraryWindow, pane); });
    return Point(kPatternLibraryWindow, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }
  std::string Row(int16_t row) const {
    const Rect r = ReadOnMain<Rect>([row] { return ListCellRect(kPatternLibrary.state->list, row); });
    return Point(kPatternLibraryWindow, r.left + 30, (r.top + r.bottom) / 2);
  }
  // The menu bar's menu `menu`, then its item `text`.
  void Choose(const char* menu, const char* text) {
    const ScreenPoint title = ReadOnMain<ScreenPoint>([menu] { return ItemCentre(gDesktop.menuBar, menu, true); });
    ASSERT_GE(title.x, 0) << menu;
    ASSERT_TRUE(Xdotool("mousemove " + At(title) + " click 1"));
    const ScreenPoint at = PopUpItem(text, kDeadlineMs);
    ASSERT_GE(at.x, 0) << text;
    ASSERT_TRUE(Xdotool("mousemove " + At(at) + " click 1"));
  }
  static bool FrontIsNoRegistryWindow() {
    return ReadOnMain<bool>([] {
      const WindowRef front = FrontWindow();
      for (const WindowSlot& slot : gWindows)
        if (slot.window == front) return false;
      return front != kNoWindow;
    });
  }
  // A point of the front window (an alert) from its content's bottom-right corner.
  std::string InFrontFromBottomRight(int fromRight, int fromBottom) const {
    const ScreenPoint p = ReadOnMain<ScreenPoint>([=] {
      const Rect r = WindowContentRect(FrontWindow());
      return ScreenPoint{r.right - fromRight, r.bottom - fromBottom};
    });
    const ScreenPoint origin = screen_.Origin();
    return At({origin.x + p.x, origin.y + p.y});
  }
  void Drive();
};

void PatternLibraryX11::Drive() {
  OpenZoneEditor();
  OnMain([] { MoveWindow(gWindows[kZoneEditorWindow].window, 10, 40); });
  ASSERT_TRUE(screen_.WaitUntilStill(kDeadlineMs));
  DragChoose(kPlayModePane, "Pattern");
  ASSERT_TRUE(Until([] { return ReadOnMain<int32_t>([] { return gZones[0]->play.playMode; }) == kPlayModePattern; }));
  ASSERT_EQ(ZonePattern(), 1);

  const int16_t right = ReadOnMain<int16_t>([] { return gScreenLimits.right; });
  Choose("Windows", "Pattern Library");
  ASSERT_TRUE(Until([] { return ReadOnMain<bool>([] { return gWindows[kPatternLibraryWindow].open != 0; }); }));
  OnMain([right] { MoveWindow(gWindows[kPatternLibraryWindow].window, static_cast<int16_t>(right - 220), 60); });
  ASSERT_TRUE(screen_.WaitUntilStill(kDeadlineMs));
  EXPECT_EQ(Rows(), std::vector<std::string>{"\xa5 Simple Pattern"});

  // New: "Pattern Nr   2", current, with the Pattern editor in front, moved out of the way.
  ASSERT_TRUE(Xdotool("mousemove " + ListPane(kListNewPane) + " click 1"));
  ASSERT_TRUE(Until([] { return PatternCount() == 2; }));
  EXPECT_TRUE(Until([] { return ReadOnMain<bool>([] { return gWindows[kPatternEditorWindow].zRank == 0; }); }));
  EXPECT_EQ(ReadOnMain<int32_t>([] { return gCurrentPattern; }), 1);
  OnMain([right] {
    MoveWindow(gWindows[kPatternEditorWindow].window, static_cast<int16_t>(right - 520), 560);
    ShowWindowInFront(kZoneEditorWindow);
    ShowWindowInFront(kPatternLibraryWindow);
  });
  ASSERT_TRUE(screen_.WaitUntilStill(kDeadlineMs));
  EXPECT_EQ(Rows()[1], "  Pattern Nr   2");

  // The new row dragged onto pane 43: the zone plays it, the bullet moves with it.
  ASSERT_TRUE(Xdotool("mousemove " + Row(1) + " mousedown 1 sleep 0.3 mousemove_relative -- 0 2 sleep 0.3 "
                      "mousemove_relative -- 0 30 sleep 0.3 mousemove " + Pane(kModeParameterPane) +
                      " sleep 0.4 mousemove_relative -- 1 1 sleep 0.4 mouseup 1"));
  ASSERT_TRUE(Until([] { return ZonePattern() == 2; }));
  EXPECT_TRUE(ReadOnMain<bool>([] {
    return gZones[0]->play.pattern == gPatterns[1] && gZones[0]->play.patternElements == &gPatterns[1]->firstElement;
  }));
  EXPECT_EQ(ReadOnMain<int32_t>([] { return PaneOf(kZoneEditorWindow, kModeParameterPane)->value; }), 2);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"  Simple Pattern", "\xa5 Pattern Nr   2"}));
  ASSERT_TRUE(screen_.WaitUntilStill(kDeadlineMs));

  // A note of the zone sounds through Pattern 2.
  OnMain([] {
    const EngineLockHold hold;
    PresetRecord* preset = gEditedPreset.load();
    preset->layerChannel[0] = 0;
    preset->keyZone[0][kKey] = 1;
    preset->keyZonePointer[0][kKey] = gZones[0];
  });
  OnMain([] { PostNote(0x90, kKey, 100); });
  ASSERT_TRUE(Until([] { return VoiceFollower() != nullptr; })) << "the note sounds";
  EXPECT_EQ(VoiceFollower(), ReadOnMain<const PatternElement*>([] { return &gPatterns[1]->firstElement; }));

  // Row 2, selected by the drag, Cut from the Edit menu with the library in front; question 38
  // answered by a click on "Remove" (the button left of "Cancel"): the zone and its voice move to
  // Simple Pattern.
  ASSERT_EQ(ReadOnMain<int32_t>([] { return gSelectedPattern; }), 1);
  ASSERT_EQ(ReadOnMain<int>([] { return WindowNumberOf(FrontNonFloatingWindow()); }), kPatternLibraryWindow);
  Choose("Edit", "Cut\tCtrl+X");
  ASSERT_TRUE(Until(FrontIsNoRegistryWindow)) << "question 38";
  ASSERT_TRUE(Xdotool("sleep 0.6 mousemove " + InFrontFromBottomRight(160, 26) + " click 1"));
  ASSERT_TRUE(Until([] { return PatternCount() == 1; }));
  EXPECT_EQ(ZonePattern(), 1);
  EXPECT_TRUE(ReadOnMain<bool>([] { return gZones[0]->play.pattern == gPatterns[0]; }));
  EXPECT_EQ(VoiceFollower(), ReadOnMain<const PatternElement*>([] { return &gPatterns[0]->firstElement; }))
      << "the voice took Simple Pattern's element";
  EXPECT_EQ(Rows(), std::vector<std::string>{"\xa5 Simple Pattern"});
  EXPECT_EQ(ReadOnMain<int32_t>([] { return gSelectedPattern; }), 0);
  OnMain([] { PostNote(0x80, kKey, 0); });
  ASSERT_TRUE(Until([] { return VoiceFollower() == nullptr; })) << "the note ended";

  // The picture: the selected row is drawn inverted, black under its text's margin.
  ASSERT_TRUE(screen_.WaitUntilStill(kDeadlineMs));
  const std::string captures = VORN_CAPTURES;
  std::filesystem::create_directories(captures);
  const std::string path = captures + "/pattern-library-x11.png";
  ASSERT_TRUE(ReadOnMain<bool>([&] { return SaveWindowImage(gWindows[kPatternLibraryWindow].window, path.c_str()); }));
  const QImage image(QString::fromStdString(path));
  ASSERT_FALSE(image.isNull());
  const Rect cell = ReadOnMain<Rect>([] { return ListCellRect(kPatternLibrary.state->list, 0); });
  EXPECT_EQ(image.pixel(cell.left + 2, (cell.top + cell.bottom) / 2) & 0xFFFFFF, 0u);
  EXPECT_EQ(image.pixel(cell.left + 2, cell.bottom + 4) & 0xFFFFFF, 0xFFFFFFu) << "no second row";

  // Another New makes Pattern 2 current; a double click on row 1 brings Simple Pattern into the
  // Pattern editor, in front, with its one element in the element menu.
  ASSERT_TRUE(Xdotool("mousemove " + ListPane(kListNewPane) + " click 1"));
  ASSERT_TRUE(Until([] { return PatternCount() == 2; }));
  EXPECT_EQ(ReadOnMain<int32_t>([] { return gCurrentPattern; }), 1);
  OnMain([] { ShowWindowInFront(kPatternLibraryWindow); });
  ASSERT_TRUE(screen_.WaitUntilStill(kDeadlineMs));
  ASSERT_TRUE(Xdotool("sleep 0.6 mousemove " + Row(0) + " click --repeat 2 --delay 120 1"));
  ASSERT_TRUE(Until([] { return ReadOnMain<int32_t>([] { return gCurrentPattern; }) == 0; }));
  EXPECT_TRUE(Until([] { return ReadOnMain<bool>([] { return gWindows[kPatternEditorWindow].zRank == 0; }); }));
  EXPECT_EQ(ReadOnMain<int>([] { return CountMenuItems(kElementMenuId); }), 3 + 1);
}

TEST_F(PatternLibraryX11, NewDropOnThePatternPaneAndCutWithItsQuestion) {
  TempFolder folder;
  UseProgramHome(folder.path);
  EXPECT_EQ(RunProgramDrivenBy([this] { Drive(); }), 0);
}

}  // namespace
