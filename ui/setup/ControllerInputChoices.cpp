// Table and input Controller choices of the Controller editor.
#include "ui/setup/ControllerInputChoices.h"

#include "app/alerts/Alerts.h"
#include "app/windows/Panes.h"
#include "data/libraries/EditorSelection.h"
#include "data/libraries/Libraries.h"
#include "platform/realtime/EngineLock.h"
#include "ui/editors/TablePopups.h"
#include "ui/setup/ControllerEditorDrawing.h"
#include "ui/setup/ControllerEditorPanes.h"
#include "ui/setup/ControllerMarks.h"
#include "ui/setup/ControllerRouting.h"
#include "ui/setup/ControllerTableFields.h"
#include "ui/setup/ControllerUndo.h"
#include "ui/setup/ModulatorsPopup.h"

namespace {

// Handles the editor's Table and input Controller pop-ups. Each handler checks that its pane
// applies, takes the undo image, runs the pop-up and then stores the result. ChooseCurve and
// ChooseInput hold the shared steps and receive the fields to write as member pointers. An input
// change is refused with this alert while a voice sounds.
constexpr int kVoicesPlayingAlert = 80;

ControllerRecord* EditableFor(int16_t pane) {
  ControllerRecord* c = EditedControllerRecord();
  return c != nullptr && ControllerPaneApplies(*c, pane) ? c : nullptr;
}

// A curve Table: its number and values pointer, written together by the table pop-up.
void ChooseCurve(int16_t pane, float* ControllerRecord::*values, int32_t ControllerRecord::*number,
                 bool ControllerRecord::*present) {
  ControllerRecord* c = EditableFor(pane);
  if (c == nullptr) return;
  SaveControllerUndo();
  ChooseTable(kControllerEditor, pane, &(c->*values), &(c->*number));
  const EngineLockHold hold;
  c->*present = true;
}

// The pointer, number and flag describe one input and must agree, so they travel together.
struct InputFields {
  ControllerRecord* ControllerRecord::*input;
  int32_t ControllerRecord::*number;
  bool ControllerRecord::*present;
};

void ChooseInput(int16_t pane, const InputFields& f) {
  ControllerRecord* c = EditableFor(pane);
  if (c == nullptr) return;
  // Tested before the undo image is taken, so a refused click leaves the earlier image in place.
  if (AnyVoiceSounds()) {
    NoteAlertByCode(kVoicesPlayingAlert);
    return;
  }
  SaveControllerUndo();
  const int32_t old = c->*f.number;
  ModulatorsPopup(kControllerEditor, old, pane);
  const int32_t chosen = PaneOf(kControllerEditor, pane)->value;
  if (chosen == old) return;
  // A number outside 1 to gControllerCount means no input and is stored as null, 0 and false.
  const bool some = chosen >= 1 && chosen <= gControllerCount;
  UpdateControllerLibraryMarks(old, some ? chosen : 0);
  {
    // One hold for the three fields, so the engine does not see a number with another input's
    // pointer. Choosing 3 stores gControllers[2], 3 and true.
    const EngineLockHold hold;
    c->*f.input = some ? gControllers[chosen - 1] : nullptr;
    c->*f.number = some ? chosen : 0;
    c->*f.present = some;
  }
  // Redrawing passes the stored 0 back into the pane, which may still hold the number that was
  // turned down.
  if (!some) DrawControllerEditor();
}

}  // namespace

void ChooseControllerTable() {
  ControllerRecord* c = EditableFor(kWaveTablePane);
  if (c == nullptr) return;
  SaveControllerUndo();
  // The pop-up works on a copy, so the record still holds the old number for the comparison and
  // for SetControllerWaveTable.
  int32_t number = c->waveTableNumber;
  float* values = nullptr;
  ChooseTable(kControllerEditor, kWaveTablePane, &values, &number);
  if (number == c->waveTableNumber) return;
  SetControllerWaveTable(*c, number);
  // The period depends on the length of the stepped Table.
  DrawControllerPeriod();
}

void ChooseRateCurveTable() {
  ChooseCurve(kRateCurvePane, &ControllerRecord::rateCurve, &ControllerRecord::rateCurveTable,
              &ControllerRecord::rateCurvePresent);
}

void ChooseAmountCurveTable() {
  ControllerRecord* c = EditableFor(kAmountCurvePane);
  if (c == nullptr) return;
  SaveControllerUndo();
  // Only the number goes into the record here; the values pointer the pop-up asks for ends with
  // this call.
  float* values = nullptr;
  ChooseTable(kControllerEditor, kAmountCurvePane, &values, &c->amountCurveTable);
}

void ChooseTableSelectCurveTable() {
  ChooseCurve(kTableSelectCurvePane, &ControllerRecord::tableSelectCurve, &ControllerRecord::tableSelectCurveTable,
              &ControllerRecord::tableSelectCurvePresent);
}

void ChooseRateInputController() {
  ChooseInput(kRateInputPane, {&ControllerRecord::rateInput, &ControllerRecord::rateInputNumber,
                               &ControllerRecord::rateInputPresent});
}

void ChooseAmountInputController() {
  ChooseInput(kAmountInputPane, {&ControllerRecord::amountInput, &ControllerRecord::amountInputNumber,
                                 &ControllerRecord::amountInputPresent});
}

void ChooseTableSelectController() {
  ChooseInput(kTableSelectInputPane, {&ControllerRecord::tableSelectInput, &ControllerRecord::tableSelectInputNumber,
                                      &ControllerRecord::tableSelectInputPresent});
}
