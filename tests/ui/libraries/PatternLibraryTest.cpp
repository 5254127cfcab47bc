// The Pattern Library: New, Cut, Copy, Paste and Duplicate with their rows, menus, element menu,
// alerts and beeps; copies that carry their element chain with links only into the copy; damaged
// chains and a failing allocation; the Cut of a Pattern zones play with question 38, the zones
// and their voices moved on; and the drop onto the Zone editor's pattern pane.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/alerts/Alerts.h"
#include "app/menus/MenuHooks.h"
#include "app/menus/PopupMenus.h"
#include "data/libraries/EditorSelection.h"
#include "data/records/Memory.h"
#include "data/records/PatternDefaults.h"
#include "data/setup/SetupChanged.h"
#include "engine/voices/NoteOn.h"
#include "engine/voices/RetiredRecords.h"
#include "engine/voices/VoicePool.h"
#include "platform/ui/controls/Menus.h"
#include "platform/ui/drawing/ProgramText.h"
#include "platform/realtime/EngineLock.h"
#include "platform/ui/services/SystemServices.h"
#include "tests/engine/BackgroundRender.h"
#include "tests/engine/EngineFixture.h"
#include "tests/support/AllocationTripwire.h"
#include "tests/ui/editors/PatternChainFixture.h"
#include "tests/ui/editors/ZoneEditorFixture.h"
#include "ui/editors/ZoneEditorSync.h"
#include "ui/editors/ZonePaneDrawing.h"
#include "ui/libraries/PatternLibrary.h"

namespace {

using Names = std::vector<std::string>;

constexpr int16_t kPatternPane = 43;

class PatternLibraryTest : public ZoneEditorTest {
 protected:
  void SetUp() override {
    ZoneEditorTest::SetUp();
    DataUiHooks hooks;
    FillMenuHooks(hooks);
    SetDataUiHooks(hooks);
    BuildPopupMenus();
    SetShownTextDecoder(MacRomanToUnicode);
    SetAllocationFailureAlert([] { ++allocationAlerts_; });
    allocationAlerts_ = 0;
    gCurrentPattern = 0;
    ASSERT_TRUE(CreateDefaultPattern());
    CreatePatternLibraryList();
  }
  void TearDown() override {
    gActiveVoices = nullptr;
    FailNextAllocations(0);
    FreeAllRetiredRecords();
    SetAllocationFailureAlert(nullptr);
    SetShownTextDecoder(nullptr);
    SetDataUiHooks(DataUiHooks{});
    ZoneEditorTest::TearDown();
  }
  static Names NamesOf() {
    Names names;
    for (int32_t i = 0; i < gPatternCount; ++i) names.emplace_back(BoundedField(gPatterns[i]->name));
    return names;
  }
  static Names MenuItems() {
    Names items;
    for (int16_t i = 4; i <= CountMenuItems(kPatternMenuId); ++i) items.push_back(GetMenuItemText(kPatternMenuId, i));
    return items;
  }
  static Names ElementItems() {
    Names items;
    for (int16_t i = 4; i <= CountMenuItems(kElementMenuId); ++i) items.push_back(GetMenuItemText(kElementMenuId, i));
    return items;
  }
  // Rows with their bullets, the Pattern menu, the selection, the current Pattern and exactly
  // its elements in the element menu.
  static void ExpectInStep() {
    const Names rows = ListWindowRows(kPatternLibrary);
    ASSERT_EQ(static_cast<int32_t>(rows.size()), gPatternCount);
    for (int32_t i = 0; i < gPatternCount; ++i) EXPECT_EQ(rows[static_cast<size_t>(i)], ListWindowRowText(kPatternLibrary, i));
    EXPECT_EQ(MenuItems(), NamesOf());
    if (gPatternCount < kMaxPatterns) {
      EXPECT_EQ(gPatterns[gPatternCount], nullptr);
    }
    EXPECT_TRUE(ListCellSelected(kPatternLibrary.state->list, static_cast<int16_t>(gSelectedPattern)));
    EXPECT_EQ(gCurrentPattern, gSelectedPattern);
    ASSERT_GE(gCurrentPattern, 0);
    ASSERT_LT(gCurrentPattern, gPatternCount);
    Names elements;
    for (int i = 1; i <= gPatterns[gCurrentPattern]->elementCount; ++i) elements.push_back("Element " + std::to_string(i));
    EXPECT_EQ(ElementItems(), elements);
  }
  // Runs `act` with `key` posted for the alert or question it may show; true when it was
  // taken (something was shown).
  template <typename Act>
  static bool Answered(uint8_t key, Act act) {
    PostEvent(EventRecord{kKeyDown, key, 0, {}, 0});
    act();
    EventRecord left;
    return !TakeInputEvent(left);
  }
  // The code of the note alert `act` showed, 0 for none.
  template <typename Act>
  static int AlertOf(Act act) {
    NoteAlertByCode(0);
    return Answered(13, act) ? LastNoteAlertCode() : 0;
  }
  static void Select(int32_t row) { SelectListWindowRow(kPatternLibrary, row); }
  // Puts a Pattern made by MakeChain into the library with its menu item and row.
  static PatternRecord& Append(std::initializer_list<int> followers, const char* name) {
    PatternRecord* p = MakeChain(followers);
    SetField(p->name, name);
    gPatterns[gPatternCount++] = p;
    AppendMenuItemText(kPatternMenuId, name);
    RebuildListWindowRows(kPatternLibrary);
    ClearElementMenu(gCurrentPattern);
    gCurrentPattern = 0;
    FillElementMenu(gCurrentPattern);
    return *p;
  }
  static ZoneRecord& PatternZone(int32_t type, int32_t mode, int32_t number) {
    ZoneRecord& zone = *AddZone(type, mode);
    zone.patternSetting = number;
    zone.play.pattern = gPatterns[number - 1];
    zone.play.patternElements = &gPatterns[number - 1]->firstElement;
    return zone;
  }
  static inline int allocationAlerts_ = 0;
};

// Whether any link of `copy` (next, follower, map target and element) lies in `source`.
bool ReachesInto(PatternRecord& copy, PatternRecord& source) {
  for (PatternElement* e : Chain(copy))
    if (InChain(source, e) || InChain(source, e->next) || InChain(source, e->follower)) return true;
  for (const PatternControllerMap& map : copy.controllerMaps) {
    if (InChain(source, map.targetElement)) return true;
    const auto target = reinterpret_cast<uintptr_t>(map.target);
    for (PatternElement* e : Chain(source))
      if (target >= reinterpret_cast<uintptr_t>(e) && target < reinterpret_cast<uintptr_t>(e + 1)) return true;
  }
  return false;
}

TEST_F(PatternLibraryTest, TheOperationSetKeepsRowsMenusAndTheElementMenuInStep) {
  EXPECT_EQ(ListWindowRows(kPatternLibrary), Names{"  Simple Pattern"});
  EXPECT_EQ(ListWindowTitle(kPatternLibrary), "Untitled Patterns");
  struct Step {
    const char* what;
    int32_t select;  // the row selected first, -1 to keep the selection
    void (*act)();
    int alert;       // the note alert shown, 0 none
    int beeps;
    Names names;
    int32_t selected;
  };
  const Step steps[] = {
      {"Paste before any copy", -1, PatternLibraryPaste, 0, 1, {"Simple Pattern"}, 0},
      {"Cut of the only Pattern", -1, PatternLibraryCut, 81, 0, {"Simple Pattern"}, 0},
      {"New", -1, [] { PatternLibraryNew(); }, 0, 0, {"Simple Pattern", "Pattern Nr   2"}, 1},
      {"New", -1, [] { PatternLibraryNew(); }, 0, 0, {"Simple Pattern", "Pattern Nr   2", "Pattern Nr   3"}, 2},
      {"Copy", -1, PatternLibraryCopy, 0, 0, {"Simple Pattern", "Pattern Nr   2", "Pattern Nr   3"}, 2},
      {"Duplicate of another", 0, PatternLibraryDuplicate, 0, 0,
       {"Simple Pattern", "Pattern Nr   2", "Pattern Nr   3", "Simple Pattern*"}, 3},
      {"Paste of the copy, not of the duplicate", -1, PatternLibraryPaste, 0, 0,
       {"Simple Pattern", "Pattern Nr   2", "Pattern Nr   3", "Simple Pattern*", "Pattern Nr   3*"}, 4},
      {"Cut of the first row: the last row is selected", 0, PatternLibraryCut, 0, 0,
       {"Pattern Nr   2", "Pattern Nr   3", "Simple Pattern*", "Pattern Nr   3*"}, 3},
      {"Duplicate of a copy keeps 14 characters", -1, PatternLibraryDuplicate, 0, 0,
       {"Pattern Nr   2", "Pattern Nr   3", "Simple Pattern*", "Pattern Nr   3*", "Pattern Nr   3*"}, 4},
      {"Cut of the last row", 4, PatternLibraryCut, 0, 0,
       {"Pattern Nr   2", "Pattern Nr   3", "Simple Pattern*", "Pattern Nr   3*"}, 3},
      {"Paste of the cut Pattern", -1, PatternLibraryPaste, 0, 0,
       {"Pattern Nr   2", "Pattern Nr   3", "Simple Pattern*", "Pattern Nr   3*", "Pattern Nr   3*"}, 4},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    if (s.select >= 0) Select(s.select);
    const uint32_t beeps = SysBeepCount();
    gSetupChanged = 0;
    EXPECT_EQ(AlertOf(s.act), s.alert);
    EXPECT_EQ(SysBeepCount() - beeps, static_cast<uint32_t>(s.beeps));
    EXPECT_EQ(NamesOf(), s.names);
    EXPECT_EQ(gSelectedPattern, s.selected);
    EXPECT_EQ(gSetupChanged, s.alert == 0 && s.beeps == 0 && s.act != PatternLibraryCopy ? 1 : 0);
    ExpectInStep();
  }
  EXPECT_EQ(RetiredRecordCount(), 2) << "the two cut Patterns, one block each";
}

TEST_F(PatternLibraryTest, AFullLibraryRefusesNewPasteAndDuplicateWithAlert25) {
  PatternLibraryCopy();
  while (gPatternCount < kMaxPatterns) ASSERT_GE(PatternLibraryNew(), 0);
  EXPECT_EQ(NamesOf()[kMaxPatterns - 1], "Pattern Nr 128");
  for (void (*act)() : {+[] { PatternLibraryNew(); }, PatternLibraryPaste, PatternLibraryDuplicate}) {
    EXPECT_EQ(AlertOf(act), 25);
    EXPECT_EQ(gPatternCount, kMaxPatterns);
  }
  ExpectInStep();
}

TEST_F(PatternLibraryTest, NewMakesAOneElementPatternFollowingItself) {
  const uint32_t changes = gPatternLibraryChanges;
  ASSERT_EQ(PatternLibraryNew(), 1);
  const PatternRecord& p = *gPatterns[1];
  EXPECT_EQ(std::string(BoundedField(p.name)), "Pattern Nr   2");
  EXPECT_EQ(p.elementCount, 1);
  const PatternElement& e = p.firstElement;
  const int32_t ints[][2] = {{e.offset, e.offsetSetting}, {e.length, e.lengthSetting}, {e.repeats, e.repeatsSetting},
                             {e.direction, e.directionSetting}};
  const int32_t intValues[] = {0, 441, 3, 0};
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(ints[i][0], intValues[i]) << i;
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(ints[i][1], intValues[i]) << i;
  EXPECT_FLOAT_EQ(e.pitch, 1.0f);
  EXPECT_FLOAT_EQ(e.pitchSetting, 1.0f);
  EXPECT_FLOAT_EQ(e.amplitude, 1.0f);
  EXPECT_FLOAT_EQ(e.amplitudeSetting, 1.0f);
  EXPECT_FLOAT_EQ(e.pan, 0.5f);
  EXPECT_FLOAT_EQ(e.panSetting, 0.5f);
  EXPECT_EQ(e.number, 1);
  EXPECT_EQ(e.followerNumber, 1);
  EXPECT_EQ(e.last, 1);
  EXPECT_EQ(e.next, nullptr);
  EXPECT_EQ(e.follower, &e) << "its own first element, not the template's";
  for (int k = 0; k < kPatternMapCount; ++k) {
    const PatternControllerMap& map = p.controllerMaps[k];
    EXPECT_EQ(map.target, &gPatternMapNoTarget);
    EXPECT_EQ(map.targetElement, &e);
    EXPECT_EQ(map.parameter, 0);
    EXPECT_EQ(map.targetElementNumber, 0);
  }
  const float lows[] = {-256.0f, 0.0f, 0.0f, 0.0f};
  const float highs[] = {252.0f, 508.0f, 127.0f, 1.0f};
  for (int k = 0; k < kPatternMapCount; ++k) {
    EXPECT_FLOAT_EQ(p.controllerMaps[k].values[0], lows[k]) << k;
    EXPECT_FLOAT_EQ(p.controllerMaps[k].values[127], highs[k]) << k;
  }
  EXPECT_EQ(gCurrentPattern, 1);
  EXPECT_EQ(gPatternLibraryChanges, changes + 1);
  EXPECT_NE(gWindows[kPatternEditorWindow].open, 0) << "the closed editor comes up";
  ExpectInStep();
}

// Copies of chains of one, three and ten elements: the same elements, followers and map targets,
// every link into the copy's own blocks.
TEST_F(PatternLibraryTest, CopiesCarryTheirChainWithLinksOnlyIntoTheCopy) {
  struct Case {
    const char* name;
    std::initializer_list<int> followers;
  };
  const Case cases[] = {
      {"One", {1}},
      {"Three", {2, 3, 1}},
      {"Ten", {2, 3, 4, 5, 6, 7, 8, 9, 10, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PatternRecord& source = Append(c.followers, c.name);
    const int n = source.elementCount;
    source.controllerMaps[1].parameter = 5;  // amplitude
    source.controllerMaps[1].targetElementNumber = n >= 2 ? 2 : 1;
    source.controllerMaps[3].parameter = 2;  // length
    source.controllerMaps[3].targetElementNumber = n;
    RebuildControllerMapTargets(source);
    const int32_t at = gPatternCount - 1;
    Select(at);
    PatternLibraryCopy();
    for (void (*act)() : {PatternLibraryPaste, PatternLibraryDuplicate}) {
      Select(at);
      gSetupChanged = 0;
      act();
      ASSERT_EQ(gPatternCount, at + 2);
      PatternRecord& copy = *gPatterns[at + 1];
      EXPECT_EQ(std::string(BoundedField(copy.name)), std::string(c.name) + "*");
      ExpectConsistent(copy);
      EXPECT_EQ(Offsets(copy), Offsets(source));
      EXPECT_EQ(Followers(copy), Followers(source));
      EXPECT_FALSE(ReachesInto(copy, source));
      const std::vector<PatternElement*> chain = Chain(copy);
      EXPECT_EQ(copy.controllerMaps[1].target, &chain[static_cast<size_t>(n >= 2 ? 1 : 0)]->amplitude);
      EXPECT_EQ(copy.controllerMaps[1].targetIsFloat, 1);
      EXPECT_EQ(copy.controllerMaps[3].target, &chain[static_cast<size_t>(n - 1)]->length);
      EXPECT_EQ(copy.controllerMaps[3].targetIsFloat, 0);
      EXPECT_EQ(gSetupChanged, 1);
      ExpectInStep();
      // Undone by hand, so that each act copies the same source.
      gSelectedPattern = at + 1;
      PatternLibraryCut();
      ASSERT_EQ(gPatternCount, at + 1);
    }
  }
}

// A chain without a last flag stops at ten elements, a follower number no element has follows
// the first element, and the copy is whole.
TEST_F(PatternLibraryTest, ADamagedChainCopiesAsAWholeChainOfAtMostTen) {
  PatternRecord& three = Append({2, 3, 1}, "Three");
  for (PatternElement* e : Chain(three)) e->last = 0;
  Chain(three)[1]->followerNumber = 7;
  PatternRecord& twelve = Append({2, 3, 4, 5, 6, 7, 8, 9, 10, 1}, "Twelve");
  PatternElement* tail = Chain(twelve).back();
  for (int i = 0; i < 2; ++i) {
    auto* more = static_cast<PatternElement*>(AllocClear(sizeof(PatternElement)));
    *more = *tail;
    tail->next = more;
    tail = more;
  }
  tail->next = nullptr;
  for (PatternElement* e = &twelve.firstElement; e != nullptr; e = e->next) e->last = 0;
  Select(1);
  PatternLibraryDuplicate();
  PatternRecord& threeCopy = *gPatterns[3];
  ExpectConsistent(threeCopy);
  EXPECT_EQ(threeCopy.elementCount, 3);
  EXPECT_EQ(Chain(threeCopy)[1]->follower, &threeCopy.firstElement);
  Select(2);
  PatternLibraryDuplicate();
  PatternRecord& twelveCopy = *gPatterns[4];
  ExpectConsistent(twelveCopy);
  EXPECT_EQ(twelveCopy.elementCount, kMaxPatternElements);
  EXPECT_FALSE(ReachesInto(twelveCopy, twelve));
  ExpectInStep();
}

// The record refused: the allocation alert only. An element block refused halfway: alert 9, the
// blocks made freed (the sanitizer build finds any left), the library as it was.
TEST_F(PatternLibraryTest, AFailingAllocationLeavesTheLibraryAsItWas) {
  Append({2, 3, 1}, "Three");
  Select(1);
  PatternLibraryCopy();
  const Names names = NamesOf();
  const Names menu = MenuItems();
  const Names elements = ElementItems();
  FailNextAllocations(1);
  EXPECT_EQ(AlertOf(PatternLibraryPaste), 0);
  EXPECT_EQ(allocationAlerts_, 1);
  FailAllocationsAfter(2, 1);  // the record and element 2; element 3 fails
  EXPECT_EQ(AlertOf(PatternLibraryDuplicate), 9);
  EXPECT_EQ(allocationAlerts_, 1);
  EXPECT_EQ(NamesOf(), names);
  EXPECT_EQ(MenuItems(), menu);
  EXPECT_EQ(ElementItems(), elements);
  EXPECT_EQ(ListWindowRows(kPatternLibrary).size(), names.size());
  EXPECT_EQ(gPatterns[gPatternCount], nullptr);
}

// Pattern 2 of three, played by two pattern-mode zones and a Rec. zone, is cut: one question;
// Cancel changes nothing; Remove moves them to Pattern 3, which becomes number 2, with their
// voices; a zone in play mode 0 gets number 1; the last Pattern's zones move to the one before.
TEST_F(PatternLibraryTest, ACutMovesTheZonesThatPlayThePatternAndTheirVoices) {
  Append({2, 1}, "Two");
  PatternRecord& three = Append({2, 3, 1}, "Three");
  three.firstElement.length = three.firstElement.lengthSetting = 777;
  ZoneRecord& a = PatternZone(kZonePlay, kPlayModePattern, 2);
  ZoneRecord& b = PatternZone(kZonePlay, kPlayModePatternCrossfade, 2);
  ZoneRecord& rec = PatternZone(kZoneRec, kPlayModePattern, 2);
  ZoneRecord& later = PatternZone(kZonePlay, kPlayModePattern, 3);
  ZoneRecord& forward = PatternZone(kZonePlay, 0, 3);
  forward.patternSetting = 5;
  RebuildListWindowRows(kPatternLibrary);
  EXPECT_EQ(ListWindowRows(kPatternLibrary)[1], "\xa5 Two");
  // Two voices of zone a and one of another zone that plays Pattern 2's elements.
  Voice voices[3] = {};
  for (Voice& v : voices) v.CurrentElement = gPatterns[1]->firstElement;
  voices[0].Zone = voices[1].Zone = &a;
  voices[2].Zone = &later;
  voices[0].Position = 1234;
  voices[1].Position = 99;
  voices[0].Next = &voices[1];
  voices[1].Next = &voices[2];
  gActiveVoices = &voices[0];

  Select(1);
  const uint32_t patternChanges = gPatternLibraryChanges;
  const uint32_t zoneChanges = gZoneLibraryChanges;
  ASSERT_TRUE(Answered(13, PatternLibraryCut));  // Cancel
  EXPECT_EQ(gPatternCount, 3);
  EXPECT_EQ(a.patternSetting, 2);
  EXPECT_EQ(gPatternLibraryChanges, patternChanges);
  PostEvent(EventRecord{kKeyDown, 27, 0, {}, 0});  // Remove
  PostEvent(EventRecord{kKeyDown, 13, 0, {}, 0});  // left for a second question, which never comes
  PatternLibraryCut();
  EventRecord left;
  ASSERT_TRUE(TakeInputEvent(left));
  EXPECT_EQ(left.message & 0xFF, 13u);
  ASSERT_EQ(gPatternCount, 2);
  ASSERT_EQ(gPatterns[1], &three);
  for (ZoneRecord* zone : {&a, &b, &rec, &later}) {
    EXPECT_EQ(zone->patternSetting, 2);
    EXPECT_EQ(zone->play.pattern, &three);
    EXPECT_EQ(zone->play.patternElements, &three.firstElement);
  }
  EXPECT_EQ(forward.patternSetting, 1);
  EXPECT_EQ(forward.play.pattern, gPatterns[0]);
  EXPECT_EQ(forward.play.patternElements, &gPatterns[0]->firstElement);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(voices[i].CurrentElement.length, 777) << i;
    EXPECT_EQ(voices[i].CurrentElement.follower, three.firstElement.follower) << i;
    EXPECT_EQ(voices[i].ZoneCopy.pattern, &three) << i;
    EXPECT_EQ(voices[i].PatternStart, voices[i].Position) << i;
  }
  EXPECT_NE(voices[2].CurrentElement.length, 777) << "a voice of another zone keeps its element";
  EXPECT_EQ(RetiredRecordCount(), 2) << "the record and its second element, as one group";
  EXPECT_EQ(gPatternLibraryChanges, patternChanges + 1);
  EXPECT_EQ(gZoneLibraryChanges, zoneChanges + 1);
  EXPECT_EQ(ListWindowRows(kPatternLibrary), (Names{"  Simple Pattern", "\xa5 Three"}));
  EXPECT_EQ(gSelectedPattern, 0);
  ExpectInStep();
  std::filesystem::create_directories(VORN_CAPTURES);
  ShowWindowInFront(kPatternLibraryWindow);
  InvalWindow(gWindows[kPatternLibraryWindow].window);
  Pump();
  EXPECT_TRUE(SaveWindowImage(gWindows[kPatternLibraryWindow].window,
                              (std::string(VORN_CAPTURES) + "/pattern-library-after-cut.png").c_str()));
  gActiveVoices = nullptr;

  // The last Pattern, which zones play: they move to the one before.
  Select(1);
  PostEvent(EventRecord{kKeyDown, 27, 0, {}, 0});
  PatternLibraryCut();
  ASSERT_EQ(gPatternCount, 1);
  for (ZoneRecord* zone : {&a, &b, &rec, &later, &forward}) {
    EXPECT_EQ(zone->patternSetting, 1);
    EXPECT_EQ(zone->play.pattern, gPatterns[0]);
  }
  EXPECT_EQ(ListWindowRows(kPatternLibrary), Names{"\xa5 Simple Pattern"});
  ExpectInStep();
}

// A row dropped on pane 43 plays the Pattern in the shown zone; its old row loses the bullet.
TEST_F(PatternLibraryTest, ADropOnThePatternPaneAssignsThePattern) {
  Append({2, 1}, "Two");
  ZoneRecord& zone = PatternZone(kZonePlay, kPlayModePattern, 1);
  gZoneToEdit.store(zone.index);
  FollowZoneToEdit();
  ASSERT_EQ(ShownZone(), &zone);
  RebuildListWindowRows(kPatternLibrary);
  EXPECT_EQ(ListWindowRows(kPatternLibrary)[0], "\xa5 Simple Pattern");
  ClearDrawings();
  gSetupChanged = 0;
  AssignPatternToZone(kPatternPane, 1);
  EXPECT_EQ(zone.patternSetting, 2);
  EXPECT_EQ(zone.play.pattern, gPatterns[1]);
  EXPECT_EQ(zone.play.patternElements, &gPatterns[1]->firstElement);
  EXPECT_EQ(ZonePane(kPatternPane)->value, 2);
  EXPECT_EQ(TextIn(kPatternPane), "Two");
  EXPECT_EQ(ListWindowRows(kPatternLibrary), (Names{"  Simple Pattern", "\xa5 Two"}));
  EXPECT_EQ(gSetupChanged, 1);
  // Another pane, or a row beyond the library, does nothing.
  AssignPatternToZone(44, 0);
  AssignPatternToZone(kPatternPane, 2);
  EXPECT_EQ(zone.patternSetting, 2);
  EXPECT_FALSE(IsPatternUsed(0));
  EXPECT_TRUE(IsPatternUsed(1));
  zone.play.type = kZoneRec;
  EXPECT_FALSE(IsPatternUsed(1)) << "only Play zones bullet a row";
}

// The offline engine beside the windows: its fixture's zones, voices and device.
struct OfflineEngine : EngineFixture {
  void TestBody() override {}
};

class PatternCutVoicesTest : public PatternLibraryTest {
 protected:
  void SetUp() override {
    PatternLibraryTest::SetUp();
    engine_.SetUp();
    gClockStep = 100;  // the alerts' loop sees time pass
  }
  void TearDown() override {
    engine_.TearDown();
    gActiveVoices = nullptr;
    // The engine's zones are its own: they leave the library before it is cleared.
    gZoneCount = firstEngineZone_;
    for (int32_t z = firstEngineZone_; z < kMaxZones; ++z) gZones[z] = nullptr;
    PatternLibraryTest::TearDown();
  }
  ZoneRecord& EngineZone(int32_t number) {
    ZoneRecord* zone = engine_.MakeZone(1000, 4000, kPlayModePattern);
    zone->patternSetting = number;
    zone->play.pattern = gPatterns[number - 1];
    zone->play.patternElements = &gPatterns[number - 1]->firstElement;
    gZones[gZoneCount++] = zone;
    return *zone;
  }
  OfflineEngine engine_;
  int32_t firstEngineZone_ = 0;
};

// On the offline device, rendering in another thread: the cut Pattern's voices go on with the
// next Pattern's elements at once; a voice of another zone that still plays a copy of the cut
// Pattern's second element keeps the record and its element blocks alive until it ended; the
// audio thread never allocates or waits.
TEST_F(PatternCutVoicesTest, VoicesTakeTheNextPatternAndTheCutOneWaitsForItsLastReader) {
  engine_.StartEngine({1, {2}}, 64);
  EngineFixture::FillRamp();
  PatternRecord& two = Append({2, 1}, "Two");
  PatternRecord& three = Append({2, 3, 1}, "Three");
  for (PatternElement* e : Chain(three)) e->length = e->lengthSetting = 50 + e->number;
  firstEngineZone_ = gZoneCount;
  ZoneRecord& playing = EngineZone(2);
  ZoneRecord& other = EngineZone(3);
  Voice* voices[2] = {engine_.StartZoneVoice(&playing, 60), engine_.StartZoneVoice(&playing, 62)};
  Voice* reader = engine_.StartZoneVoice(&other, 64);
  for (Voice* v : {voices[0], voices[1], reader}) EngineFixture::HoldFullGain(v);
  {
    const EngineLockHold hold;
    reader->CurrentElement = *Chain(two)[1];
  }
  const RealtimeWork before = TakeRealtimeWork();
  BackgroundRender audio;
  Select(1);
  PostEvent(EventRecord{kKeyDown, 27, 0, {}, 0});  // Remove
  PatternLibraryCut();
  ASSERT_EQ(gPatternCount, 2);
  audio.WaitFor(16);
  {
    const EngineLockHold hold;
    for (Voice* v : voices) {
      EXPECT_TRUE(InChain(three, v->CurrentElement.follower));
      EXPECT_GT(v->CurrentElement.length, 50) << "an element of Three";
      EXPECT_EQ(v->ZoneCopy.pattern, &three);
    }
  }
  EXPECT_EQ(playing.play.pattern, &three);
  FreeUnreachableRecords();
  EXPECT_EQ(RetiredRecordCount(), 2) << "the reader's copy links into the record, which keeps its block";
  audio.Stop();
  ExpectNoRealtimeWorkSince(before);

  for (Voice* v = gActiveVoices; v != nullptr; v = v->Next) ReleaseAtKeyUp(*v, false);
  for (int buffers = 0; gActiveVoices != nullptr && buffers < 2000; ++buffers) RenderOfflineBuffers(1);
  ASSERT_EQ(gActiveVoices, nullptr) << "the voices ended";
  FreeUnreachableRecords();
  EXPECT_EQ(RetiredRecordCount(), 0);
}

}  // namespace
