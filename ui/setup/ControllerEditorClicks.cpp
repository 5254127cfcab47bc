// The Controller editor's number, name, colour, kind, source, waveform, rate, one-shot and
// start-delay panes.
#include "ui/setup/ControllerEditorClicks.h"

#include <algorithm>
#include <string>

#include "app/fields/NameField.h"
#include "app/fields/NumberFields.h"
#include "app/windows/Panes.h"
#include "data/codecs/MacRoman.h"
#include "data/libraries/EditorSelection.h"
#include "data/libraries/Libraries.h"
#include "data/libraries/RelinkReferences.h"
#include "data/records/ColourTables.h"
#include "data/records/TableRecord.h"
#include "data/setup/ColourTableFiles.h"
#include "engine/control/ControllerChanges.h"
#include "platform/realtime/EngineLock.h"
#include "platform/ui/controls/Menus.h"
#include "platform/ui/drawing/Drawing.h"
#include "platform/ui/drawing/Ports.h"
#include "platform/ui/events/MouseTracking.h"
#include "platform/ui/services/ColorPicker.h"
#include "ui/setup/ControllerEditorDrawing.h"
#include "ui/setup/ControllerEditorPanes.h"
#include "ui/setup/ControllerRouting.h"
#include "ui/setup/ControllerUndo.h"
#include "ui/setup/MidiSourcePopup.h"
#include "ui/setup/SetupText.h"
#include "ui/libraries/TableLibrary.h"
#include "ui/libraries/TableReferences.h"

namespace {

// The edited Controller when `pane` applies to it, else null.
ControllerRecord* EditableFor(int16_t pane) {
  // Null covers both an edited index outside the library and a pane that does not belong to the
  // Controller's kind or waveform, so handlers need one test only.
  ControllerRecord* c = EditedControllerRecord();
  return c != nullptr && ControllerPaneApplies(*c, pane) ? c : nullptr;
}

// Table numbers count from 1 and rows from 0: Table 3 is gTables[2] and row 2. Number 0, meaning
// no Table, and an empty slot are ignored.
void WriteTableRow(int32_t number, bool used) {
  if (number < 1 || number > gTableCount || gTables[number - 1] == nullptr) return;
  SetTableLibraryRow(number - 1, used);
}

// Call it after the record has changed; the usage test would otherwise still see the reference
// that is going away.
void UnmarkTableIfUnused(int32_t number) {
  if (number != 0 && !IsTableUsed(number)) WriteTableRow(number, false);
}

// The Table stepped through after a waveform change: a built-in shape, or for waveform Table
// the chosen Table, fetched from its number.
void LinkSteppedTable(ControllerRecord& c) {
  // The stepped number and the relinking share one hold, so the engine does not run between the
  // new number and the lookup that follows it.
  const EngineLockHold hold;
  if (c.waveform == kWaveformTable) c.steppedTableNumber = c.waveTableNumber;
  uint32_t problems = 0;
  RelinkController(c, problems);
}

// Marks the whole window for redrawing instead of drawing it here. InvalRect works on the current
// port, hence the switch and the switch back.
void RedrawSetupWindow() {
  if (gWindows[kSetupWindow].open == 0 || gWindows[kSetupWindow].window == kNoWindow) return;
  const WindowRef previous = GetPort();
  SetPort(gWindows[kSetupWindow].window);
  InvalRect(GetPortBounds());
  SetPort(previous);
}

}  // namespace

void SelectControllerByNumber() {
  if (gControllerCount <= 0) return;
  Pane* p = PaneOf(kControllerEditor, kControllerNumberPane);
  // The field shows numbers from 1 while gEditedController counts from 0, so index 4 is offered as
  // 5 and converted back below.
  p->value = gEditedController + 1;
  EditIntPane(kControllerEditor, kControllerNumberPane, 1, gControllerCount, 1);
  // An unchanged or out-of-range entry keeps the current Controller and skips the redraw.
  if (p->value - 1 == gEditedController || p->value < 1 || p->value > gControllerCount) return;
  gEditedController = p->value - 1;
  DrawControllerEditor();
}

void EditControllerName() {
  ControllerRecord* c = EditedControllerRecord();
  if (c == nullptr) return;
  SaveControllerUndo();
  // Fifteen characters leave the last byte of the name for the zero that RefreshControllerName
  // writes.
  gNameFieldLimit = 15;
  gNameFieldBuffer = c->name;
  EditNamePane(kControllerEditor, kControllerNamePane);
  RefreshControllerName();
}

void PickControllerColour() {
  if (EditedControllerRecord() == nullptr) return;
  // A reference into the colour table, so the assignment below changes the entry that
  // WriteColourTable then stores. The colour is not part of the record, and no undo image is
  // taken.
  RGBColor& colour = gControllerColours[ColourEntryOf(gEditedController + 1)];
  RGBColor chosen = colour;
  // Cancelling returns before the table, the file or the windows are touched.
  if (!GetColor("Pick a new Controller Color...", colour, chosen)) return;
  colour = chosen;
  WriteColourTable(ColourTableKind::Controllers);
  SetPort(gWindows[kControllerEditor].window);
  RGBForeColor(colour);
  PaintRect(PaneBounds(kControllerEditor, kControllerColourPane));
  RGBForeColor(RGBColor{0, 0, 0});
  RedrawSetupWindow();
}

void SetControllerKindMidi() {
  ControllerRecord* c = EditedControllerRecord();
  if (c == nullptr || c->kind != kControllerModulator) return;
  // The routing move needs the Controller as it was, and the record itself may change during the
  // move, so a copy is passed.
  const ControllerRecord before = *c;
  SaveControllerUndo();
  MoveControllerRouting(before, c->source, 0);
  if (c->kind != kControllerMidiSource) {
    // A source that routes nothing: there are no bits to move, the kind changes alone.
    const EngineLockHold hold;
    c->kind = kControllerMidiSource;
  }
  DrawControllerEditor();
  // A MIDI Controller steps through no Table, so the mark goes if this modulator was the last
  // user. It comes after the kind change for that reason.
  UnmarkTableIfUnused(c->waveTableNumber);
}

void SetControllerKindModulator() {
  ControllerRecord* c = EditedControllerRecord();
  if (c == nullptr || c->kind == kControllerModulator) return;
  const ControllerRecord before = *c;
  SaveControllerUndo();
  // A modulator routes under its own Controller number, index plus 1, with 1 as the last argument;
  // the MIDI direction passes a source number and 0.
  MoveControllerRouting(before, gEditedController + 1, 1);
  DrawControllerEditor();
  if (c->waveform == kWaveformTable && c->waveTableNumber != 0) WriteTableRow(c->waveTableNumber, true);
}

void ChooseControllerSource() {
  ControllerRecord* c = EditableFor(kControllerSourcePane);
  if (c == nullptr) return;
  const ControllerRecord before = *c;
  SaveControllerUndo();
  PopUpMidiSource(kControllerEditor, c->source, kControllerSourcePane, kMaxControllerRecordSource);
  // The pop-up leaves its result in the pane's value. Choosing the same source again moves no
  // routing.
  const int32_t chosen = PaneOf(kControllerEditor, kControllerSourcePane)->value;
  if (chosen != before.source) MoveControllerRouting(before, chosen, 0);
}

void ChooseControllerWaveform() {
  ControllerRecord* c = EditableFor(kWaveformPane);
  if (c == nullptr) return;
  SaveControllerUndo();
  // MENU 162: the item is the waveform (5 is a divider). The menu bar makes it empty at
  // start-up, after the layouts ran, so its items are set here.
  DeleteAllMenuItems(kWaveformMenuId);
  AppendMenu(kWaveformMenuId, "Sine;Saw;Square;Random;-;Table");
  const Point at = GetGlobalMouse();
  // The result holds the menu ID in the high 16 bits and the item in the low 16: Table gives 162
  // and 6. Dismissing the menu gives a high half of 0, which fails the test below.
  const int32_t choice = PopUpMenuSelect(kWaveformMenuId, at.v, at.h, static_cast<int16_t>(c->waveform));
  const int32_t item = choice & 0xFFFF;
  if ((choice >> 16) != kWaveformMenuId || item < kWaveformSine || item > kWaveformTable || item == 5) return;
  {
    const EngineLockHold hold;
    c->waveform = item;
  }
  // The waveform decides which Table is stepped through, so the link is renewed before the rows
  // are marked and the period is drawn from that Table's length.
  LinkSteppedTable(*c);
  if (c->waveform == kWaveformTable) {
    if (c->waveTableNumber != 0) WriteTableRow(c->waveTableNumber, true);
  } else {
    UnmarkTableIfUnused(c->waveTableNumber);
  }
  DrawControllerEditor();
}

void EditControllerRate() {
  ControllerRecord* c = EditableFor(kRatePane);
  if (c == nullptr) return;
  SaveControllerUndo();
  // The field works on a scale of 127 times the stored rate: an entry of 63.5 is stored as 0.5.
  float shown = 127.0f * c->rate;
  EditFloatPane(kControllerEditor, kRatePane, 0.01f, 127.0f, 0.001f, &shown);
  // The lower bound keeps the stored rate above 0, which the start delay and the period divide by.
  const float rate = std::max(0.01f, shown) / 127.0f;
  if (rate == c->rate) return;
  {
    // Rate and startPhase change in one hold so the engine does not meet a new rate with an old
    // phase. From rate 0.5 to 1.0 a startPhase of 200 becomes 400, and 200 / 0.5 equals 400 / 1.0,
    // so the seconds stay the same.
    const EngineLockHold hold;
    // The delay is kept in seconds: in steps it scales with the rate (none from a rate of 0).
    if (c->rate > 0.0f) c->startPhase *= rate / c->rate;
    c->rate = rate;
  }
  CopyControllerRateToSoundingVoices(*c);
  DrawControllerPeriod();
}

void ToggleControllerOneShot() {
  ControllerRecord* c = EditableFor(kOneShotPane);
  if (c == nullptr) return;
  SaveControllerUndo();
  {
    const EngineLockHold hold;
    // Any non-zero value counts as on and turns to 0, so the field holds only 0 or 1 after a
    // click.
    c->oneShot = c->oneShot != 0 ? 0 : 1;
  }
  DrawControllerEditor();
}

void EditControllerStartDelay() {
  ControllerRecord* c = EditableFor(kStartDelayPane);
  // The conversion divides by the rate, so a rate of 0 or less ends the edit before the undo image
  // is taken.
  if (c == nullptr || c->rate <= 0.0f) return;
  SaveControllerUndo();
  // One step lasts 64/44100 s divided by the rate. One second is therefore about 689 steps at rate
  // 1.0 and about 345 at rate 0.5.
  float seconds = c->startPhase * kSecondsPer64Frames / c->rate;
  EditFloatPane(kControllerEditor, kStartDelayPane, 0.0f, 100.0f, 0.01f, &seconds);
  // Taken only once the field has returned, so the engine is not locked out while the user types.
  const EngineLockHold hold;
  c->startPhase = seconds / (kSecondsPer64Frames / c->rate);
}
