// The Envelope pop-up of the Zone editor's four envelope panes through real scripted pop-ups:
// the slot's Envelope under the pointer, an Envelope chosen into each slot with the library
// rows, "New Envelope..." on a library with room and on a full one, "Edit Envelope..." with an
// index from a file beyond the library, and a dismissed menu.
#include <QMenu>
#include <QTest>

#include "app/menus/PopupMenus.h"
#include "app/placeholders/EnvelopeLibraryPlaceholder.h"
#include "data/libraries/EditorSelection.h"
#include "data/records/EnvelopeRecord.h"
#include "engine/render/EnvelopeLibrary.h"
#include "platform/ui/controls/Menus.h"
#include "tests/ui/editors/ZoneHandlerFixture.h"
#include "ui/editors/ZonePanels.h"
#include "ui/editors/ZoneUndo.h"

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
    InitEnvelopeLibrary();  // 1 "On Off"
    ASSERT_TRUE(EnvelopeLibraryNew());  // 2 "Envelope 2"
    ASSERT_TRUE(EnvelopeLibraryNew());  // 3 "Envelope 3"
    gEditedEnvelope = 0;
    gPlaceholderEnvelopeUsed = false;
    for (std::string& row : gPlaceholderEnvelopeRows) row.clear();
  }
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

// Envelope 3 (item 6) into each slot: number 3, index 2 and the record; the pane shows its
// name; its row is marked and "On Off" loses its mark only while no zone uses it.
TEST_F(ZoneEnvelopePopupTest, AnEnvelopeChosenFillsTheSlotAndMarksTheRows) {
  for (const Slot& slot : kSlots) {
    for (bool oldStillUsed : {false, true}) {
      SCOPED_TRACE(testing::Message() << "pane " << slot.pane << (oldStillUsed ? " old still used" : ""));
      ZoneRecord* zone = Shown(slot);
      gPlaceholderEnvelopeUsed = oldStillUsed;
      gPlaceholderEnvelopeRows[0] = "unchanged";
      Pop(slot.pane, 6);
      EXPECT_EQ(underPointer_, 4) << "the slot's Envelope, On Off";
      ExpectSlot(*zone, slot, 2);
      EXPECT_EQ(ZonePane(slot.pane)->value, 3);
      EXPECT_EQ(TextIn(slot.pane), "Envelope 3");
      EXPECT_EQ(gPlaceholderEnvelopeRows[2], "\xa5 Envelope 3");
      EXPECT_EQ(gPlaceholderEnvelopeRows[0], oldStillUsed ? "unchanged" : "  On Off");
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
  EXPECT_EQ(gPlaceholderEnvelopeRows[3], "\xa5 Envelope 4");
  EXPECT_EQ(gPlaceholderEnvelopeRows[0], "  On Off");
  EXPECT_EQ(gWindows[kEnvelopeEditorWindow].open, 1);
  EXPECT_EQ(WindowNumberOf(FrontNonFloatingWindow()), kEnvelopeEditorWindow);
  EXPECT_EQ(gPlaceholderCalls.front(), "EnvelopeLibraryNew");

  while (gEnvelopeCount < kMaxEnvelopes) ASSERT_TRUE(EnvelopeLibraryNew());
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
  EXPECT_TRUE(gPlaceholderCalls.empty()) << "no row rewritten";
}

}  // namespace
