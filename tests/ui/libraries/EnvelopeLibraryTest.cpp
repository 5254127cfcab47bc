// The Envelope Library: the fixed first row, New, Cut, Copy, Paste and Duplicate with their
// rows, menu items, alerts and beeps; the Cut of an Envelope zones use with question 49; and
// the drop onto the four envelope panes of the Zone editor.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/alerts/Alerts.h"
#include "app/menus/MenuHooks.h"
#include "app/menus/PopupMenus.h"
#include "data/libraries/EditorSelection.h"
#include "data/records/EnvelopeDefaults.h"
#include "engine/voices/RetiredRecords.h"
#include "platform/ui/controls/Menus.h"
#include "platform/ui/drawing/ProgramText.h"
#include "platform/ui/services/SystemServices.h"
#include "tests/ui/editors/ZoneEditorFixture.h"
#include "ui/editors/ZoneEditorSync.h"
#include "ui/libraries/EnvelopeLibrary.h"

namespace {

using Names = std::vector<std::string>;

class EnvelopeLibraryTest : public ZoneEditorTest {
 protected:
  void SetUp() override {
    ZoneEditorTest::SetUp();
    DataUiHooks hooks;
    FillMenuHooks(hooks);
    SetDataUiHooks(hooks);
    BuildPopupMenus();
    AppendLibraryMenuItem(LibraryMenu::Envelopes, "On Off");  // as the data side starts the library
    SetShownTextDecoder(MacRomanToUnicode);
    CreateEnvelopeLibraryList();
  }
  void TearDown() override {
    FreeAllRetiredRecords();
    SetShownTextDecoder(nullptr);
    SetDataUiHooks(DataUiHooks{});
    ZoneEditorTest::TearDown();
  }
  static Names NamesOf() {
    Names names;
    for (int32_t i = 0; i < gEnvelopeCount; ++i) names.emplace_back(BoundedField(gEnvelopes[i]->name));
    return names;
  }
  static Names MenuItems() {
    Names items;
    for (int16_t i = 4; i <= CountMenuItems(kEnvelopeMenuId); ++i) items.push_back(GetMenuItemText(kEnvelopeMenuId, i));
    return items;
  }
  static void ExpectInStep() {
    const Names rows = ListWindowRows(kEnvelopeLibrary);
    ASSERT_EQ(static_cast<int32_t>(rows.size()), gEnvelopeCount);
    for (int32_t i = 0; i < gEnvelopeCount; ++i) EXPECT_EQ(rows[static_cast<size_t>(i)], ListWindowRowText(kEnvelopeLibrary, i));
    EXPECT_EQ(MenuItems(), NamesOf());
    if (gEnvelopeCount < kMaxEnvelopes) {
      EXPECT_EQ(gEnvelopes[gEnvelopeCount], nullptr);
    }
    EXPECT_TRUE(ListCellSelected(kEnvelopeLibrary.state->list, static_cast<int16_t>(gSelectedEnvelope)));
  }
  // Runs `act` with `key` posted for the alert or question it may show; the key is left
  // queued when nothing was shown.
  template <typename Act>
  static bool Answered(uint8_t key, Act act) {
    PostEvent(EventRecord{kKeyDown, key, 0, {}, 0});
    act();
    EventRecord left;
    return !TakeInputEvent(left);
  }
  static void Select(int32_t row) { SelectListWindowRow(kEnvelopeLibrary, row); }
  // Every zone's four envelope fields name existing Envelopes, with number = index + 1.
  static void ExpectZonesInStep() {
    for (int32_t z = 0; z < gZoneCount; ++z) {
      const ZoneRecord& zone = *gZones[z];
      const struct {
        const EnvelopeRecord* record;
        int32_t index, number;
      } fields[] = {{zone.ampEnvelope, zone.ampEnvelopeIndex, zone.ampEnvelopeNumber},
                    {zone.frequencyEnvelope, zone.frequencyEnvelopeIndex, zone.frequencyEnvelopeNumber},
                    {zone.qEnvelope, zone.qEnvelopeIndex, zone.qEnvelopeNumber},
                    {zone.waveEnvelope, zone.waveEnvelopeIndex, zone.waveEnvelopeNumber}};
      for (const auto& f : fields) {
        ASSERT_GE(f.index, 0);
        ASSERT_LT(f.index, gEnvelopeCount);
        EXPECT_EQ(f.record, gEnvelopes[f.index]) << "zone " << z;
        EXPECT_EQ(f.number, f.index + 1) << "zone " << z;
      }
    }
  }
  static void SetEnvelopes(ZoneRecord& zone, int32_t amp, int32_t frequency, int32_t q, int32_t wave) {
    zone.ampEnvelopeIndex = amp;
    zone.frequencyEnvelopeIndex = frequency;
    zone.qEnvelopeIndex = q;
    zone.waveEnvelopeIndex = wave;
    zone.ampEnvelope = gEnvelopes[amp];
    zone.frequencyEnvelope = gEnvelopes[frequency];
    zone.qEnvelope = gEnvelopes[q];
    zone.waveEnvelope = gEnvelopes[wave];
    zone.ampEnvelopeNumber = amp + 1;
    zone.frequencyEnvelopeNumber = frequency + 1;
    zone.qEnvelopeNumber = q + 1;
    zone.waveEnvelopeNumber = wave + 1;
  }
};

TEST_F(EnvelopeLibraryTest, RowZeroStaysAndTheOperationSetKeepsRowsAndMenuInStep) {
  EXPECT_EQ(ListWindowRows(kEnvelopeLibrary), Names{"\xa5 On Off"});
  EXPECT_EQ(ListWindowTitle(kEnvelopeLibrary), "Untitled Envelopes");
  struct Step {
    const char* what;
    void (*act)();
    int alert;  // the note alert shown, 0 none
    int beeps;
    Names names;
    int32_t selected;
  };
  const Step steps[] = {
      {"the only Envelope is not cut", EnvelopeLibraryCut, 81, 0, {"On Off"}, 0},
      {"Paste before any copy beeps", EnvelopeLibraryPaste, 0, 1, {"On Off"}, 0},
      {"New", [] { EnvelopeLibraryNew(); }, 0, 0, {"On Off", "Envelope 2"}, 1},
      {"New again", [] { EnvelopeLibraryNew(); }, 0, 0, {"On Off", "Envelope 2", "Envelope 3"}, 2},
      {"row 0 is never cut", [] { Select(0); EnvelopeLibraryCut(); }, 81, 0, {"On Off", "Envelope 2", "Envelope 3"}, 0},
      {"Copy and Paste", [] { Select(1); EnvelopeLibraryCopy(); EnvelopeLibraryPaste(); }, 0, 0,
       {"On Off", "Envelope 2", "Envelope 3", "Envelope 2*"}, 3},
      {"Duplicate copies the copy", EnvelopeLibraryDuplicate, 0, 0,
       {"On Off", "Envelope 2", "Envelope 3", "Envelope 2*", "Envelope 2**"}, 4},
      {"Cut of the last row selects the one before", EnvelopeLibraryCut, 0, 0,
       {"On Off", "Envelope 2", "Envelope 3", "Envelope 2*"}, 3},
      {"Cut of row 1 selects row 0", [] { Select(1); EnvelopeLibraryCut(); }, 0, 0,
       {"On Off", "Envelope 3", "Envelope 2*"}, 0},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    const uint32_t beeps = SysBeepCount();
    NoteAlertByCode(0);
    const bool shown = Answered(13, s.act);
    EXPECT_EQ(shown ? LastNoteAlertCode() : 0, s.alert);
    EXPECT_EQ(SysBeepCount() - beeps, static_cast<uint32_t>(s.beeps));
    EXPECT_EQ(NamesOf(), s.names);
    EXPECT_EQ(gSelectedEnvelope, s.selected);
    ExpectInStep();
  }
  EXPECT_EQ(ListWindowRows(kEnvelopeLibrary)[0], "\xa5 On Off");
  // New Envelopes take only the masked settings; the library stops at 128.
  while (gEnvelopeCount < kMaxEnvelopes) EnvelopeLibraryNew();
  for (int32_t i = 1; i < gEnvelopeCount; ++i) {
    const EnvelopeRecord& e = *gEnvelopes[i];
    for (int32_t v : {e.attack, e.decay, e.release}) EXPECT_EQ(v & ~0x63, 0) << i;
    EXPECT_EQ(e.sustain & ~0x64, 0) << i;
  }
  for (void (*act)() : {+[] { EnvelopeLibraryNew(); }, EnvelopeLibraryPaste, EnvelopeLibraryDuplicate}) {
    NoteAlertByCode(0);
    EXPECT_TRUE(Answered(13, act));
    EXPECT_EQ(LastNoteAlertCode(), 27);
  }
  EXPECT_EQ(gEnvelopeCount, kMaxEnvelopes);
  ExpectInStep();
  ShowWindowInFront(kEnvelopeLibraryWindow);
  InvalWindow(gWindows[kEnvelopeLibraryWindow].window);
  Pump();
  std::filesystem::create_directories(VORN_CAPTURES);
  EXPECT_TRUE(SaveWindowImage(gWindows[kEnvelopeLibraryWindow].window, (std::string(VORN_CAPTURES) + "/envelope-library.png").c_str()));
}

// Envelope 3 is two Play zones' amplitude envelope, one's filter Q envelope and a Rec zone's
// wave-mix envelope; a zone uses Envelope 5. One question: Cancel changes nothing, Remove gives
// the amplitude users Envelope 0 and the others the Envelope before, and every number follows
// its index.
TEST_F(EnvelopeLibraryTest, CuttingAnEnvelopeZonesUseAsksOnceAndRenumbersEveryZone) {
  for (int n = 0; n < 5; ++n) EnvelopeLibraryNew();
  ZoneRecord& a = *AddZone(kZonePlay);
  ZoneRecord& b = *AddZone(kZonePlay);
  ZoneRecord& c = *AddZone(kZoneRec);
  SetEnvelopes(a, 3, 0, 0, 0);
  SetEnvelopes(b, 3, 1, 3, 5);
  SetEnvelopes(c, 5, 4, 2, 3);
  EnvelopeRecord* four = gEnvelopes[4];
  EnvelopeRecord* five = gEnvelopes[5];
  const uint32_t changes = gEnvelopeLibraryChanges;
  RebuildListWindowRows(kEnvelopeLibrary);
  Select(3);
  ASSERT_TRUE(Answered(13, EnvelopeLibraryCut));  // Cancel
  EXPECT_EQ(gEnvelopeCount, 6);
  EXPECT_EQ(a.ampEnvelopeIndex, 3);
  EXPECT_EQ(b.qEnvelopeIndex, 3);
  EXPECT_EQ(gEnvelopeLibraryChanges, changes);
  PostEvent(EventRecord{kKeyDown, 27, 0, {}, 0});  // Remove
  PostEvent(EventRecord{kKeyDown, 13, 0, {}, 0});  // left for a second question, which never comes
  EnvelopeLibraryCut();
  EventRecord left;
  ASSERT_TRUE(TakeInputEvent(left));
  EXPECT_EQ(left.message & 0xFF, 13u);
  EXPECT_EQ(gEnvelopeCount, 5);
  EXPECT_EQ(a.ampEnvelopeIndex, 0);
  EXPECT_EQ(a.ampEnvelope, gEnvelopes[0]);
  EXPECT_EQ(b.ampEnvelopeIndex, 0);
  EXPECT_EQ(b.qEnvelopeIndex, 2) << "the filter Q envelope becomes the one before";
  EXPECT_EQ(b.waveEnvelope, five);
  EXPECT_EQ(b.waveEnvelopeIndex, 4);
  EXPECT_EQ(c.ampEnvelope, five);
  EXPECT_EQ(c.frequencyEnvelope, gEnvelopes[3]);
  EXPECT_EQ(gEnvelopes[3], four);
  EXPECT_EQ(c.waveEnvelopeIndex, 2);
  ExpectZonesInStep();
  EXPECT_EQ(gEnvelopeLibraryChanges, changes + 1);
  EXPECT_EQ(gSelectedEnvelope, 2);
  ExpectInStep();
  // An Envelope only a filter field uses goes without a question.
  Select(1);
  EXPECT_FALSE(Answered(13, EnvelopeLibraryCut));
  ExpectZonesInStep();
}

// A row dropped on each envelope pane of the shown Play zone: that field takes the Envelope,
// the row gets the bullet and the row that lost its only use loses it; any other pane does
// nothing.
TEST_F(EnvelopeLibraryTest, DropsOnTheFourPanesMoveTheBullets) {
  for (int n = 0; n < 5; ++n) EnvelopeLibraryNew();
  SetEnvelopes(*gZones[0], 0, 0, 0, 0);
  ZoneRecord& zone = *AddZone(kZonePlay, 0, "Dropped on");
  SetEnvelopes(zone, 2, 0, 0, 0);
  gZoneToEdit.store(zone.index);
  FollowZoneToEdit();
  RebuildListWindowRows(kEnvelopeLibrary);
  ASSERT_EQ(ListWindowRows(kEnvelopeLibrary)[2], "\xa5 Envelope 3");
  struct Drop {
    int16_t pane;
    int32_t row;
    int32_t ZoneRecord::*index;
    int32_t ZoneRecord::*number;
  };
  const Drop drops[] = {{37, 4, &ZoneRecord::ampEnvelopeIndex, &ZoneRecord::ampEnvelopeNumber},
                        {20, 1, &ZoneRecord::frequencyEnvelopeIndex, &ZoneRecord::frequencyEnvelopeNumber},
                        {24, 5, &ZoneRecord::qEnvelopeIndex, &ZoneRecord::qEnvelopeNumber},
                        {81, 3, &ZoneRecord::waveEnvelopeIndex, &ZoneRecord::waveEnvelopeNumber}};
  for (const Drop& d : drops) {
    AssignEnvelopeToZone(d.pane, d.row);
    EXPECT_EQ(zone.*d.index, d.row) << d.pane;
    EXPECT_EQ(zone.*d.number, d.row + 1) << d.pane;
    EXPECT_EQ(ZonePane(d.pane)->value, d.row + 1) << d.pane;
    EXPECT_EQ(ListWindowRows(kEnvelopeLibrary)[static_cast<size_t>(d.row)].substr(0, 1), "\xa5") << d.pane;
  }
  EXPECT_EQ(ListWindowRows(kEnvelopeLibrary)[2], "  Envelope 3") << "its only use moved away";
  EXPECT_EQ(ListWindowRows(kEnvelopeLibrary)[0], "\xa5 On Off");
  AssignEnvelopeToZone(38, 2);
  AssignEnvelopeToZone(37, 99);
  EXPECT_EQ(zone.ampEnvelopeIndex, 4);
  ExpectZonesInStep();
}

}  // namespace
