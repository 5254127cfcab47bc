// The list windows' tests' fixture: the program's windows with their own code on the offscreen
// desktop, the Controller and Envelope lists made as start-up makes them, the library menus'
// hooks in place, and readers of what a kind's window, menu and records hold.
#pragma once

#include <QTest>
#include <filesystem>
#include <string>
#include <vector>

#include "app/alerts/Alerts.h"
#include "app/menus/MenuHooks.h"
#include "app/menus/PopupMenus.h"
#include "data/codecs/MacRoman.h"
#include "data/libraries/ClearLibraries.h"
#include "data/records/ControllerDefaults.h"
#include "data/records/Memory.h"
#include "engine/voices/RetiredRecords.h"
#include "engine/voices/VoicePool.h"
#include "platform/realtime/EngineLock.h"
#include "platform/ui/controls/Menus.h"
#include "platform/ui/drawing/ProgramText.h"
#include "platform/ui/events/Events.h"
#include "tests/ui/setup/SetupFixture.h"
#include "ui/libraries/ControllerLibrary.h"

class ListWindowTest : public SetupWindowTest {
 protected:
  void SetUp() override {
    SetupWindowTest::SetUp();
    DataUiHooks hooks;
    FillMenuHooks(hooks);
    SetDataUiHooks(hooks);
    BuildPopupMenus();
    SetAllocationFailureAlert([] { ++allocationAlerts_; });
    SetShownTextDecoder(MacRomanToUnicode);
    allocationAlerts_ = 0;
    CreateControllerLibraryList();
    InitControllerLibrary();  // 1 Mod. Wheel, 2 A.Touch, 3 PitchBend, 4 Note Nr, 5 Velocity
    RebuildListWindowRows(kControllerLibrary);
  }
  void TearDown() override {
    gActiveVoices = nullptr;
    FreeAllRetiredRecords();
    ClearAllLibraries();
    SetDataUiHooks(DataUiHooks{});
    SetAllocationFailureAlert(nullptr);
    SetShownTextDecoder(nullptr);
    SetupWindowTest::TearDown();
  }

  // The names of the kind's records in library order.
  static std::vector<std::string> NamesOf(const ListWindowKind& kind) {
    std::vector<std::string> names;
    for (int32_t i = 0; i < *kind.count; ++i) names.emplace_back(BoundedField(kind.name(kind.record(i)), 16));
    return names;
  }
  // The texts of a menu's items from `first` on.
  static std::vector<std::string> MenuItems(int16_t menu, int16_t first) {
    std::vector<std::string> items;
    for (int16_t i = first; i <= CountMenuItems(menu); ++i) items.push_back(GetMenuItemText(menu, i));
    return items;
  }
  // What every step keeps: one row per record with its bullet, a menu item per record, the
  // slot after the last one empty, and the selection on a row.
  static void ExpectInStep(const ListWindowKind& kind, int16_t menu) {
    const std::vector<std::string> rows = ListWindowRows(kind);
    ASSERT_EQ(static_cast<int32_t>(rows.size()), *kind.count);
    for (int32_t i = 0; i < *kind.count; ++i) EXPECT_EQ(rows[static_cast<size_t>(i)], ListWindowRowText(kind, i)) << i;
    if (*kind.count < kind.maximum) {
      EXPECT_EQ(kind.record(*kind.count), nullptr);
    }
    std::vector<std::string> shown;
    for (int32_t i = 0; i < *kind.count; ++i) shown.push_back(ListWindowMenuName(kind, i));
    EXPECT_EQ(MenuItems(menu, 4), shown);
    EXPECT_TRUE(ListCellSelected(kind.state->list, static_cast<int16_t>(*kind.selected)));
  }
  // Runs `act` with Return posted for the alert it may show; the code of the alert it showed
  // (0 for none).
  template <typename Act>
  static int AlertOf(Act act) {
    NoteAlertByCode(0);  // no entry: shows nothing, and the last code reads 0
    PostKey(13);
    act();
    EventRecord left;
    return TakeInputEvent(left) ? 0 : LastNoteAlertCode();
  }
  static void CaptureWindow(WindowNumber n, const std::string& name) {
    std::filesystem::create_directories(VORN_CAPTURES);
    ShowWindowInFront(n);
    InvalWindow(gWindows[n].window);
    Pump();
    EXPECT_TRUE(SaveWindowImage(gWindows[n].window, (std::string(VORN_CAPTURES) + "/" + name + ".png").c_str()));
  }
  static inline int allocationAlerts_ = 0;
};
