// The event list's clicks and the pop-up edits of one line.
#include "ui/midi/MidiSnapshotEventClicks.h"

#include "app/alerts/Alerts.h"
#include "app/menus/PopupMenus.h"
#include "app/windows/Panes.h"
#include "app/windows/WindowRegistry.h"
#include "platform/Clock.h"
#include "platform/ui/controls/Lists.h"
#include "platform/ui/controls/Menus.h"
#include "platform/ui/drawing/Cursors.h"
#include "platform/ui/drawing/Ports.h"
#include "platform/ui/drawing/Regions.h"
#include "platform/ui/events/MouseTracking.h"
#include "ui/midi/MidiSnapshotEventList.h"
#include "ui/midi/MidiSnapshotUndo.h"
#include "ui/setup/SetupText.h"

namespace {

constexpr int kOccupiedAlert = 94;
constexpr int16_t kChannelMenu = 173;
constexpr int16_t kChannelMenuOffset = 2;  // item = channel + 2
constexpr int16_t kKindMenu = 5000;
constexpr int kRowsPerKind = 16;

// The click loop's arm flag, the press's tick and whether the loop asked for an edit.
bool gArmed = false;
uint32_t gPressTick = 0;
bool gEditAsked = false;

bool HasFirstDataByte(uint8_t kind) { return kind < 0xC0; }

// Shows `menu` at `global` with `current` under the pointer (and checked for the Numbers menu);
// the item chosen, 0 for none. The pointer is put back where the menu opened.
int16_t PopUpAt(int16_t menu, Point global, int16_t current) {
  const bool mark = menu == kNumbersMenuId && current >= 1 && current <= CountMenuItems(menu);
  if (mark) SetItemMark(menu, current, kCheckMark);
  const int32_t choice = PopUpMenuSelect(menu, global.v, global.h, current < 1 ? 1 : current);
  if (mark) SetItemMark(menu, current, kNoMark);
  MoveCursorTo(global);
  return static_cast<int16_t>(choice & 0xFFFF);
}

}  // namespace

void MidiSnapshotListClick() {
  const WindowRef previous = MidiSnapshotEditorPort();
  GlobalToLocal(&gClickPoint);
  gPressTick = TickCount();
  gEditAsked = false;
  ListClick(gMidiSnapshotEventList, gClickPoint, static_cast<uint16_t>(gMouseDownModifiers), MidiSnapshotListClickLoop);
  InitCursor();
  if (gEditAsked) EditMidiSnapshotEvent();
  SetPort(previous);
}

bool MidiSnapshotListClickLoop() {
  if (!gArmed) {
    gArmed = true;
    return true;
  }
  const int16_t row = ListLastClick(gMidiSnapshotEventList);
  Point mouse;
  GetMouse(&mouse);
  if (row < 0 || row >= gMidiSnapshotEventCount || !PtInRect(mouse, ListCellRect(gMidiSnapshotEventList, row))) {
    gArmed = true;
    return true;
  }
  if (TickCount() - gPressTick < GetDblTime() / 4) return true;
  gArmed = false;
  gEditAsked = true;
  return false;
}

int16_t MidiSnapshotColumnAt(Point local) {
  for (int16_t pane = kSnapshotChannelColumn; pane <= kSnapshotValueColumn; ++pane)
    if (PtInRect(local, PaneBounds(kMidiSnapshotEditorWindow, pane))) return pane;
  return 0;
}

void EditMidiSnapshotEvent() {
  MidiSnapshotRecord* snapshot = CurrentMidiSnapshotRecord();
  const int16_t line = ListLastClick(gMidiSnapshotEventList);
  if (snapshot == nullptr || line < 0 || line >= gMidiSnapshotEventCount) return;
  const WindowRef previous = MidiSnapshotEditorPort();
  Point local;
  GetMouse(&local);
  const int16_t column = MidiSnapshotColumnAt(local);
  MidiSnapshotListEntry& entry = gMidiSnapshotEvents[line];
  if (column == 0 || (column == kSnapshotNumberColumn && !HasFirstDataByte(entry.kind))) {
    SetPort(previous);
    return;
  }
  SaveMidiSnapshotUndo();
  const Point global = GetGlobalMouse();
  const int kindRow = entry.row / kRowsPerKind;
  const int channelRow = entry.row % kRowsPerKind;
  int16_t chosen = 0;
  int row = entry.row;
  int target = entry.column;
  switch (column) {
    case kSnapshotChannelColumn:
      chosen = PopUpAt(kChannelMenu, global, static_cast<int16_t>(entry.channel + kChannelMenuOffset));
      row = kindRow * kRowsPerKind + (chosen - kChannelMenuOffset - 1);
      if (chosen <= kChannelMenuOffset || chosen > kChannelMenuOffset + kRowsPerKind) chosen = 0;
      break;
    case kSnapshotKindColumn:
      chosen = PopUpAt(kKindMenu, global, static_cast<int16_t>(kindRow));
      row = chosen * kRowsPerKind + channelRow;
      break;
    case kSnapshotNumberColumn:
      chosen = PopUpAt(kNumbersMenuId, global, entry.data1);
      target = chosen;
      break;
    default:
      chosen = PopUpAt(kNumbersMenuId, global, entry.value);
      break;
  }
  if (chosen > 0) {
    if (column == kSnapshotValueColumn) {
      entry.value = static_cast<uint8_t>(chosen);
      snapshot->cells[entry.row][entry.column] = entry.value;
    } else if (MoveMidiSnapshotEvent(*snapshot, entry, row, target) == MidiSnapshotMove::kOccupied) {
      NoteAlertByCode(kOccupiedAlert);
    }
    MidiSnapshotEditorPort();
    SetListCellText(gMidiSnapshotEventList, line, MidiSnapshotLineText(entry));
  }
  SetPort(previous);
}
