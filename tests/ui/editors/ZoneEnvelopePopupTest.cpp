// The Envelope pop-up of the Zone editor's four envelope panes through real scripted pop-ups:
// the slot's Envelope under the pointer, an Envelope chosen into each slot with the library
// rows, "New Envelope..." on a library with room and on a full one, "Edit Envelope..." with an
// index from a file beyond the library, and a dismissed menu.
#include <QMenu>
#include <QTest>

#include "app/menus/PopupMenus.h"
#include "data/libraries/EditorSelection.h"
#include "data/records/EnvelopeRecord.h"
#include "engine/render/EnvelopeLibrary.h"
#include "platform/ui/controls/Menus.h"
#include "tests/ui/editors/ZoneHandlerFixture.h"
#include "ui/editors/ZonePanels.h"
#include "ui/editors/ZoneUndo.h"
#include "ui/libraries/EnvelopeLibrary.h"

namespace {

struct Slot {
  int16_t pane;
  int32_t playMode;
  EnvelopeRecord* ZoneRecord::*record;
  int32_t ZoneRecord::*number;
  int32_t ZoneRecord::*index;
};

const Slot kSlots[] = {
    {kEnvelopePane, 0, &ZoneRecord::ampEnvelope, &ZoneRecord::ampEnvelopeNumber, &ZoneRecord::ampEnvelopeIndex},
    {20, 0, &ZoneRecord::frequencyEnvelope, &ZoneRecord::frequencyEnvelopeNumber, &ZoneRecord::frequencyEnvelopeIndex},
    {24, 0, &ZoneRecord::qEnvelope, &ZoneRecord::qEnvelopeNumber, &ZoneRecord::qEnvelopeIndex},
    {81, 9, &ZoneRecord::waveEnvelope, &ZoneRecord::waveEnvelopeNumber, &ZoneRecord::waveEnvelopeIndex},
};

class ZoneEnvelopePopupTest : public ZoneHandlerTest {
 protected:
  void SetUp() override {
    ZoneHandlerTest::SetUp();
    BuildPopupMenus();
    CreateEnvelopeLibraryList();
    InitEnvelopeLibrary();  // 1 "On Off"
    ASSERT_EQ(EnvelopeLibraryNew(), 1);  // 2 "Envelope 2"
    ASSERT_EQ(EnvelopeLibraryNew(), 2);  // 3 "Envelope 3"
    RebuildListWindowRows(kEnvelopeLibrary);
    gEditedEnvelope = 0;
  }
  static std::string Row(int32_t envelope) { return ListWindowRows(kEnvelopeLibrary).at(static_cast<size_t>(envelope)); }
  ZoneRecord* Shown(const Slot& slot) {
    ZoneRecord* zone = AddZone(kZonePlay, slot.playMode, "Edited");
    zone->playModeSetting = slot.playMode;
    zone->filterPanelShown = 1;
    Show(zone->index);
    ShowZonePanel();
    ClearDrawings();
    ClearPlaceholderCalls();
    return zone;
  }
  // Presses the slot's pane and chooses `item` of the menu that opens (0: Escape), noting the
  // item under the pointer; `answerAlert` posts a Return for an alert the choice shows.
  void Pop(int16_t pane, int item, bool answerAlert = false) {
    ASSERT_TRUE(Press(pane, 0));
    underPointer_ = 0;
    WhenPopUpOpens([this, item, answerAlert](QMenu* menu) {
      underPointer_ = static_cast<int>(menu->actions().indexOf(menu->activeAction())) + 1;
      if (item == 0) {
        QTest::keyClick(menu, Qt::Key_Escape);
        return;
      }
      QTest::mouseMove(menu->windowHandle(), MenuItemCentre(menu, item));
      QTest::mouseRelease(menu->windowHandle(), Qt::LeftButton, {}, MenuItemCentre(menu, item));
      if (answerAlert) PostEvent(EventRecord{kKeyDown, 13, 0, {}, 0});
    });
    gWindows[kZoneEditorWindow].handlers[pane](pane);
  }
  static void ExpectSlot(const ZoneRecord& zone, const Slot& slot, int32_t index) {
    EXPECT_EQ(zone.*slot.record, gEnvelopes[index]);
    EXPECT_EQ(zone.*slot.number, index + 1);
    EXPECT_EQ(zone.*slot.index, index);
  }
  int underPointer_ = 0;
};

// Envelope 3 (item 6) into each slot that held Envelope 2: number 3, index 2 and the record;
// the pane shows its name; its row is marked and Envelope 2 loses its mark only when no other
// Play zone uses it.
TEST_F(ZoneEnvelopePopupTest, AnEnvelopeChosenFillsTheSlotAndMarksTheRows) {
  for (const Slot& slot : kSlots) {
    for (bool oldStillUsed : {false, true}) {
      SCOPED_TRACE(testing::Message() << "pane " << slot.pane << (oldStillUsed ? " old still used" : ""));
      // Only this case's zones use Envelope 2.
      for (int32_t z = 0; z < gZoneCount; ++z)
        for (const Slot& other : kSlots) gZones[z]->*other.index = 0;
      if (oldStillUsed) AddZone(kZonePlay, 0, "Other")->ampEnvelopeIndex = 1;
      ZoneRecord* zone = Shown(slot);
      zone->*slot.record = gEnvelopes[1];
      zone->*slot.number = 2;
      zone->*slot.index = 1;
      RebuildListWindowRows(kEnvelopeLibrary);
      ASSERT_EQ(Row(1), "\xa5 Envelope 2");
      Pop(slot.pane, 6);
      EXPECT_EQ(underPointer_, 5) << "the slot's Envelope, Envelope 2";
      ExpectSlot(*zone, slot, 2);
      EXPECT_EQ(ZonePane(slot.pane)->value, 3);
      EXPECT_EQ(TextIn(slot.pane), "Envelope 3");
      EXPECT_EQ(Row(2), "\xa5 Envelope 3");
      EXPECT_EQ(Row(1), oldStillUsed ? "\xa5 Envelope 2" : "  Envelope 2");
      EXPECT_EQ(gZoneUndo.state, 0) << "the undo snapshot comes first";
      // Chosen again, the item under the pointer is the slot's Envelope.
      Pop(slot.pane, 5);
      EXPECT_EQ(underPointer_, 6);
      ExpectSlot(*zone, slot, 1);
    }
  }
}

// "New Envelope..." makes Envelope 4, gives it to the slot and brings the editor up on it; on a
// full library alert 27 is shown and nothing else changes.
TEST_F(ZoneEnvelopePopupTest, NewEnvelopeFillsTheSlotOrRefusesOnAFullLibrary) {
  const Slot& slot = kSlots[0];
  ZoneRecord* zone = Shown(slot);
  Pop(slot.pane, 1);
  ASSERT_EQ(gEnvelopeCount, 4);
  ExpectSlot(*zone, slot, 3);
  EXPECT_EQ(gEditedEnvelope, 3);
  EXPECT_EQ(TextIn(slot.pane), "Envelope 4");
  EXPECT_EQ(GetMenuItemText(kEnvelopeMenuId, 7), "Envelope 4");
  EXPECT_EQ(Row(3), "\xa5 Envelope 4");
  EXPECT_EQ(Row(0), "\xa5 On Off") << "On Off always counts as used";
  EXPECT_EQ(gWindows[kEnvelopeEditorWindow].open, 1);
  EXPECT_EQ(WindowNumberOf(FrontNonFloatingWindow()), kEnvelopeEditorWindow);

  while (gEnvelopeCount < kMaxEnvelopes) ASSERT_GE(EnvelopeLibraryNew(), 0);
  ShowWindowInFront(kZoneEditorWindow);
  gEditedEnvelope = 1;
  Pop(slot.pane, 1, true);
  EventRecord event;
  EXPECT_FALSE(TakeInputEvent(event)) << "the alert took the Return";
  EXPECT_EQ(gEnvelopeCount, kMaxEnvelopes);
  ExpectSlot(*zone, slot, 3);
  EXPECT_EQ(gEditedEnvelope, 1);
}

// "Edit Envelope..." shows the slot's Envelope in the editor and keeps the slot; an index read
// from a file beyond the library shows the nearest Envelope of it. Escape changes nothing.
TEST_F(ZoneEnvelopePopupTest, EditEnvelopeShowsTheSlotsEnvelopeWithinTheLibrary) {
  const Slot& slot = kSlots[2];
  const struct {
    int32_t index;
    int32_t shown;
  } kCases[] = {{1, 1}, {500, 2}, {-7, 0}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.index);
    ZoneRecord* zone = Shown(slot);
    zone->*slot.index = c.index;
    zone->*slot.number = c.index + 1;
    gEditedEnvelope = -1;
    ShowWindowInFront(kZoneEditorWindow);
    Pop(slot.pane, 2);
    EXPECT_EQ(gEditedEnvelope, c.shown);
    EXPECT_EQ(zone->*slot.index, c.index);
    EXPECT_EQ(zone->*slot.record, gEnvelopes[0]);
    EXPECT_EQ(WindowNumberOf(FrontNonFloatingWindow()), kEnvelopeEditorWindow);
    Pump();
    EXPECT_EQ(PaneOf(kEnvelopeEditorWindow, 1)->value, c.shown + 1);
    Pop(slot.pane, 0);
    EXPECT_EQ(zone->*slot.index, c.index);
    EXPECT_EQ(gEditedEnvelope, c.shown);
  }
}

}  // namespace
