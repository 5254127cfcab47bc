// Meta Control's layout, drawing, recalls and Snap Set panes.
#include "ui/midi/MetaControl.h"

#include <span>
#include <string>

#include "app/fields/NameField.h"
#include "app/fields/NumberFields.h"
#include "app/menus/PopupMenus.h"
#include "app/windows/Panes.h"
#include "data/codecs/MacRoman.h"
#include "data/libraries/Libraries.h"
#include "data/libraries/MetaControlState.h"
#include "data/records/MidiSnapshotDefaults.h"
#include "data/setup/SetupChanged.h"
#include "platform/Clock.h"
#include "platform/ui/controls/Menus.h"
#include "platform/ui/drawing/Drawing.h"
#include "platform/ui/drawing/Ports.h"
#include "platform/ui/drawing/Text.h"
#include "platform/ui/events/MouseTracking.h"
#include "ui/midi/MetaControlPad.h"
#include "ui/midi/MetaControlPanes.h"
#include "ui/midi/MetaControlSend.h"
#include "ui/setup/ButtonHold.h"
#include "ui/setup/DrawnPicture.h"
#include "ui/setup/EditorPanel.h"
#include "ui/setup/SetupText.h"

namespace {

// Lays out and draws the Meta Control window and keeps it in step with gCurrentSnapSet, the
// zero-based index that the number pane, the menu and remote requests change. LayoutMetaControl
// has to run first, since it allocates the panes that the other functions write to. Changes go
// into the pane fields even while the window is closed; drawing is skipped then, and
// DrawMetaControl rebuilds the picture from those fields and the current set. A corner recall goes
// from the clicked pane to the corner's snapshot, on to RecallSnapshot, and leaves that corner's
// button lit.
constexpr int16_t kPaneStartValue = 128;
constexpr int16_t kNameLimit = 15;
constexpr uint16_t kRecallModifiers = kShiftKey | kCommandKey | kCapsLockKey | kOptionKey | kControlKey;

// The order matters: DrawBackground boxes the first kBoxedPanes entries, so an entry without a box
// has to stay behind the first eleven.
const PanelArea kAreas[] = {
    {kMetaPadPane, MakeRect(39, 61, 379, 401)},  {2, MakeRect(24, 47, 35, 58)},
    {3, MakeRect(381, 47, 392, 58)},             {4, MakeRect(381, 406, 392, 417)},
    {5, MakeRect(24, 406, 35, 417)},             {6, MakeRect(41, 47, 129, 57)},
    {7, MakeRect(288, 47, 376, 57)},             {8, MakeRect(288, 406, 376, 416)},
    {9, MakeRect(41, 406, 129, 416)},            {kSnapSetNumberPane, MakeRect(121, 11, 147, 23)},
    {kSnapSetNamePane, MakeRect(154, 11, 280, 23)}, {12, MakeRect(87, 442, 169, 452)},
    {13, MakeRect(289, 441, 302, 454)},
};
const PanelLabel kLabels[] = {
    {"Snap Set", MakeRect(60, 11, 118, 23)}, {"A", MakeRect(10, 47, 23, 58)},  {"B", MakeRect(394, 47, 408, 58)},
    {"C", MakeRect(394, 406, 408, 417)},     {"D", MakeRect(10, 406, 23, 417)},
};

// The pane of the corner button lit last.
int16_t gLitRecallPane = kFirstRecallPane;

// Boxes for the panes with a role; panes 12 and 13 have an area but nothing to show.
constexpr size_t kBoxedPanes = 11;

void DrawBackground() {
  DrawEditorPanel(kMetaControlWidth, kMetaControlHeight, kLabels, std::span(kAreas).first(kBoxedPanes));
}

// Indexes without a check, so whoever sets gCurrentSnapSet must keep it within 0..kMaxSnapSets -
// 1.
SnapSetRecord& CurrentSet() { return gSnapSets[gCurrentSnapSet]; }

// A closed window draws nothing: its update draws everything when it opens.
bool Shown() { return gWindows[kMetaControlWindow].window != kNoWindow && gWindows[kMetaControlWindow].open != 0; }

void DrawCornerName(int corner) {
  const MidiSnapshotRecord* snapshot = CurrentSet().corners[corner].snapshot;
  if (snapshot == nullptr || !Shown()) return;
  DrawPaneText(kMetaControlWindow, static_cast<int16_t>(kFirstCornerNamePane + corner),
               std::string(BoundedField(snapshot->name)).c_str());
}

void DrawSnapSetName() {
  if (!Shown()) return;
  DrawPaneText(kMetaControlWindow, kSnapSetNamePane, std::string(BoundedField(CurrentSet().name)).c_str());
}

// The pane counts from 1 and the index from 0, so index 4 shows as 5. The value is stored before
// the window test, so a closed window still holds the right number.
void ShowSnapSetNumber() {
  PaneOf(kMetaControlWindow, kSnapSetNumberPane)->value = gCurrentSnapSet + 1;
  if (Shown()) DrawIntPane(kMetaControlWindow, kSnapSetNumberPane);
}

void SetCornerNumbers() {
  for (int corner = 0; corner < kSnapSetCorners; ++corner)
    PaneOf(kMetaControlWindow, static_cast<int16_t>(kFirstRecallPane + corner))->value =
        CurrentSet().corners[corner].snapshotIndex;
}

// Half the double-click time, in microseconds.
uint64_t MenuDelayUs() { return static_cast<uint64_t>(GetDblTime()) * 1000000 / 60 / 2; }

}  // namespace

bool LayoutMetaControl() {
  if (!AllocateWindowPanes(kMetaControlWindow)) return false;
  SetPanelPaneStyles(kMetaControlWindow, 10, kHelveticaFont);
  // Runs after the allocation because it writes through PaneOf.
  for (int16_t pane = 0; pane < gWindows[kMetaControlWindow].paneCount; ++pane)
    PaneOf(kMetaControlWindow, pane)->value = kPaneStartValue;
  SetPanelAreas(kMetaControlWindow, kAreas);
  RegisterDrawnPicture(kMetaControlPicture, kMetaControlWidth, kMetaControlHeight, DrawBackground);
  gEmptyMidiSnapshot = MidiSnapshotRecord{};
  SetField(gEmptyMidiSnapshot.name, "empty");
  // The sets keep the address of this global, and RecallSnapSetCorner later recognises the empty
  // snapshot by that same address.
  NameSnapSetsAt(&gEmptyMidiSnapshot);
  gPadMarker = PadMarker{};
  gLitRecallPane = kFirstRecallPane;
  ClearMetaControlSentState();
  return true;
}

void DrawMetaControl(RgnHandle) {
  SetCornerNumbers();
  ShowSnapSetNumber();
  DrawSnapSetName();
  for (int corner = 0; corner < kSnapSetCorners; ++corner) DrawCornerName(corner);
  // InvertRect draws into the current port, so the window's port has to be set first.
  SetPort(gWindows[kMetaControlWindow].window);
  // Sets the field and inverts by hand, because the freshly drawn background shows no button lit.
  PaneOf(kMetaControlWindow, gLitRecallPane)->state = 1;
  InvertRect(PaneBounds(kMetaControlWindow, gLitRecallPane));
  RedrawPadMarker();
}

void RecallSnapSetCorner(uint16_t modifiers) {
  const int16_t pane = gClickedPane;
  // gClickedPane has to be set before the call, for remote notes too. The test also keeps the
  // corner index below within 0..3.
  if (pane < kFirstRecallPane || pane >= kFirstRecallPane + kSnapSetCorners) return;
  MidiSnapshotRecord* snapshot = CurrentSet().corners[pane - kFirstRecallPane].snapshot;
  if (snapshot == nullptr || snapshot->inSnapSet == 0) return;
  // The mask makes this an exact match: Shift with Caps Lock or Command recalls without storing.
  // Storing comes before the recall, so the recall sends the cells just stored.
  if ((modifiers & kRecallModifiers) == kShiftKey && snapshot != &gEmptyMidiSnapshot) StoreMidiStateInSnapshot(*snapshot);
  LightRecallButton(pane);
  RecallSnapshot(*snapshot);
}

void LightRecallButton(int16_t pane) {
  if (pane < kFirstRecallPane || pane >= kFirstRecallPane + kSnapSetCorners) return;
  if (Shown()) {
    // The old button goes dark before the new one lights. In the other order, recalling the same
    // corner twice would leave its button dark.
    SetPaneState(kMetaControlWindow, gLitRecallPane, 0);
    SetPaneState(kMetaControlWindow, pane, 1);
  } else {
    PaneOf(kMetaControlWindow, gLitRecallPane)->state = 0;
    PaneOf(kMetaControlWindow, pane)->state = 1;
  }
  gLitRecallPane = pane;
}

void SelectSnapSet(uint8_t snapSet) {
  if (snapSet >= kMaxSnapSets) return;
  gCurrentSnapSet = snapSet;
  ShowSnapSetNumber();
  ShowCurrentSnapSet();
}

void ShowCurrentSnapSet() {
  DrawSnapSetName();
  SetCornerNumbers();
  ShowSnapSetCornerNames();
}

void ShowSnapSetCornerNames() {
  for (int corner = 0; corner < kSnapSetCorners; ++corner) DrawCornerName(corner);
}

void SnapSetNumberPane(int16_t) {
  Pane* p = PaneOf(kMetaControlWindow, kSnapSetNumberPane);
  // Reloads the value so that editing starts from the current set, whatever the pane held before.
  p->value = gCurrentSnapSet + 1;
  EditIntPane(kMetaControlWindow, kSnapSetNumberPane, 1, kMaxSnapSets, 1);
  // An out-of-range or unchanged number leaves the current set alone and saves the redraw. The
  // number itself needs no redraw afterwards, as it was edited in its own pane.
  if (p->value < 1 || p->value > kMaxSnapSets || p->value - 1 == gCurrentSnapSet) return;
  gCurrentSnapSet = p->value - 1;
  ShowCurrentSnapSet();
}

void SnapSetNamePane(int16_t) {
  SnapSetRecord& set = CurrentSet();
  // The limit and buffer are globals that describe the field to edit, so they are set before
  // EditNamePane; the buffer is the record's own name, which is therefore edited directly.
  gNameFieldLimit = kNameLimit;
  gNameFieldBuffer = set.name;
  if (HeldFor(MenuDelayUs())) {
    SnapSetMenuPopup();
    return;
  }
  EditNamePane(kMetaControlWindow, kSnapSetNamePane);
  SetMenuItemText(kSnapSetMenuId, static_cast<int16_t>(gCurrentSnapSet + 1), BoundedField(set.name));
}

void SnapSetMenuPopup() {
  const auto item = static_cast<int16_t>(gCurrentSnapSet + 1);
  const Point at = GetGlobalMouse();
  SetItemMark(kSnapSetMenuId, item, kCheckMark);
  // The low word of the result is the item and the high word the menu, hence the mask. Dismissing
  // the menu gives item 0, which the range test below turns away.
  const auto choice = static_cast<int16_t>(PopUpMenuSelect(kSnapSetMenuId, at.v, at.h, item) & 0xFFFF);
  // The mark comes off before the choice is examined, so a dismissed menu does not leave it
  // behind.
  SetItemMark(kSnapSetMenuId, item, kNoMark);
  if (choice < 1 || choice > kMaxSnapSets) return;
  gCurrentSnapSet = choice - 1;
  ShowCurrentSnapSet();
  ShowSnapSetNumber();
}
