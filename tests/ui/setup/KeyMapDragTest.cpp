// Dragging a zone over the keys of the selected layer: what the release writes (numbers,
// records, range keys, the used flag, pane values), the colours during and after, the key
// hint, and which click the modifier word makes.
#include <gtest/gtest.h>

#include "data/setup/SetupChanged.h"
#include "tests/ui/setup/KeyMapFixture.h"
#include "ui/libraries/ZoneLibrary.h"
#include "ui/setup/KeyClicks.h"
#include "ui/setup/KeyHint.h"

namespace {

struct DragCase {
  const char* what;
  int from;
  std::vector<int> path;  // the keys moved over; the last is where the button comes up
  // key -> zone after the release, and range keys where they matter
  std::vector<std::pair<int, int>> zones;
  std::vector<std::pair<int, int>> rangeKeys;
};

void PrintTo(const DragCase& c, std::ostream* os) { *os << c.what; }

class KeyDrag : public KeyMapTest, public testing::WithParamInterface<DragCase> {
 protected:
  void SetUp() override {
    KeyMapTest::SetUp();
    MapRun(0, 48, 50, 5);  // the Part's run: zone 5 on 48..50
    MapRun(0, 55, 57, 2);
    Map(0, 60, 9);  // a number beyond the library: no zone
    ShowAnew();
  }
};

TEST_P(KeyDrag, TheReleaseWritesTheZoneOverTheKeysDraggedAcross) {
  const DragCase& c = GetParam();
  std::vector<Point> path;
  for (int key : c.path) path.push_back(GlobalKey(key));
  QRgb during = 0;
  int hintShown = 0;
  const int last = c.path.empty() ? c.from : c.path.back();
  ScriptedDrag(GlobalKey(c.from), path, {}, [&] {
    during = KeyPixel(last);
    hintShown = gKeyHintShown;
  });
  for (const auto& [key, zone] : c.zones) {
    EXPECT_EQ(gCurrentPreset.keyZone[0][key], zone) << "key " << key;
    EXPECT_EQ(gCurrentPreset.keyZonePointer[0][key], zone ? gZones[zone - 1] : nullptr) << "key " << key;
    EXPECT_EQ(SetupPane(PaneOfKey(key))->value, zone) << "key " << key;
    EXPECT_EQ(KeyPixel(key), zone ? ZonePixel(zone) : DefaultPixel(key)) << "key " << key;
  }
  for (const auto& [key, range] : c.rangeKeys) EXPECT_EQ(gCurrentPreset.rangeKey[0][key], range) << "key " << key;
  const int dragged = c.zones.empty() ? 0 : gCurrentPreset.keyZone[0][c.from];
  if (!c.path.empty()) {
    EXPECT_EQ(during, dragged ? ZonePixel(dragged) : DefaultPixel(last)) << "feedback on the last key";
    EXPECT_EQ(hintShown, 1);
  }
  EXPECT_EQ(gKeyHintShown, 0) << "the hint goes at the release";
  EXPECT_EQ(gPresetUndo.state, 0) << "every click takes an undo image";
  const bool anyKey = std::any_of(std::begin(gCurrentPreset.keyZonePointer[0]), std::end(gCurrentPreset.keyZonePointer[0]),
                                  [](const ZoneRecord* z) { return z != nullptr; });
  EXPECT_EQ(gCurrentPreset.layerUsed[0], anyKey ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, KeyDrag,
    testing::Values(
        DragCase{"up from a run", 48, {50, 52}, {{48, 5}, {51, 5}, {52, 5}, {53, 0}}, {{48, 48}, {52, 48}}},
        DragCase{"down from the run's top",
                 50,
                 {47, 45},
                 {{44, 0}, {45, 5}, {47, 5}, {50, 5}},
                 {{45, 45}, {48, 45}, {50, 45}}},
        DragCase{"across another zone's run", 48, {56, 58}, {{55, 5}, {57, 5}, {58, 5}, {59, 0}}, {{58, 48}}},
        DragCase{"from an empty key clears", 53, {57}, {{53, 0}, {55, 0}, {57, 0}, {48, 5}}, {}},
        DragCase{"to the top of the shown keys", 57, {96}, {{57, 2}, {96, 2}, {55, 2}}, {{96, 55}}},
        DragCase{"to the bottom of the shown keys", 48, {36}, {{36, 5}, {47, 5}, {50, 5}}, {{36, 36}, {50, 36}}},
        DragCase{"up and back before the release", 48, {54, 52, 49}, {{48, 5}, {49, 5}, {51, 0}, {54, 0}}, {}},
        DragCase{"a number beyond the library is no zone", 60, {62}, {{60, 0}, {61, 0}, {62, 0}}, {}},
        DragCase{"a click without movement", 49, {}, {{48, 5}, {49, 5}, {50, 5}}, {{49, 48}}}));

// The run walk down from key 0 stops at key 0, and the keys beyond the run keep what they had.
TEST_F(KeyMapTest, ADragFromKeyZeroStopsTheWalkDownAtZero) {
  gKeyboardFirstKey = 0;
  MapRun(0, 0, 2, 3);
  ShowAnew();
  ScriptedDrag(GlobalKey(1), {GlobalKey(4)});
  for (int key = 0; key <= 4; ++key) EXPECT_EQ(gCurrentPreset.keyZone[0][key], 3) << key;
  EXPECT_EQ(gCurrentPreset.rangeKey[0][4], 0);
  Capture("key-drag-from-zero");
}

TEST_F(KeyMapTest, TheHintNamesTheKeyUnderTheMouse) {
  MapRun(0, 48, 50, 5);
  ShowAnew();
  const QImage before = PaneImage(kDragHintPane);
  QImage shown;
  ScriptedDrag(GlobalKey(48), {GlobalKey(61)}, {}, [&] { shown = PaneImage(kDragHintPane); });
  EXPECT_STREQ(gKeyNames[61], "C#3");
  EXPECT_STREQ(gKeyNames[60], "C3 ");
  EXPECT_STREQ(gKeyNames[0], "C-2 ");
  EXPECT_STREQ(gKeyNames[127], "G8 ");
  EXPECT_NE(shown, before) << "the hint was drawn";
  Pump();
  EXPECT_EQ(PaneImage(kDragHintPane), before) << "the next update takes it away";
}

// The modifier word is compared whole: only exactly Option plays and exactly Command clears.
TEST_F(KeyMapTest, TheModifierWordDecidesWhichClickItIs) {
  struct Case {
    const char* what;
    int16_t modifiers;
    bool cleared;
    bool played;
  };
  const Case cases[] = {
      {"plain", 0, false, false},
      {"Shift", static_cast<int16_t>(kShiftKey), false, false},
      {"Caps Lock", static_cast<int16_t>(kCapsLockKey), false, false},
      {"Option and Shift", static_cast<int16_t>(kOptionKey | kShiftKey), false, false},
      {"exactly Option", static_cast<int16_t>(kOptionKey), false, true},
      {"exactly Command", static_cast<int16_t>(kCommandKey), true, false},
      {"Command with Caps Lock", static_cast<int16_t>(kCommandKey | kCapsLockKey), false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MapRun(0, 48, 50, 5);
    ShowAnew();
    QTest::mouseMove(DesktopHandle(), Q(GlobalKey(49)));
    QCoreApplication::processEvents();
    DrainNotes();
    gClickedPane = PaneOfKey(49);
    gClickModifiers = c.modifiers;
    gDoubleClick = 0;
    // The release waits in the queue already: the handler's loops end at once.
    PostEvent(EventRecord{kMouseUp, 0, 0, GlobalKey(49), 0});
    ClickSetupKey();
    Pump();
    EXPECT_EQ(gCurrentPreset.keyZone[0][49], c.cleared ? 0 : 5);
    EXPECT_EQ(DrainNotes().size(), c.played ? 2u : 0u);
  }
}

TEST_F(KeyMapTest, ADoubleClickOpensTheKeysZoneAndLeavesTheKeyMap) {
  MapRun(0, 48, 50, 4);
  ShowAnew();
  CreateZoneLibraryList();
  for (int key : {53, 49}) {  // an empty key first: nothing happens
    ClearPlaceholderCalls();
    gClickedPane = PaneOfKey(key);
    gClickModifiers = 0;
    gDoubleClick = 1;  // as the event loop finds it for a second click in time
    ClickSetupKey();
    Pump();
    if (key == 53) {
      EXPECT_NE(FrontNonFloatingWindow(), gWindows[kZoneEditorWindow].window);
      EXPECT_EQ(gSelectedZoneRow, 0);
      continue;
    }
    EXPECT_EQ(FrontNonFloatingWindow(), gWindows[kZoneEditorWindow].window);
    EXPECT_EQ(gZoneToEdit.load(), 3);
    EXPECT_EQ(PaneOf(kZoneEditorWindow, 6)->value, 4);
    EXPECT_EQ(gSelectedZoneRow, 3);
    EXPECT_TRUE(ListCellSelected(kZoneLibrary.state->list, 3));
  }
  for (int key = 48; key <= 50; ++key) EXPECT_EQ(gCurrentPreset.keyZone[0][key], 4);
  EXPECT_EQ(gCurrentPreset.keyZone[0][53], 0);
}

}  // namespace
