// The Envelope editor's number, name and setting panes.
#include "ui/setup/EnvelopeEditorClicks.h"

#include "app/fields/NameField.h"
#include "app/fields/NumberFields.h"
#include "data/libraries/EditorSelection.h"
#include "data/libraries/Libraries.h"
#include "ui/setup/EnvelopeEditorDrawing.h"
#include "ui/setup/EnvelopeEditorPanes.h"
#include "ui/setup/EnvelopeUndo.h"

namespace {

// One setting: its pane edited within 0..max, then written with the steps derived anew.
void EditSetting(int16_t pane, int32_t max, int32_t EnvelopeRecord::*setting) {
  EnvelopeRecord* e = EditedEnvelopeRecord();
  if (e == nullptr) return;
  // Taken before the pane is edited, so the undo image holds the old setting.
  SaveEnvelopeUndo();
  Pane* p = PaneOf(kEnvelopeEditor, pane);
  // The edit starts from the record's value, not from whatever the pane showed last.
  p->value = e->*setting;
  EditIntPane(kEnvelopeEditor, pane, 0, max, 1);
  // The new value goes into a copy, and the live record changes only through
  // WriteEnvelopeSettings.
  EnvelopeRecord settings = *e;
  // Limits the result again before it is stored: with max 99, 120 becomes 99 and -5 becomes 0.
  settings.*setting = p->value < 0 ? 0 : p->value > max ? max : p->value;
  WriteEnvelopeSettings(*e, settings);
}

}  // namespace

void SelectEnvelopeByNumber() {
  if (gEnvelopeCount <= 0) return;
  Pane* p = PaneOf(kEnvelopeEditor, kEnvelopeNumberPane);
  p->value = gEditedEnvelope + 1;
  EditIntPane(kEnvelopeEditor, kEnvelopeNumberPane, 1, gEnvelopeCount, 1);
  // The pane counts from 1 and the index from 0: with the third Envelope shown, entering 3 gives
  // index 2 again and nothing is redrawn.
  if (p->value - 1 == gEditedEnvelope || p->value < 1 || p->value > gEnvelopeCount) return;
  gEditedEnvelope = p->value - 1;
  DrawEnvelopeFields();
}

void EditEnvelopeName() {
  EnvelopeRecord* e = EditedEnvelopeRecord();
  if (e == nullptr) return;
  SaveEnvelopeUndo();
  gNameFieldLimit = 15;
  // The record's own name serves as the edit buffer; limit and buffer are globals, so both are set
  // before EditNamePane runs.
  gNameFieldBuffer = e->name;
  EditNamePane(kEnvelopeEditor, kEnvelopeNamePane);
  RefreshEnvelopeName();
}

void EditEnvelopeAttack() { EditSetting(kAttackPane, 99, &EnvelopeRecord::attack); }
void EditEnvelopeDecay() { EditSetting(kDecayPane, 99, &EnvelopeRecord::decay); }
// Sustain runs to 100, while the other three settings stop at 99.
void EditEnvelopeSustain() { EditSetting(kSustainPane, 100, &EnvelopeRecord::sustain); }
void EditEnvelopeRelease() { EditSetting(kReleasePane, 99, &EnvelopeRecord::release); }
