// The Pattern editor in the window framework, offscreen: the program's windows started with the
// editor's own code in place, "Simple Pattern" shown and the editor in front.
#pragma once

#include <QTest>

#include "app/menus/PopupMenus.h"
#include "app/windows/WindowActions.h"
#include "data/codecs/MacRoman.h"
#include "data/libraries/ClearLibraries.h"
#include "data/libraries/EditorSelection.h"
#include "data/setup/Preferences.h"
#include "platform/ui/controls/Menus.h"
#include "tests/app/AppFixture.h"
#include "tests/ui/editors/PatternChainFixture.h"
#include "ui/WindowCode.h"
#include "ui/libraries/PatternLibrary.h"

constexpr WindowNumber kEditor = kPatternEditorWindow;

class PatternEditorTest : public AppTest {
 protected:
  void SetUp() override {
    InstallWindowCode();
    AppTest::SetUp();
    BuildPopupMenus();
    ClearAllLibraries();
    ASSERT_TRUE(CreateDefaultPattern());
    gCurrentPattern = 0;
    CreatePatternLibraryList();
    gPreferences.showLengthInKSamples = 0;
    ShowWindowInFront(kEditor);
  }
  void TearDown() override {
    ClearAllLibraries();
    AppTest::TearDown();
  }
  // Puts a Pattern made by MakeChain into the library after the ones there.
  static PatternRecord& Append(std::initializer_list<int> followers, const char* name) {
    PatternRecord* p = MakeChain(followers);
    SetField(p->name, name);
    gPatterns[gPatternCount++] = p;
    AppendMenuItemText(kPatternMenuId, name);
    return *p;
  }
  // The Pattern Library's row of the 0-based Pattern.
  static std::string Row(size_t pattern) {
    const std::vector<std::string> rows = ListWindowRows(kPatternLibrary);
    return pattern < rows.size() ? rows[pattern] : "";
  }
  static int32_t Value(int16_t pane) { return PaneOf(kEditor, pane)->value; }
  static Point Global(int h, int v) {
    const Rect r = WindowContentRect(gWindows[kEditor].window);
    return P(r.left + h, r.top + v);
  }
  static std::string Name(const PatternRecord& p) { return std::string(BoundedField(p.name)); }
  // A real press at the window point (h, v) of a pane, taken from the queue as the event loop
  // takes it and handed over as a click on the pane with `modifiers`; false when none came.
  static bool PressPane(int16_t pane, int h, int v, int16_t modifiers = 0) {
    QTest::mousePress(DesktopHandle(), Qt::LeftButton, {}, Q(Global(h, v)));
    EventRecord down;
    do {
      if (!TakeInputEvent(down)) return false;
    } while (down.what != kMouseDown);
    gClickPoint = down.where;
    gClickedPane = pane;
    gClickModifiers = modifiers;
    return true;
  }
};

