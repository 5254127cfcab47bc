// The Midi Processor editor's handlers.
#include "ui/midi/MidiProcessorEditorClicks.h"

#include <cmath>

#include "app/fields/ChoiceFields.h"
#include "app/fields/NameField.h"
#include "app/fields/NumberFields.h"
#include "app/windows/Panes.h"
#include "data/libraries/Libraries.h"
#include "data/libraries/RelinkReferences.h"
#include "data/setup/SetupChanged.h"
#include "platform/realtime/EngineLock.h"
#include "platform/ui/controls/Menus.h"
#include "platform/ui/events/MouseTracking.h"
#include "ui/editors/TablePopups.h"
#include "ui/libraries/MidiProcessorLibrary.h"
#include "ui/midi/MidiProcessorCodes.h"
#include "ui/midi/MidiProcessorEditorDrawing.h"
#include "ui/midi/MidiProcessorEditorPanes.h"
#include "ui/midi/MidiProcessorSourcePopups.h"
#include "ui/midi/MidiProcessorUndo.h"

namespace {

// Turns a click on a pane of the Midi Processor editor into a change of the edited record.
// EditMidiProcessorField routes the pane number to a handler, which fetches the record through
// EditedMidiProcessorRecord and gives up on null. Where undo applies, the image is saved before
// anything changes. A pane editor or menu then yields the new value, which is stored under
// EngineLockHold, and the drawing functions refresh whatever depends on it. gEditedMidiProcessor,
// a zero-based index, is the selection shared with the drawing code.
constexpr int16_t kNameLimit = 15;
constexpr int16_t kNormalItem = 1;
constexpr int16_t kActivityItem = 2;
constexpr int32_t kMinHoldMs = 5;
constexpr int32_t kMaxHoldMs = 10000;

using Field = int32_t MidiProcessorRecord::*;

// Every write marks the Setup changed, also those that take no undo image (the on box, the
// sides, the controller side's Table), so that a quit asks before losing them.
void Write(MidiProcessorRecord& p, Field field, int32_t value) {
  {
    // The inner braces end the hold right after the store, so the engine waits for one assignment
    // and not for the flag below.
    const EngineLockHold hold;
    p.*field = value;
  }
  gSetupChanged = 1;
}

// The pane is used without a null test, so this may run only once the layout has allocated the
// editor's panes.
int32_t& PaneValue(int16_t pane) { return PaneOf(kProcessorEditor, pane)->value; }

// Maps a channel pane to its record member; any pane other than the first three gets
// controlOutChannel, so callers pass only the four channel panes.
Field ChannelField(int16_t pane) {
  switch (pane) {
    case kNoteInChannelPane: return &MidiProcessorRecord::noteInChannel;
    case kNoteOutChannelPane: return &MidiProcessorRecord::noteOutChannel;
    case kControlInChannelPane: return &MidiProcessorRecord::controlInChannel;
    default: return &MidiProcessorRecord::controlOutChannel;
  }
}

// A number pane: its value from the field (`shown` = field + offset), edited, written back.
void EditNumber(MidiProcessorRecord& p, int16_t pane, Field field, int32_t offset, int32_t min, int32_t max) {
  // The pane carries the value both ways: EditIntPane edits it in place, and the offset is taken
  // off again before storing. With offset 1, a stored channel 9 shows as 10, and a typed 16 is
  // stored as 15.
  PaneValue(pane) = p.*field + offset;
  EditIntPane(kProcessorEditor, pane, min, max, 1);
  Write(p, field, PaneValue(pane) - offset);
}

// A Table reference chosen in `pane`: the number and the record it names, in one hold.
void ChooseProcessorTable(MidiProcessorRecord& p, int16_t pane, Field number, TableRecord* MidiProcessorRecord::*table) {
  int32_t chosen = p.*number;
  float* values = nullptr;
  ChooseTable(kProcessorEditor, pane, &values, &chosen);
  // Choosing the same Table again leaves the record alone and does not mark the Setup changed.
  if (chosen == p.*number) return;
  TableRecord* record = TableRecordOf(chosen);
  {
    // The number and the pointer must change together, otherwise code holding the lock could find
    // one Table's number beside another Table's record. The lookup is done before the hold to keep
    // it short.
    const EngineLockHold hold;
    p.*number = chosen;
    p.*table = record;
  }
  gSetupChanged = 1;
}

}  // namespace

// The key of a poly-pressure output is reached through its frame pane, and EditOutputPolyKey then
// edits kPolyKeyPane inside it. A pane with no case does nothing.
void EditMidiProcessorField(int16_t pane) {
  switch (pane) {
    case kProcessorNumberPane: MidiProcessorNumberPane(); break;
    case kProcessorNamePane: RenameMidiProcessorPane(); break;
    case kProcessorOnPane: ToggleMidiProcessorOn(); break;
    case kNoteSidePane: SelectNoteSide(); break;
    case kNoteInChannelPane:
    case kNoteOutChannelPane:
    case kControlInChannelPane:
    case kControlOutChannelPane: EditProcessorChannel(pane); break;
    case kForwardKeyPane:
    case kBackwardKeyPane: EditTriggerKey(pane); break;
    case kAutoStepDelayPane: EditAutoStepDelay(); break;
    case kNoteOutputPane:
      if (const MidiProcessorRecord* p = EditedMidiProcessorRecord()) ChooseMidiSourcePopup(pane, p->noteOutChoice);
      break;
    case kPolyKeyFramePane: EditOutputPolyKey(); break;
    case kNoteTablePane: ChooseNoteSideTable(); break;
    case kWrapPane: ToggleProcessorWrap(); break;
    case kPolyTriggerPane: TogglePolyPressureTrigger(); break;
    case kControllerSidePane: SelectControllerSide(); break;
    case kControlInputPane:
      if (const MidiProcessorRecord* p = EditedMidiProcessorRecord()) ChooseMidiSourcePopup(pane, p->controlInChoice);
      break;
    case kControlOutputPane: ChooseTriggerPopup(); break;
    case kThresholdOrTablePane: EditThresholdOrTable(); break;
    case kPassThroughPane: TogglePassThrough(); break;
    case kModePane: ChooseProcessorMode(); break;
    case kHoldTimePane: EditHoldTime(); break;
    default: break;
  }
}

void MidiProcessorNumberPane() {
  if (gMidiProcessorCount <= 0) return;
  // The pane counts from 1 and the index from 0: with three processors and index 1 the pane shows
  // 2, and typing 3 selects index 2.
  PaneValue(kProcessorNumberPane) = gEditedMidiProcessor + 1;
  EditIntPane(kProcessorEditor, kProcessorNumberPane, 1, gMidiProcessorCount, 1);
  const int32_t chosen = PaneValue(kProcessorNumberPane) - 1;
  if (chosen < 0 || chosen >= gMidiProcessorCount || chosen == gEditedMidiProcessor) return;
  gEditedMidiProcessor = chosen;
  // Only the fields need drawing, because the number pane already holds the chosen number.
  DrawMidiProcessorFields();
}

void RenameMidiProcessorPane() {
  MidiProcessorRecord* p = EditedMidiProcessorRecord();
  if (p == nullptr) return;
  SaveMidiProcessorUndo();
  // The limit and the buffer reach EditNamePane through these globals, so both must be set before
  // the call. UpdateMidiProcessorCell afterwards ends the name at the same 15 characters and
  // rewrites the Library row.
  gNameFieldLimit = kNameLimit;
  gNameFieldBuffer = p->name;
  EditNamePane(kProcessorEditor, kProcessorNamePane);
  UpdateMidiProcessorCell();
}

void ToggleMidiProcessorOn() {
  MidiProcessorRecord* p = EditedMidiProcessorRecord();
  if (p == nullptr) return;
  Write(*p, &MidiProcessorRecord::enabled, p->enabled != 0 ? 0 : 1);
  // Drawn from the record after the write, so the button shows the new state; the Library row
  // carries the same state and follows.
  DrawProcessorButton(kProcessorOnPane, p->enabled != 0);
  UpdateMidiProcessorCell();
}

void SelectNoteSide() {
  MidiProcessorRecord* p = EditedMidiProcessorRecord();
  if (p == nullptr) return;
  Write(*p, &MidiProcessorRecord::side, kMidiProcessorNoteSide);
  DrawProcessorButton(kNoteSidePane, true);
  DrawProcessorButton(kControllerSidePane, false);
  // The note entry is a valid source on this side only, so the menu must follow the side;
  // SelectControllerSide turns it off again.
  EnableMenuItem(kProcessorSourceMenuId, kNoteSourceItem);
}

void SelectControllerSide() {
  MidiProcessorRecord* p = EditedMidiProcessorRecord();
  if (p == nullptr) return;
  Write(*p, &MidiProcessorRecord::side, kMidiProcessorControllerSide);
  DrawProcessorButton(kControllerSidePane, true);
  DrawProcessorButton(kNoteSidePane, false);
  DisableMenuItem(kProcessorSourceMenuId, kNoteSourceItem);
}

void TogglePolyPressureTrigger() {
  MidiProcessorRecord* p = EditedMidiProcessorRecord();
  if (p == nullptr) return;
  SaveMidiProcessorUndo();
  Write(*p, &MidiProcessorRecord::noteTriggers, p->noteTriggers != 0 ? 0 : 1);
  // The button is pressed when noteTriggers is 0, the reverse of the stored flag.
  DrawProcessorButton(kPolyTriggerPane, p->noteTriggers == 0);
  // Wrap keeps its value while noteTriggers is 0 but looks dimmed and cannot be toggled. When wrap
  // is off there is nothing to redraw, since an unpressed button looks the same either way.
  if (p->wrap != 0) DrawProcessorButton(kWrapPane, true, p->noteTriggers == 0);
}

void ToggleProcessorWrap() {
  MidiProcessorRecord* p = EditedMidiProcessorRecord();
  if (p == nullptr || p->noteTriggers == 0) return;
  SaveMidiProcessorUndo();
  Write(*p, &MidiProcessorRecord::wrap, p->wrap != 0 ? 0 : 1);
  DrawProcessorButton(kWrapPane, p->wrap != 0);
}

void EditProcessorChannel(int16_t pane) {
  MidiProcessorRecord* p = EditedMidiProcessorRecord();
  if (p == nullptr) return;
  SaveMidiProcessorUndo();
  EditNumber(*p, pane, ChannelField(pane), 1, 1, 16);
}

void EditTriggerKey(int16_t pane) {
  MidiProcessorRecord* p = EditedMidiProcessorRecord();
  // With a note output these panes show "--" and have no key to edit, so the click ends before an
  // undo image is saved.
  if (p == nullptr || p->noteOutChoice == kNoteCode) return;
  SaveMidiProcessorUndo();
  const Field field = pane == kForwardKeyPane ? &MidiProcessorRecord::nextKey : &MidiProcessorRecord::previousKey;
  PaneValue(pane) = p->*field;
  EditChoicePane(kProcessorEditor, pane, 0, 127);
  Write(*p, field, PaneValue(pane));
}

void EditAutoStepDelay() {
  MidiProcessorRecord* p = EditedMidiProcessorRecord();
  if (p == nullptr || p->noteOutChoice == kNoteCode) return;
  SaveMidiProcessorUndo();
  if (p->noteTriggers != 0) EditNumber(*p, kAutoStepDelayPane, &MidiProcessorRecord::autoStepDelay, 0, 1, 1000);
}

void EditOutputPolyKey() {
  MidiProcessorRecord* p = EditedMidiProcessorRecord();
  if (p == nullptr) return;
  SaveMidiProcessorUndo();
  if (p->noteOutChoice == kPolyPressureCode) EditNumber(*p, kPolyKeyPane, &MidiProcessorRecord::noteOutData1, 0, 0, 127);
}

void ChooseNoteSideTable() {
  MidiProcessorRecord* p = EditedMidiProcessorRecord();
  if (p == nullptr) return;
  SaveMidiProcessorUndo();
  ChooseProcessorTable(*p, kNoteTablePane, &MidiProcessorRecord::noteTableNumber, &MidiProcessorRecord::noteTable);
}

void EditThresholdOrTable() {
  MidiProcessorRecord* p = EditedMidiProcessorRecord();
  if (p == nullptr) return;
  // The pane has two meanings, chosen by the output code: 1..128 are notes and edit the threshold,
  // so 128 gives the threshold while 129 gives the Table.
  if (!IsNoteOutput(p->controlOutChoice)) {
    ChooseProcessorTable(*p, kThresholdOrTablePane, &MidiProcessorRecord::controlTableNumber,
                         &MidiProcessorRecord::controlTable);
    return;
  }
  SaveMidiProcessorUndo();
  EditNumber(*p, kThresholdOrTablePane, &MidiProcessorRecord::threshold, 0, 0, 127);
}

void TogglePassThrough() {
  MidiProcessorRecord* p = EditedMidiProcessorRecord();
  if (p == nullptr) return;
  SaveMidiProcessorUndo();
  Write(*p, &MidiProcessorRecord::passInput, p->passInput != 0 ? 0 : 1);
  DrawProcessorButton(kPassThroughPane, p->passInput != 0);
}

void ChooseProcessorMode() {
  MidiProcessorRecord* p = EditedMidiProcessorRecord();
  if (p == nullptr) return;
  SaveMidiProcessorUndo();
  // Menu items and modes are numbered separately, so the mode is mapped to an item here and the
  // chosen item back to a mode below.
  const int16_t marked = p->mode == kMidiProcessorModeRotary     ? kRotaryItem
                         : p->mode == kMidiProcessorModeActivity ? kActivityItem
                                                                 : kNormalItem;
  const Point at = GetGlobalMouse();
  const int32_t choice = PopUpMenuSelect(kProcessorModeMenuId, at.v, at.h, marked);
  const auto item = static_cast<int16_t>(choice & 0xFFFF);
  // The result holds the menu id in its high word and the item in its low word. No choice gives a
  // different id and ends here. The enabled test refuses Rotary while DrawThresholdOrTable has it
  // disabled for a note output.
  if (choice >> 16 != kProcessorModeMenuId || item < kNormalItem || item > kRotaryItem ||
      !IsMenuItemEnabled(kProcessorModeMenuId, item))
    return;
  const int32_t mode = item == kRotaryItem     ? kMidiProcessorModeRotary
                       : item == kActivityItem ? kMidiProcessorModeActivity
                                               : kMidiProcessorModeNormal;
  Write(*p, &MidiProcessorRecord::mode, mode);
  DrawPaneText(kProcessorEditor, kModePane, ProcessorModeName(mode));
  // The hold time's face depends on the mode, so it is redrawn although its value is unchanged.
  DrawHoldTime();
}

void EditHoldTime() {
  MidiProcessorRecord* p = EditedMidiProcessorRecord();
  if (p == nullptr || p->mode == kMidiProcessorModeNormal) return;
  SaveMidiProcessorUndo();
  // The record holds seconds and the pane milliseconds, so 0.25 becomes 250. Rounding matters
  // because a product that falls just below a whole number would lose a millisecond if truncated.
  int32_t ms = static_cast<int32_t>(std::lround(p->holdTime * 1000.0f));
  PaneValue(kHoldTimePane) = ms;
  EditMilliPane(kProcessorEditor, kHoldTimePane, kMinHoldMs, kMaxHoldMs, 5, &ms);
  PaneValue(kHoldTimePane) = ms;
  const EngineLockHold hold;
  p->holdTime = static_cast<float>(ms) / 1000.0f;
}

void StepMidiProcessor(int32_t step) {
  const int32_t next = gEditedMidiProcessor + step;
  // Stepping does not wrap round: with four processors, +1 from index 3 gives 4 and is refused, as
  // is -1 from index 0.
  if (next < 0 || next >= gMidiProcessorCount) return;
  gEditedMidiProcessor = next;
  PaneValue(kProcessorNumberPane) = next + 1;
  DrawMidiProcessorEditor(nullptr);
}
