// The Midi Snapshot editor's event list and the panes over it.
#include "ui/midi/MidiSnapshotEventList.h"

#include <string>

#include "app/alerts/Alerts.h"
#include "app/fields/NumberFields.h"
#include "app/windows/Panes.h"
#include "app/windows/WindowRegistry.h"
#include "data/codecs/MacRoman.h"
#include "data/libraries/Libraries.h"
#include "data/records/MidiSnapshotDefaults.h"
#include "platform/ui/drawing/Ports.h"
#include "platform/ui/drawing/Text.h"

// Keeps the editor's list control in step with the shown snapshot: row i of the list is the text
// of gMidiSnapshotEvents[i]. CreateMidiSnapshotEventList makes the control and fills it through
// RebuildMidiSnapshotList, which reads the record's cells again and so has to follow a change to
// them. DrawMidiSnapshotEventList paints the rows already there. The functions that switch to the
// editor's port put the caller's port back before they return.
MidiSnapshotListEntry gMidiSnapshotEvents[kMaxMidiSnapshotEvents];
int32_t gMidiSnapshotEventCount = 0;
ListRef gMidiSnapshotEventList = kNoList;

namespace {

constexpr int kTooManyEventsAlert = 91;
constexpr int16_t kLineHeight = 14;

// The index counts from 0 and the pane from 1, so index 0 shows as 1.
void ShowNumberAndName(const MidiSnapshotRecord& snapshot) {
  PaneOf(kMidiSnapshotEditorWindow, kSnapshotNumberPane)->value = gCurrentMidiSnapshot + 1;
  DrawIntPane(kMidiSnapshotEditorWindow, kSnapshotNumberPane);
  const std::string name(BoundedField(snapshot.name));
  DrawPaneText(kMidiSnapshotEditorWindow, kSnapshotNamePane, name.c_str());
}

}  // namespace

// The caller has to hand the result to SetPort when done. Only the port is given back: the face,
// size and font stay set on the editor's port.
WindowRef MidiSnapshotEditorPort() {
  const WindowRef previous = GetPort();
  SetPort(gWindows[kMidiSnapshotEditorWindow].window);
  const Pane* p = PaneOf(kMidiSnapshotEditorWindow, kSnapshotListPane);
  TextFace(p->face);
  TextSize(p->textSize);
  TextFont(p->font);
  return previous;
}

// An index inside both limits can still give null, because a slot in the array may be empty.
MidiSnapshotRecord* CurrentMidiSnapshotRecord() {
  const int32_t i = gCurrentMidiSnapshot;
  return i >= 0 && i < gMidiSnapshotCount && i < kMaxMidiSnapshots ? gMidiSnapshots[i] : nullptr;
}

void CreateMidiSnapshotEventList() {
  const WindowRef previous = MidiSnapshotEditorPort();
  ListDefinition definition;
  definition.window = gWindows[kMidiSnapshotEditorWindow].window;
  definition.view = MakeRect(kSnapshotListLeft, kSnapshotListTop, kSnapshotListRight, kSnapshotListBottom);
  definition.cellHeight = kLineHeight;
  definition.several = true;
  // A start-up after another in the same process (tests) makes the windows anew.
  if (gMidiSnapshotEventList != kNoList) DisposeList(gMidiSnapshotEventList);
  gMidiSnapshotEventList = NewList(definition);
  // Cleared here because the rebuild below returns early for an empty slot and would leave the old
  // count beside a new, empty list.
  gMidiSnapshotEventCount = 0;
  SetPort(previous);
  RebuildMidiSnapshotList();
}

void RebuildMidiSnapshotList() {
  const MidiSnapshotRecord* snapshot = CurrentMidiSnapshotRecord();
  if (snapshot == nullptr || gMidiSnapshotEventList == kNoList) return;
  const WindowRef previous = GetPort();
  ShowNumberAndName(*snapshot);
  MidiSnapshotEditorPort();
  const ListRef l = gMidiSnapshotEventList;
  // Drawing stays off while the rows are deleted, added and filled, and comes back before the
  // scroll.
  SetListDrawing(l, false);
  DeleteListRows(l, ListRowCount(l), 0);
  bool overflow = false;
  gMidiSnapshotEventCount = ListMidiSnapshotCells(*snapshot, gMidiSnapshotEvents, overflow);
  if (gMidiSnapshotEventCount > 0) AddListRows(l, static_cast<int16_t>(gMidiSnapshotEventCount), 0);
  for (int32_t i = 0; i < gMidiSnapshotEventCount; ++i)
    SetListCellText(l, static_cast<int16_t>(i), MidiSnapshotLineText(gMidiSnapshotEvents[i]));
  // The first 1,024 lines are listed all the same; the alert only tells that cells were left out.
  if (overflow) NoteAlertByCode(kTooManyEventsAlert);
  SetListDrawing(l, true);
  ListAutoScroll(l);
  SetPort(previous);
}

void DrawMidiSnapshotEventList() {
  const MidiSnapshotRecord* snapshot = CurrentMidiSnapshotRecord();
  if (snapshot == nullptr || gMidiSnapshotEventList == kNoList) return;
  const WindowRef previous = GetPort();
  ShowNumberAndName(*snapshot);
  MidiSnapshotEditorPort();
  DrawList(gMidiSnapshotEventList);
  SetPort(previous);
}
