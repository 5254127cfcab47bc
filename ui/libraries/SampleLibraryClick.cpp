// SampleLibraryClick, its click loop and the table of drop targets.
#include "ui/libraries/SampleLibraryClick.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "app/drags/DragCursors.h"
#include "app/windows/Panes.h"
#include "app/windows/WindowRegistry.h"
#include "data/hooks/DataUiHooks.h"
#include "data/libraries/EditorSelection.h"
#include "data/libraries/Libraries.h"
#include "data/records/SampleFileRecord.h"
#include "data/samples/LocateMissingSampleFile.h"
#include "data/samples/StatusScale.h"
#include "data/setup/PresetStore.h"
#include "engine/memory/AudioMemory.h"
#include "engine/players/Preview.h"
#include "platform/ui/drawing/Cursors.h"
#include "platform/ui/drawing/Ports.h"
#include "platform/ui/events/MouseTracking.h"
#include "platform/ui/windows/Windows.h"
#include "ui/editors/DynLSlots.h"
#include "ui/editors/ZoneLoadFile.h"
#include "ui/libraries/ListWindowParts.h"
#include "ui/libraries/SampleDrag.h"
#include "ui/libraries/SampleFileActions.h"
#include "ui/libraries/SampleFileLoads.h"
#include "ui/libraries/SampleFileZones.h"
#include "ui/libraries/SampleLibraryList.h"
#include "ui/sample/SampleEditorPanes.h"
#include "ui/sample/StatusDropMarker.h"
#include "ui/sample/StatusPanes.h"
#include "ui/setup/KeyHint.h"
#include "ui/setup/SetupWindowState.h"

// Turns one press on the Sample Library's list into a selection, a preview, a search for a missing
// file or a drop on another window. SampleLibraryClick lets the list track the mouse, with
// SampleLibraryClickLoop called during the tracking to start the outline drag once the pointer
// leaves the row. After the release the list's selection is copied to gSelectedSampleRow and the
// entries' marks, and DropSampleFile looks up the window and pane under the pointer.
bool gListDragArmed = false;

namespace {

constexpr int16_t kPresetsListPane = 1;
constexpr int16_t kZoneLibraryListPane = 2;

// Guards the uses of SampleIndexOfRow here: for a row outside the shown bank that returns -1,
// which must not index gSampleFiles.
bool InShownBank(int32_t row) { return row >= 0 && row < ShownSampleRows(); }

// A preview that plays stops (pane 5 drawn normal), then the one selected row's file plays.
void PreviewAnew() {
  // PreviewSampleFile works as a toggle here, so a playing preview needs one call to stop it and a
  // second to start the new file.
  if (gPreviewActive.load(std::memory_order_acquire) != 0) PreviewSampleFile();
  PreviewSampleFile();
}

// The file of row `row` dropped where the button came up.
void DropSampleFile(int32_t row) {
  // The caller has checked that the row is shown. Zones and presets get the file's number, counted
  // from 1, so index 0 is passed as 1.
  const int32_t index = SampleIndexOfRow(row);
  SampleFileRecord* file = gSampleFiles[index];
  const int32_t number = index + 1;
  // The press position is no longer needed, so gClickPoint now holds the release point in global
  // coordinates, which FindWindow and FindPaneAt both take.
  gClickPoint = GetGlobalMouse();
  WindowRef over = kNoWindow;
  FindWindow(gClickPoint, &over);
  const WindowNumber window = over == kNoWindow ? kNoWindowNumber : WindowNumberOf(over);
  if (!IsRegistryWindow(window)) return;
  const int16_t pane = FindPaneAt(gClickPoint, window);
  const int32_t zone = gZoneToEdit.load(std::memory_order_acquire);
  switch (window) {
    case kStatusWindow:
      if (pane == kViewPane) LoadSampleIntoBuffer(file, gMouseDownModifiers);
      break;
    case kSampleEditorWindow:
      if (pane == kWaveformPane) LoadSampleIntoBuffer(file, gMouseDownModifiers);
      break;
    case kZoneEditorWindow:
      if (pane == kLoadFilePane)
        AssignFileToLoadZone(file, zone, number);
      else if (pane >= kFirstDropSlotPane && pane <= kLastDropSlotPane)
        DropSampleOnDynLSlot(file, number, pane);
      else if (EditedZoneIsPlay())
        LoadSampleIntoZoneRegion(file, row, zone);
      break;
    case kZoneLibraryWindow:
      if (pane == kZoneLibraryListPane) NewLoadZoneForSample(file, number);
      break;
    case kPresetsWindow:
      if (pane == kPresetsListPane) LinkSampleFileToPreset(file, number, true);
      break;
    case kSetupWindow:
      if (pane >= kFirstKeyPane && pane <= kLastKeyPane) NewZoneForSampleOnKey(file, row, pane);
      break;
    default: break;
  }
}

// The previous row selected again, as a click that names no row leaves it.
void KeepPreviousRow() {
  // SelectSampleRow also rewrites the list's last click and the entries' marks, so all three agree
  // again.
  if (InShownBank(gSelectedSampleRow)) SelectSampleRow(gSelectedSampleRow);
}

// The marker and the arrow once the click has ended, in the Status window.
void EndDragLooks() {
  if (const WindowRef status = gWindows[kStatusWindow].window; status != kNoWindow) {
    // The marker is cleared in the Status window's own port; the caller's port comes back
    // afterwards because the click still works on the list.
    const WindowRef previous = GetPort();
    SetPort(status);
    ClearStatusDropMarker();
    SetPort(previous);
  }
  InitCursor();
}

}  // namespace

void SampleLibraryClick(int16_t) {
  const WindowRef previous = UseListPort(kSampleLibraryWindow, kSampleListPane);
  Point local = gClickPoint;
  GlobalToLocal(&local);
  ResetSampleDrag();
  if (ClickBelowLastRow(gSampleList, local)) {
    KeepPreviousRow();
    SetPort(previous);
    return;
  }
  // ListClick returns only after the button is up or the click loop has ended the tracking, so
  // what follows sees the final selection.
  const bool doubleClick =
      ListClick(gSampleList, local, static_cast<uint16_t>(gMouseDownModifiers), SampleLibraryClickLoop);
  EndDragLooks();
  const int16_t row = ListLastClick(gSampleList);
  if (!InShownBank(row)) {
    KeepPreviousRow();
    SetPort(previous);
    return;
  }
  // A Command click can deselect the clicked row. The topmost row still selected then becomes the
  // current one; with none left, gSelectedSampleRow keeps its value.
  if (ListCellSelected(gSampleList, row)) {
    gSelectedSampleRow = row;
  } else if (int16_t first = 0; GetNextSelectedRow(gSampleList, &first)) {
    gSelectedSampleRow = first;
  }
  // Must follow ListClick, as the marks are read from the list's new selection.
  MarkSelectedSampleRows();
  const std::vector<int16_t> selected = SelectedSampleRows();
  // A click that extends the selection or deselects its row ends here, without preview or drop.
  if (selected.size() == 1 && selected.front() == row) {
    if (gKeyHintShown != 0) HideKeyHint();
    const int32_t index = SampleIndexOfRow(row);
    if (doubleClick) {
      if (gSampleFiles[index]->missing != 0) LocateMissingSampleFile(index);
      else PreviewAnew();
    } else if (gPreviewActive.load(std::memory_order_acquire) != 0) {
      PreviewAnew();
    } else {
      // A plain click comes this way too: released over the Sample Library itself, it matches no
      // case in DropSampleFile and changes nothing.
      DropSampleFile(row);
    }
  }
  SetPort(previous);
}

bool SampleLibraryClickLoop() {
  // The first call only arms, so a drag can start on the second call at the earliest.
  if (!gListDragArmed) {
    gListDragArmed = true;
    return true;
  }
  const int16_t row = ListLastClick(gSampleList);
  if (!InShownBank(row)) return true;
  const Rect cell = ListCellRect(gSampleList, row);
  Point mouse;
  GetMouse(&mouse);
  // Returning true keeps the list tracking. The cell and GetMouse both use the list port's local
  // coordinates.
  if (PtInRect(mouse, cell)) return true;
  SetCursorById(kCannotDropCursor);
  const int32_t width = SampleOutlineWidth(gSampleFiles[SampleIndexOfRow(row)]->bytesPerChannel, gSampleBufferBytes,
                                           gStatusViewWidth, gStatusRangeLength,
                                           gScreenLimits.right - gScreenLimits.left);
  // The sum is made in 32 bits and capped to fit a 16-bit coordinate: 300 + 40000 gives 32767
  // instead of wrapping to a negative edge.
  const int32_t right = std::min<int32_t>(mouse.h + width, SHRT_MAX);
  DragSampleOutline(GetPort(), MakeRect(mouse.h, cell.top, right, cell.bottom), GetGlobalMouse());
  gListDragArmed = false;
  return false;
}
