// The number and name panes of the Pattern editor: another Pattern shown, or this one renamed.
#include "app/fields/NameField.h"
#include "app/fields/NumberFields.h"
#include "data/hooks/DataUiHooks.h"
#include "data/libraries/EditorSelection.h"
#include "data/libraries/Libraries.h"
#include "ui/editors/PatternEditorDraw.h"
#include "ui/editors/PatternEditorPanes.h"
#include "ui/editors/PatternElementFields.h"
#include "ui/editors/PatternUndo.h"

void EditPatternNumber(int16_t pane) {
  Pane* p = PaneOf(kPatternEditorWindow, pane);
  if (!p || gPatternCount < 1) return;
  // The pane counts Patterns from 1, gCurrentPattern from 0.
  p->value = gCurrentPattern + 1;
  EditIntPane(kPatternEditorWindow, pane, 1, gPatternCount, 1);
  const int32_t shown = p->value - 1;
  // An unchanged number ends here, without refilling the menu or redrawing the fields.
  if (shown == gCurrentPattern || shown < 0 || shown >= gPatternCount) return;
  // The menu is cleared under the old index and filled under the new one, so the assignment has to
  // stay between the two calls.
  ClearElementMenu(gCurrentPattern);
  gCurrentPattern = shown;
  FillElementMenu(gCurrentPattern);
  UpdatePatternEditorFields();
}

void RenamePattern(int16_t pane) {
  PatternRecord* pattern = ShownPattern();
  if (!pattern) return;
  SavePatternUndo();
  // The field edits the record's own name, so the undo snapshot must be taken before this.
  gNameFieldBuffer = pattern->name;
  gNameFieldLimit = 15;
  EditNamePane(kPatternEditorWindow, pane);
  UpdatePatternLibraryCell();
}
