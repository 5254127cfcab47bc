// The menus' tests' fixture: the program's windows, menu bar, pop-up menus, Environments and
// Toolbar as start-up makes them, and the placeholders' record cleared.
#pragma once

#include <algorithm>
#include <string>

#include "app/environments/Environments.h"
#include "app/menus/PopupMenus.h"
#include "app/placeholders/CommandPlaceholders.h"
#include "app/placeholders/PlaceholderCalls.h"
#include "app/windows/WindowActions.h"
#include "data/samples/SampleSelection.h"
#include "tests/app/AppFixture.h"
#include "tests/app/SampleEditorHookRecorder.h"
#include "tests/app/SetupHookRecorder.h"
#include "tests/app/ZoneHookRecorder.h"

class MenuTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    BuildPopupMenus();
    InitEnvironments();
    std::fill(std::begin(gPlaceholderUndoStates), std::end(gPlaceholderUndoStates), 0);
    gSampleSelection.exists = 0;
    ClearPlaceholderCalls();
  }
  // The calls a placeholder recorded since the last look, joined by blanks.
  static std::string TakeCalls() {
    std::string joined;
    for (const std::string& call : gPlaceholderCalls) joined += (joined.empty() ? "" : " ") + call;
    ClearPlaceholderCalls();
    return joined;
  }
  static WindowNumber Front() { return WindowNumberOf(FrontNonFloatingWindow()); }
  SetupHookRecorder hooks_;
  ZoneHookRecorder zoneHooks_;
  SampleEditorHookRecorder sampleEditorHooks_;
};
