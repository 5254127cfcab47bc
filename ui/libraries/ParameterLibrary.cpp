// The Parameter Library's list, drawing, drag and drop.
#include "ui/libraries/ParameterLibrary.h"

#include "app/alerts/Alerts.h"
#include "app/InitWindows.h"
#include "app/drags/DragTrackers.h"
#include "platform/ui/drawing/Cursors.h"
#include "platform/ui/drawing/Ports.h"
#include "ui/libraries/ListWindow.h"
#include "ui/libraries/ListWindowParts.h"
#include "ui/setup/ControllerRouting.h"
#include "ui/setup/ParameterSlots.h"
#include "ui/setup/ParameterTable.h"
#include "ui/setup/SetupWindowState.h"
#include "ui/setup/VoiceLayerSnapshot.h"

namespace {

// Shows the fixed parameter table as a list whose rows can be dragged onto the Setup window's
// slots. Row numbers are indexes into gParameterTable throughout. The click loop runs the drag
// inside ListClick; ParameterLibraryClick then reads the drop target from gDropWindow and
// gDropPane, assigns the parameter and clears both.
constexpr int16_t kPicture = 183;
constexpr int kVoicesPlayingAlert = 80;
constexpr const char* kTitle = "Vorn Parameters";

ListWindowState gParameterList;

bool IsRow(int32_t row) { return row >= 0 && row < kParameterCount; }

// 0xA5 is the Mac Roman bullet and marks a parameter that is not free; two blanks take its place
// otherwise, keeping names aligned in Monaco.
std::string RowText(int32_t row) {
  const ParameterEntry& e = gParameterTable[row];
  return (e.free != 0 ? "  " : "\xa5 ") + std::string(e.name);
}

}  // namespace

bool LayoutParameterLibrary() {
  return LayoutListPanes(kParameterLibraryWindow, 0, kParameterListPane, kParameterTitlePane, kPicture);
}

void CreateParameterLibraryList() {
  MakeListWindowList(gParameterList, kParameterLibraryWindow, kParameterListPane);
  const ListRef l = gParameterList.list;
  const WindowRef previous = UseListPort(kParameterLibraryWindow, kParameterListPane);
  // Drawing stays off until the rows are filled and row 0 is selected, so the list is not redrawn
  // for each change.
  SetListDrawing(l, false);
  AddListRows(l, kParameterCount, 0);
  for (int32_t row = 0; row < kParameterCount; ++row) SetListCellText(l, static_cast<int16_t>(row), RowText(row));
  SelectOnlyRow(l, 0);
  SetListDrawing(l, true);
  SetPort(previous);
}

void DrawParameterLibrary(RgnHandle) {
  DrawTitleAndList(kParameterLibraryWindow, kParameterTitlePane, kParameterListPane, gParameterList.list, kTitle);
}

bool ParameterLibraryClickLoop() {
  const int16_t row = ListLastClick(gParameterList.list);
  // IsRow comes first so that the table is not indexed with a row outside it. A parameter that is
  // not free cannot be dragged, though leaving its row still ends tracking.
  return ListClickLoopStep(gParameterList, IsRow(row), IsRow(row) && gParameterTable[row].free != 0, TrackParameterDrag);
}

void ParameterLibraryClick() {
  // Sampled before ListClick, since voices may start or stop while the drag runs.
  const bool voicesSounded = AnyVoiceSounds();
  const WindowRef previous = UseListPort(kParameterLibraryWindow, kParameterListPane);
  // Converts the global in place, so it needs the list's port current and must happen once per
  // click.
  GlobalToLocal(&gClickPoint);
  const ListRef l = gParameterList.list;
  const bool doubleClick = ListClick(l, gClickPoint, static_cast<uint16_t>(gMouseDownModifiers), ParameterLibraryClickLoop);
  const int32_t row = ListLastClick(l);
  const bool dropped = gDropWindow == kSetupWindow && gDropPane >= kFirstSlotPane && gDropPane < kFirstSlotPane + kSlotCount;
  if (IsRow(row) && !doubleClick && dropped) {
    if (voicesSounded) {
      NoteAlertByCode(kVoicesPlayingAlert);
    } else {
      // The undo has to be saved before the assignment changes the preset.
      SavePresetUndo();
      SetPort(gWindows[kSetupWindow].window);
      AssignParameterToSlot(static_cast<int16_t>(gDropPane), row);
    }
  }
  // Cleared after every click, or a later click without a drag would pass for a drop on the old
  // slot.
  gDropWindow = -1;
  gDropPane = -1;
  InitCursor();
  SetPort(previous);
}

void SetParameterLibraryRow(int32_t row, std::string_view text) {
  const ListRef l = gParameterList.list;
  // `text` replaces the whole row, so it must bring its own bullet or blanks.
  if (row >= 0 && row < ListRowCount(l)) SetListCellText(l, static_cast<int16_t>(row), text);
}

ListRef ParameterLibraryList() { return gParameterList.list; }

std::vector<std::string> ParameterLibraryRows() { return ListRowTexts(gParameterList.list); }
