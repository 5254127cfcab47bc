// The fixture of the window framework's tests: an offscreen desktop with the 22 windows
// started as vornx starts them, preferences in a private folder.
#pragma once

#include <QCoreApplication>
#include <cstdlib>
#include <string>

#include "app/InitWindows.h"
#include "app/settings/AudioSetupWindow.h"
#include "app/toolbar/Toolbar.h"
#include "app/windows/Panes.h"
#include "app/windows/WindowRegistry.h"
#include "data/libraries/Libraries.h"
#include "data/records/Memory.h"
#include "data/records/PresetDefaults.h"
#include "data/setup/Preferences.h"
#include "data/setup/SetupSession.h"
#include "tests/app/WindowLoop.h"
#include "tests/platform/ui/UiTestSupport.h"
#include "tests/support/TempFolder.h"

// Frees the panes the layouts allocated and empties the 22 slots.
inline void ReleaseWindowSlots() {
  for (WindowSlot& slot : gWindows) {
    for (int16_t i = 0; slot.panes != nullptr && i < slot.paneCount; ++i) {
      if (slot.panes[i] != nullptr) DisposeRgn(slot.panes[i]->area);
      FreeMemory(slot.panes[i]);
    }
    FreeMemory(slot.panes);
    slot = WindowSlot{};
  }
}

class AppTest : public DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    setenv("XDG_CONFIG_HOME", folder_.path.c_str(), 1);
    for (WindowSlot& slot : gWindows) slot = WindowSlot{};
    gAppReady = 0;
    ASSERT_TRUE(InitWindows());
    gAppReady = 1;
    QCoreApplication::processEvents();
  }
  void TearDown() override {
    DisposeAudioSetupWindow();
    gToolbarWindow = kNoWindow;  // closed with the desktop: the next start-up makes it anew
    ReleaseWindowSlots();
    FreePresetRecord(gPresets[0]);
    gPresets[0] = nullptr;
    DesktopTest::TearDown();
  }
  // Takes every queued event as the main loop does: updates drawn, clicks and keys handled.
  static void Pump() { PumpWindowEvents(); }
  // Ticks of the periodic task up to and including one refresh tick.
  static void RunRefresh() { RunRefreshTick(); }
  // Gives a pane a rectangular area in its window's coordinates.
  static void SetPaneRect(WindowNumber n, int16_t pane, const Rect& r) {
    Pane* p = PaneOf(n, pane);
    if (p->area == nullptr) p->area = NewRgn();
    RectRgn(p->area, r);
  }
  // The global centre of a window's content.
  static Point Centre(WindowNumber n) {
    const Rect r = WindowContentRect(gWindows[n].window);
    return P((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }
  TempFolder folder_;
};
