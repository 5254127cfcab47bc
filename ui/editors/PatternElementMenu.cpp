// The follower pop-up of an element row: New Element, Delete Element, or the follower chosen.
#include "app/alerts/Alerts.h"
#include "app/menus/PopupMenus.h"
#include "data/hooks/DataUiHooks.h"
#include "data/libraries/EditorSelection.h"
#include "platform/ui/controls/Menus.h"
#include "ui/editors/PatternChainEdits.h"
#include "ui/editors/PatternEditorDraw.h"
#include "ui/editors/PatternEditorPanes.h"
#include "ui/editors/PatternElementFields.h"
#include "ui/editors/PatternMaps.h"

namespace {

constexpr int16_t kNewElementItem = 1;
constexpr int16_t kDeleteElementItem = 2;
// Item 3 has no branch below, so choosing it changes nothing. Item 4 is the first element of the
// chain.
constexpr int16_t kFirstElementItem = 4;
constexpr int kNotEnoughMemoryAlert = 7;
constexpr int kCannotShortenAlert = 24;

// Any other result, kDone included, shows no alert.
void Report(ChainEdit result) {
  if (result == ChainEdit::kMemoryRanOut) NoteAlertByCode(kNotEnoughMemoryAlert);
  if (result == ChainEdit::kVoicesSounding) NoteAlertByCode(kCannotShortenAlert);
}

}  // namespace

void PatternElementMenu(int16_t pane) {
  PatternRecord* pattern = ShownPattern();
  const int row = RowOfPane(pane);
  if (!pattern || !ElementOfClickedRow()) return;
  // The first row's element cannot be deleted. The menu is shared by the rows, so the item's state
  // is set for this row before the pop-up opens.
  if (row == 0) DisableMenuItem(kElementMenuId, kDeleteElementItem);
  else EnableMenuItem(kElementMenuId, kDeleteElementItem);
  const int16_t item = PatternPanePopUp(pane, kElementMenuId, kNewElementItem);
  if (item == kNewElementItem) {
    // The element items are taken out before the chain changes and filled in again whatever the
    // result, so a failed edit also leaves a complete menu.
    ClearElementMenu(gCurrentPattern);
    Report(AddPatternElement(*pattern));
    FillElementMenu(gCurrentPattern);
  } else if (item == kDeleteElementItem && row >= 1) {
    ClearElementMenu(gCurrentPattern);
    Report(DeletePatternElement(*pattern, row));
    FillElementMenu(gCurrentPattern);
  } else if (item >= kFirstElementItem) {
    // The follower is counted from 1: item 4 gives element 1, item 6 gives element 3.
    SetElementFollower(*pattern, row, item - kFirstElementItem + 1);
  }
  // Undoes the disabling done for row 0.
  EnableMenuItem(kElementMenuId, kDeleteElementItem);
  UpdatePatternEditorFields();
}
