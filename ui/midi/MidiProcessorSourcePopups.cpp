// ChooseMidiSourcePopup and ChooseTriggerPopup.
#include "ui/midi/MidiProcessorSourcePopups.h"

#include "app/fields/ChoiceFields.h"
#include "app/menus/PopupMenus.h"
#include "app/windows/Panes.h"
#include "platform/realtime/EngineLock.h"
#include "platform/ui/controls/Menus.h"
#include "platform/ui/drawing/Ports.h"
#include "platform/ui/events/MouseTracking.h"
#include "ui/midi/MidiProcessorCodes.h"
#include "ui/midi/MidiProcessorEditorDrawing.h"
#include "ui/midi/MidiProcessorEditorPanes.h"
#include "ui/midi/MidiProcessorUndo.h"
#include "ui/setup/ButtonHold.h"
#include "ui/setup/SetupText.h"

namespace {

constexpr int16_t kControllerItem = 1;
constexpr int32_t kFirstMainSource = 127;  // main item k of MENU 174 is code 127 + k
constexpr int32_t kFirstMainOutput = 381;  // main item k of MENU 175 is code 381 + k

int32_t PopUp(int16_t menu, int16_t marked) {
  const Point at = GetGlobalMouse();
  return PopUpMenuSelect(menu, at.v, at.h, marked);
}

// MENU 174's choice as a source code; 0 for none or a disabled item.
int32_t ChosenSource(int32_t code) {
  const int16_t marked = code >= 1 && code <= 128 ? kControllerItem : static_cast<int16_t>(code - kFirstMainSource);
  const int32_t choice = PopUp(kProcessorSourceMenuId, marked);
  const int32_t menu = choice >> 16;
  const auto item = static_cast<int16_t>(choice & 0xFFFF);
  if (menu == kMidiControllerMenuId && item >= 1 && item <= 128) return item;
  if (menu == kProcessorSourceMenuId && item > kControllerItem && IsMenuItemEnabled(kProcessorSourceMenuId, item))
    return kFirstMainSource + item;
  return 0;
}

// MENU 175's choice as an output code; 0 for none.
int32_t ChosenOutput() {
  const int32_t choice = PopUp(kProcessorOutputMenuId, 1);
  const int32_t menu = choice >> 16;
  const int32_t item = choice & 0xFFFF;
  if (item < 1 || item > 128) return 0;
  if (menu == kNotesMenuId) return item;
  if (menu == kPolyPressMenuId) return kFirstPolyOutput - 1 + item;
  if (menu == kMidiControllerMenuId) return kFirstControllerOutput - 1 + item;
  if (menu == kProcessorOutputMenuId && item >= 4 && item <= 5) return kFirstMainOutput + item;
  return 0;
}

// The type-in's entry for the output shown: its controller, pressure or pitch bend; else none.
int32_t EntryOfOutput(int32_t code) {
  if (code >= kFirstControllerOutput && code < kChannelPressureOutput) return code - kFirstControllerOutput + 1;
  if (code == kChannelPressureOutput) return kChannelPressureCode;
  if (code == kPitchBendOutput) return kPitchBendCode;
  return 0;
}

// A quick click: the type-in over entries 0..132, MIDI learn armed; the entry it left.
int32_t TypedEntry(int16_t pane, int32_t shown) {
  PaneOf(kProcessorEditor, pane)->value = shown;
  TypeChoicePane(kProcessorEditor, pane, 0, kLastTypedSource);
  return PaneOf(kProcessorEditor, pane)->value;
}

void DrawSourcePane(int16_t pane, int32_t code) {
  PaneOf(kProcessorEditor, pane)->value = code;
  DrawChoicePane(kProcessorEditor, pane);
}

void InvalidatePane(int16_t pane) {
  const WindowRef previous = GetPort();
  SetPort(gWindows[kProcessorEditor].window);
  InvalRect(PaneBounds(kProcessorEditor, pane));
  SetPort(previous);
}

}  // namespace

void ChooseMidiSourcePopup(int16_t pane, int32_t code) {
  MidiProcessorRecord* p = EditedMidiProcessorRecord();
  if (p == nullptr) return;
  const bool noteSide = pane == kNoteOutputPane;
  SaveMidiProcessorUndo();
  int32_t chosen = 0;
  if (HeldForQuarterDoubleClick()) {
    if (noteSide)
      EnableMenuItem(kProcessorSourceMenuId, kPolyPressureSourceItem);
    else
      DisableMenuItem(kProcessorSourceMenuId, kPolyPressureSourceItem);
    chosen = ChosenSource(code);
  } else {
    chosen = TypedEntry(pane, code);
  }
  MessageBytes bytes{};
  const bool taken = noteSide ? NoteSideSourceTaken(chosen) : ControllerSideSourceTaken(chosen);
  if (!taken || !SourceBytes(chosen, &bytes)) {
    DrawSourcePane(pane, code);
    return;
  }
  {
    const EngineLockHold hold;
    if (noteSide) {
      p->noteOutChoice = chosen;
      p->noteOutKind = bytes.kind;
      p->noteOutData1 = bytes.data1;
    } else {
      p->controlInChoice = chosen;
      p->controlInKind = bytes.kind;
      p->controlInData1 = bytes.data1;
    }
  }
  if (noteSide)
    DrawMidiProcessorFields();
  else
    DrawSourcePane(pane, chosen);
}

void ChooseTriggerPopup() {
  MidiProcessorRecord* p = EditedMidiProcessorRecord();
  if (p == nullptr) return;
  SaveMidiProcessorUndo();
  const int32_t shown = p->controlOutChoice;
  const int32_t chosen =
      HeldForQuarterDoubleClick() ? ChosenOutput() : OutputOfSource(TypedEntry(kControlOutputPane, EntryOfOutput(shown)));
  MessageBytes bytes{};
  if (!OutputBytes(chosen, &bytes)) {
    DrawPaneText(kProcessorEditor, kControlOutputPane, OutputText(shown).c_str());
    return;
  }
  {
    const EngineLockHold hold;
    p->controlOutChoice = chosen;
    p->controlOutKind = bytes.kind;
    p->controlOutData1 = bytes.data1;
  }
  if (IsNoteOutput(chosen)) {
    DrawThresholdLabel("Threshold");
    DisableMenuItem(kProcessorModeMenuId, kRotaryItem);
  } else {
    DrawThresholdLabel("CTab");
    EnableMenuItem(kProcessorModeMenuId, kRotaryItem);
  }
  DrawPaneText(kProcessorEditor, kControlOutputPane, ChosenOutputText(chosen).c_str());
  InvalidatePane(kThresholdOrTablePane);
}
