// The Midi Snapshot editor's layout, panes and line deletes.
#include "ui/midi/MidiSnapshotEditor.h"

#include <algorithm>

#include "app/alerts/Alerts.h"
#include "app/fields/NameField.h"
#include "app/fields/NumberFields.h"
#include "app/windows/Panes.h"
#include "data/libraries/Libraries.h"
#include "data/records/MidiSnapshotDefaults.h"
#include "platform/ui/drawing/Drawing.h"
#include "platform/ui/drawing/Ports.h"
#include "platform/ui/drawing/Text.h"
#include "ui/libraries/MidiSnapshotRows.h"
#include "ui/midi/MidiSnapshotEventList.h"
#include "ui/midi/MidiSnapshotUndo.h"
#include "ui/setup/DrawnPicture.h"
#include "ui/setup/EditorPanel.h"
#include "ui/setup/SetupText.h"

namespace {

constexpr int16_t kPicture = 204;
constexpr int16_t kWidth = 190;
constexpr int16_t kHeight = 300;
constexpr int kTooManyEventsAlert = 91;
constexpr int16_t kNameLimit = 15;
constexpr uint8_t kAddedValue = 64;

const PanelArea kAreas[] = {
    {kSnapshotNumberPane, MakeRect(15, 14, 43, 24)},   {kSnapshotNamePane, MakeRect(57, 14, 169, 24)},
    {kSnapshotAddPane, MakeRect(145, 46, 169, 59)},    {kSnapshotListPane, MakeRect(19, 76, 173, 291)},
    {kSnapshotChannelColumn, MakeRect(19, 76, 45, 286)}, {kSnapshotKindColumn, MakeRect(45, 76, 80, 286)},
    {kSnapshotNumberColumn, MakeRect(80, 76, 116, 286)}, {kSnapshotValueColumn, MakeRect(116, 76, 157, 286)},
};
// The boxes the picture draws: the number, the name, Add and the list.
const PanelArea kBoxes[] = {kAreas[0], kAreas[1], kAreas[2], kAreas[3]};
const PanelLabel kLabels[] = {
    {"Nr", MakeRect(2, 14, 14, 24)},      {"Add", MakeRect(105, 47, 143, 58)},
    {"Ch", MakeRect(19, 63, 45, 74)},     {"Kind", MakeRect(45, 63, 80, 74)},
    {"Nr", MakeRect(80, 63, 116, 74)},    {"Value", MakeRect(116, 63, 157, 74)},
};

void DrawBackground() {
  DrawEditorPanel(kWidth, kHeight, kLabels, kBoxes);
  DrawCentredText("+", kAreas[2].r, kHelveticaFont, 10, kBoldFace);
}

}  // namespace

bool LayoutMidiSnapshotEditor() {
  if (!AllocateWindowPanes(kMidiSnapshotEditorWindow)) return false;
  SetPanelPaneStyles(kMidiSnapshotEditorWindow, 12, kMonacoFont);
  for (int16_t pane : {kSnapshotNumberPane, kSnapshotNamePane}) {
    Pane* p = PaneOf(kMidiSnapshotEditorWindow, pane);
    p->textSize = 10;
    p->font = kHelveticaFont;
  }
  PaneOf(kMidiSnapshotEditorWindow, kSnapshotNumberPane)->value = 1;
  SetPanelAreas(kMidiSnapshotEditorWindow, kAreas);
  RegisterDrawnPicture(kPicture, kWidth, kHeight, DrawBackground);
  ResetMidiSnapshotEditorImages();
  return true;
}

void DrawMidiSnapshotEditor(RgnHandle) { DrawMidiSnapshotEventList(); }

void MidiSnapshotNumberPane() {
  if (gMidiSnapshotCount <= 0) return;
  Pane* p = PaneOf(kMidiSnapshotEditorWindow, kSnapshotNumberPane);
  p->value = gCurrentMidiSnapshot + 1;
  EditIntPane(kMidiSnapshotEditorWindow, kSnapshotNumberPane, 1, gMidiSnapshotCount, 1);
  if (p->value < 1 || p->value > gMidiSnapshotCount || p->value - 1 == gCurrentMidiSnapshot) return;
  gCurrentMidiSnapshot = p->value - 1;
  RebuildMidiSnapshotList();
}

void RenameMidiSnapshotPane() {
  MidiSnapshotRecord* snapshot = CurrentMidiSnapshotRecord();
  if (snapshot == nullptr) return;
  SaveMidiSnapshotUndo();
  gNameFieldLimit = kNameLimit;
  gNameFieldBuffer = snapshot->name;
  EditNamePane(kMidiSnapshotEditorWindow, kSnapshotNamePane);
  ShowRenamedMidiSnapshot();
}

void AddMidiSnapshotEvent() {
  MidiSnapshotRecord* snapshot = CurrentMidiSnapshotRecord();
  if (snapshot == nullptr) return;
  SaveMidiSnapshotUndo();
  int row = 0;
  int column = 0;
  if (gMidiSnapshotEventCount >= kMaxMidiSnapshotEvents || !FirstFreeMidiSnapshotController(*snapshot, row, column)) {
    NoteAlertByCode(kTooManyEventsAlert);
    return;
  }
  snapshot->cells[row][column] = kAddedValue;
  const WindowRef previous = MidiSnapshotEditorPort();
  gMidiSnapshotEvents[gMidiSnapshotEventCount] = MidiSnapshotEntryAt(row, column, kAddedValue);
  const int16_t added = AddListRows(gMidiSnapshotEventList, 1, static_cast<int16_t>(gMidiSnapshotEventCount));
  SetListCellText(gMidiSnapshotEventList, added, MidiSnapshotLineText(gMidiSnapshotEvents[gMidiSnapshotEventCount]));
  ++gMidiSnapshotEventCount;
  const int16_t last = static_cast<int16_t>(gMidiSnapshotEventCount - 1);
  ListScrollTo(gMidiSnapshotEventList, static_cast<int16_t>(std::max(0, last - ListVisibleRows(gMidiSnapshotEventList) + 1)));
  SetPort(previous);
}

void DeleteMidiSnapshotEvents() {
  MidiSnapshotRecord* snapshot = CurrentMidiSnapshotRecord();
  if (snapshot == nullptr) return;
  SaveMidiSnapshotUndo();
  const WindowRef previous = MidiSnapshotEditorPort();
  const ListRef l = gMidiSnapshotEventList;
  int16_t row = 0;
  while (GetNextSelectedRow(l, &row) && row < gMidiSnapshotEventCount) {
    const MidiSnapshotListEntry& gone = gMidiSnapshotEvents[row];
    snapshot->cells[gone.row][gone.column] = 0;
    std::copy(gMidiSnapshotEvents + row + 1, gMidiSnapshotEvents + gMidiSnapshotEventCount, gMidiSnapshotEvents + row);
    --gMidiSnapshotEventCount;
    DeleteListRows(l, 1, row);
  }
  SetPort(previous);
}

void StepMidiSnapshot(int32_t step) {
  const int32_t next = gCurrentMidiSnapshot + step;
  if (next < 0 || next >= gMidiSnapshotCount) return;
  gCurrentMidiSnapshot = next;
  RebuildMidiSnapshotList();
}
