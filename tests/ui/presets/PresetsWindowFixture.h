// The Presets window's tests' fixture: the program's windows with their own code on the
// offscreen desktop, the Presets list made as start-up makes it and the window in front, and
// clicks on its rows, answers to its questions and readers of its rows.
#pragma once

#include <QTest>
#include <filesystem>
#include <string>
#include <vector>

#include "app/alerts/Alerts.h"
#include "app/menus/PopupMenus.h"
#include "data/codecs/MacRoman.h"
#include "data/records/Memory.h"
#include "data/records/PresetDefaults.h"
#include "data/samples/SampleBufferFlags.h"
#include "engine/voices/RetiredRecords.h"
#include "platform/Clock.h"
#include "platform/ui/events/Events.h"
#include "tests/ui/setup/SetupFixture.h"
#include "ui/presets/PresetList.h"

class PresetsWindowTest : public SetupWindowTest {
 protected:
  void SetUp() override {
    SetupWindowTest::SetUp();
    SetAllocationFailureAlert([] { ++allocationAlerts_; });
    allocationAlerts_ = 0;
    BuildPopupMenus();  // the sample-file mode's, which main makes after InitWindows
    CreatePresetList();
    ShowWindowInFront(kPresetsWindow);
    Pump();
    gLastMouseUpTime = 0;
    gPresetModified = 0;
    gSampleBufferModified = 0;
    gSetupChanged = 0;
  }
  void TearDown() override {
    FreeAllRetiredRecords();
    SetAllocationFailureAlert(nullptr);
    gCurrentPresetNumber = 0;
    gEditedPresetNumber = 0;
    gClickedPresetRow = 0;
    SetupWindowTest::TearDown();
  }

  // A point of row `row` (one of the eight shown at the top) at window position h.
  static Point RowPoint(int32_t row, int h) {
    const Rect r = WindowContentRect(gWindows[kPresetsWindow].window);
    return P(r.left + h, r.top + 39 + 15 * row + 7);
  }
  static void ClickRow(int32_t row, int h = 60) {
    QTest::mouseClick(DesktopHandle(), Qt::LeftButton, {}, Q(RowPoint(row, h)));
  }
  // Two clicks as the event loop sees a double click: the second comes within the time.
  static void DoubleClickRow(int32_t row, int h = 60) {
    ClickRow(row, h);
    Pump();
    gLastMouseUpTime = TickCount();
    ClickRow(row, h);
  }
  // A stored Preset in slot `slot` named `name`.
  static PresetRecord& Stored(int32_t slot, const char* name) {
    EXPECT_TRUE(NewPresetRecord(slot));
    SetField(gPresets[slot]->name, name);
    return *gPresets[slot];
  }
  static std::string Row(int32_t slot) { return PresetListRows()[static_cast<size_t>(slot)]; }
  static bool Selected(int32_t slot) { return ListCellSelected(gPresetList, static_cast<int16_t>(slot)); }
  // Runs `act` with Return posted for the alert it may show; the alert's code (0 for none).
  template <typename Act>
  static int AlertOf(Act act) {
    NoteAlertByCode(0);
    PostKey(13);
    act();
    EventRecord left;
    return TakeInputEvent(left) ? 0 : LastNoteAlertCode();
  }
  static void CapturePresets(const std::string& name) {
    std::filesystem::create_directories(VORN_CAPTURES);
    InvalWindow(gWindows[kPresetsWindow].window);
    Pump();
    EXPECT_TRUE(SaveWindowImage(gWindows[kPresetsWindow].window, (std::string(VORN_CAPTURES) + "/" + name + ".png").c_str()));
  }
  static inline int allocationAlerts_ = 0;
};
