// The Table editor in the window framework, offscreen: the program's windows started with the
// editor's own code in place, Tables of chosen lengths in the library and the editor in front.
#pragma once

#include <QTest>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/menus/PopupMenus.h"
#include "app/placeholders/PlaceholderCalls.h"
#include "app/windows/WindowActions.h"
#include "data/codecs/MacRoman.h"
#include "data/hooks/DataUiHooks.h"
#include "data/libraries/ClearLibraries.h"
#include "data/libraries/EditorSelection.h"
#include "data/records/BuiltinTables.h"
#include "data/records/TableDefaults.h"
#include "data/setup/PreferenceSettings.h"
#include "platform/ui/controls/Menus.h"
#include "platform/ui/drawing/DrawingSpy.h"
#include "tests/app/AppFixture.h"
#include "tests/app/fields/FieldFixture.h"
#include "ui/WindowCode.h"
#include "ui/editors/TableEditorPanes.h"
#include "ui/editors/TableEditorState.h"
#include "ui/editors/TableUndo.h"
#include "ui/libraries/TableLibrary.h"

class TableEditorTest : public AppTest {
 protected:
  void SetUp() override {
    InstallWindowCode();
    AppTest::SetUp();
    BuildPopupMenus();
    BuildBuiltinTables();
    ClearAllLibraries();
    CreateTableLibraryList();
    gEditedTable = 0;
    gRequestedTable = 0;
    gTableValuesChanged = 0;
    gTableFirstShown = 0;
    std::memset(gTableMarks, 0, sizeof gTableMarks);
    gTableEditorMode = kTableFreehandMode;
    ResetTableUndo();
    Texts().clear();
    DrawingSpy spy;
    spy.text = [](const DrawnText& t) { Texts().push_back(t); };
    SetDrawingSpy(spy);
  }
  void TearDown() override {
    SetDrawingSpy(DrawingSpy{});
    ClearAllLibraries();
    AppTest::TearDown();
  }
  // A Table after the ones there: `length` values v[i] = value(i), its name in the three menus.
  template <typename Value>
  static TableRecord& Append(const char* name, int32_t length, Value value) {
    TableRecord* t = AllocateTable();
    SetField(t->name, name);
    t->length = length;
    for (int i = 0; i < kTableValueCount; ++i) t->values[i] = static_cast<float>(value(i));
    gTables[gTableCount++] = t;
    AppendLibraryMenuItem(LibraryMenu::Tables, name);
    RebuildListWindowRows(kTableLibrary);
    return *t;
  }
  // The Table Library's row `i`, "" past its last.
  static std::string Row(int32_t i) {
    const std::vector<std::string> rows = ListWindowRows(kTableLibrary);
    return i >= 0 && static_cast<size_t>(i) < rows.size() ? rows[static_cast<size_t>(i)] : "";
  }
  static TableRecord& AppendRamp(const char* name, int32_t length) {
    return Append(name, length, [](int i) { return i % 128; });
  }
  static void Open() {
    ShowWindowInFront(kTableWindow);
    Pump();
  }
  // The texts drawn since the last clear, and the last one drawn into a pane's box.
  static std::vector<DrawnText>& Texts() {
    static std::vector<DrawnText> texts;
    return texts;
  }
  static std::string TextIn(int16_t pane, WindowNumber window = kTableWindow) {
    const Rect r = GetRegionBounds(PaneOf(window, pane)->area);
    for (auto it = Texts().rbegin(); it != Texts().rend(); ++it)
      if (it->window == gWindows[window].window && it->box.left == r.left && it->box.top == r.top &&
          it->box.right == r.right)
        return it->utf8;
    return {};
  }
  static Pane* PaneAt(int16_t pane) { return PaneOf(kTableWindow, pane); }
  static Rect Bounds(int16_t pane) { return GetRegionBounds(PaneAt(pane)->area); }
  static Point Global(int h, int v) {
    const Rect r = WindowContentRect(gWindows[kTableWindow].window);
    return P(r.left + h, r.top + v);
  }
  static QImage Image() { return PortImage(gWindows[kTableWindow].window); }
  static uint32_t Rgb(const RGBColor& c) {
    return (uint32_t{c.red} >> 8) << 16 | (uint32_t{c.green} >> 8) << 8 | c.blue >> 8;
  }
  static uint32_t PixelAt(int h, int v) { return Image().pixel(h, v) & 0xFFFFFF; }
  static std::string Name(const TableRecord& t) { return std::string(BoundedField(t.name)); }
  static void Capture(const std::string& name) {
    std::filesystem::create_directories(VORN_CAPTURES);
    Image().save((std::string(VORN_CAPTURES) + "/" + name + ".png").c_str());
  }
  // A real press at the window point (h, v), taken from the queue as the event loop takes it and
  // handed over as a click on `pane` with `modifiers`; the script's steps then act it out.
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
  // A drag from the first point through the others, one step per tick, released at the last,
  // run by the graph's handler.
  static void Drag(std::initializer_list<std::pair<int, int>> points) {
    auto it = points.begin();
    ASSERT_TRUE(PressPane(kTableGraphPane, it->first, it->second));
    uint32_t tick = 1;
    for (++it; it != points.end(); ++it) {
      const Point at = Global(it->first, it->second);
      ScriptAt(tick++, [at] { QTest::mouseMove(FieldTestHandle(), Q(at)); });
    }
    const auto last = *(points.end() - 1);
    const Point end = Global(last.first, last.second);
    ScriptAt(tick, [end] { QTest::mouseRelease(FieldTestHandle(), Qt::LeftButton, {}, Q(end)); });
    StartScript();
    gWindows[kTableWindow].handlers[kTableGraphPane](kTableGraphPane);
    EXPECT_EQ(UnrunScriptSteps(), 0);
  }
};
