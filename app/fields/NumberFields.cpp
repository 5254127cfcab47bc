// The number fields of panes and dialog items, each a set of columns over the common edit.
#include "app/fields/NumberFields.h"

#include <string>

#include "app/fields/NumberField.h"
#include "platform/ui/drawing/Drawing.h"
#include "platform/ui/drawing/Ports.h"
#include "platform/ui/drawing/Text.h"

namespace {

// Each public function pairs a set of columns with a format and a range, then hands them to a
// shared helper. The helpers take EditNumber or EnterNumber as a function pointer, so the press
// and the type-in-only variants differ just in that argument and in the step. The edit returns a
// double, which the helper casts back to the stored type. Integer panes keep their number in the
// pane itself, while the other edits write through the caller's pointer.
NumberEdit IntEdit(double min, double max, double step, NumberFormat format) {
  return NumberEdit{min, max, step, format};
}

// The dialog's own drawing of its items over the erased item rectangle.
void RedrawDialogItem(DialogRef dialog, const Rect& item) {
  // The port must be the dialog's before the erase, since the item's rectangle is local to it.
  SetPort(GetDialogWindow(dialog));
  EraseRect(item);
  DrawDialog(dialog);
}

using PaneEdit = double (*)(const FieldSpot&, const FieldColumns&, double, const NumberEdit&);

// One edit of the pane's own value.
void EditPaneValue(PaneEdit run, WindowNumber window, int16_t pane, double min, double max,
                   double step) {
  FieldSpot spot;
  if (!PaneSpot(window, pane, &spot)) return;
  // No null test is needed here: PaneSpot has just found the same pane.
  Pane* p = PaneOf(window, pane);
  // The value is stored when the whole edit has ended, so the pane holds the old number while the
  // user is still typing.
  p->value = static_cast<int32_t>(
      run(spot, kIntPaneColumns, p->value, IntEdit(min, max, step, FormatInteger)));
}

// One edit of a caller's integer on a pane or dialog spot.
void EditInteger(PaneEdit run, const FieldSpot& spot, const FieldColumns& columns,
                 const NumberEdit& edit, int32_t* value) {
  // A null pointer means no edit at all, not an edit whose result is dropped.
  if (value == nullptr) return;
  *value = static_cast<int32_t>(run(spot, columns, *value, edit));
}

void EditPaneInteger(PaneEdit run, WindowNumber window, int16_t pane, const FieldColumns& columns,
                     const NumberEdit& edit, int32_t* value) {
  FieldSpot spot;
  if (PaneSpot(window, pane, &spot)) EditInteger(run, spot, columns, edit, value);
}

void EditFloat(PaneEdit run, WindowNumber window, int16_t pane, const NumberEdit& edit,
               float* value) {
  FieldSpot spot;
  // Both tests come before the edit, so nothing is opened for a pane without an area or without a
  // place for the result.
  if (value == nullptr || !PaneSpot(window, pane, &spot)) return;
  *value = static_cast<float>(run(spot, kFloatPaneColumns, *value, edit));
}

void EditSeconds(PaneEdit run, DialogRef dialog, const Rect& item, int32_t min, int32_t max,
                 int32_t* value) {
  // Values are in thousandths, so the step of 100 is a tenth of a second: 1500 steps to 1600,
  // shown as "1.60".
  EditInteger(run, DialogSpot(dialog, item), kDialogSecondsColumns,
              IntEdit(min, max, 100, FormatSeconds), value);
  // Replaces the text the edit drew centred in the box with the dialog's own drawing; it runs
  // after the value is stored, so the dialog can show the new one.
  RedrawDialogItem(dialog, item);
}

void DrawPaneNumber(WindowNumber window, int16_t pane, const std::string& text) {
  FieldSpot spot;
  if (PaneSpot(window, pane, &spot)) DrawFieldText(spot, text);
}

}  // namespace

void DrawIntPane(WindowNumber window, int16_t pane) {
  const Pane* p = PaneOf(window, pane);
  if (p != nullptr) DrawPaneNumber(window, pane, FormatInteger(p->value));
}

void EditIntPane(WindowNumber window, int16_t pane, int32_t min, int32_t max, int32_t step) {
  EditPaneValue(EditNumber, window, pane, min, max, step);
}

void EnterIntText(WindowNumber window, int16_t pane, int32_t min, int32_t max) {
  // The step is 0 because EnterNumber never reads it.
  EditPaneValue(EnterNumber, window, pane, min, max, 0);
}

void DrawFloatPane(WindowNumber window, int16_t pane, double value) {
  // The number comes from the caller; the pane's own value is not consulted.
  DrawPaneNumber(window, pane, FormatFloat(value));
}

void EditFloatPane(WindowNumber window, int16_t pane, float min, float max, float step,
                   float* value) {
  EditFloat(EditNumber, window, pane, IntEdit(min, max, step, FormatFloat), value);
}

void EnterFloatText(WindowNumber window, int16_t pane, float min, float max, float* value) {
  EditFloat(EnterNumber, window, pane, IntEdit(min, max, 0, FormatFloat), value);
}

void DrawMilliPane(WindowNumber window, int16_t pane) {
  const Pane* p = PaneOf(window, pane);
  // Draws the pane's own value, whereas EditMilliPane changes the integer its caller points to; a
  // redraw shows the edit only if both hold the same number.
  if (p != nullptr) DrawPaneNumber(window, pane, FormatThousandths(p->value));
}

void EditMilliPane(WindowNumber window, int16_t pane, int32_t min, int32_t max, int32_t step,
                   int32_t* value) {
  EditPaneInteger(EditNumber, window, pane, kMilliPaneColumns,
                  IntEdit(min, max, step, FormatThousandths), value);
}

void EnterMilliText(WindowNumber window, int16_t pane, int32_t min, int32_t max, int32_t* value) {
  EditPaneInteger(EnterNumber, window, pane, kMilliPaneColumns,
                  IntEdit(min, max, 0, FormatThousandths), value);
}

void DrawDialogNumber(DialogRef dialog, const Rect& item, int32_t value) {
  // Port and style are set before StringWidth, which measures in the current font.
  SetPort(GetDialogWindow(dialog));
  TextFont(21);
  TextSize(10);
  TextFace(0);
  EraseRect(item);
  const std::string text = std::to_string(value);
  const int16_t width = StringWidth(text);
  const int16_t itemWidth = static_cast<int16_t>(item.right - item.left);
  // A 20 pixel text in an item from 200 to 240 starts at 210; one 40 or wider starts at 200.
  const int16_t h = width < itemWidth ? static_cast<int16_t>(item.left + (itemWidth - width) / 2) : item.left;
  MoveTo(h, static_cast<int16_t>(item.bottom - 4));
  DrawString(text);
}

void EditDialogInt(DialogRef dialog, const Rect& item, int32_t min, int32_t max, int32_t* value) {
  // Steps by whole units; the new text is left as DrawFieldText drew it, without the dialog redraw
  // of the seconds fields.
  EditInteger(EditNumber, DialogSpot(dialog, item), kDialogIntColumns,
              IntEdit(min, max, 1, FormatInteger), value);
}

void EnterDialogIntText(DialogRef dialog, const Rect& item, int32_t min, int32_t max,
                        int32_t* value) {
  EditInteger(EnterNumber, DialogSpot(dialog, item), kDialogIntColumns,
              IntEdit(min, max, 0, FormatInteger), value);
}

void EditDialogSeconds(DialogRef dialog, const Rect& item, int32_t min, int32_t max,
                       int32_t* value) {
  EditSeconds(EditNumber, dialog, item, min, max, value);
}

void EnterDialogSecondsText(DialogRef dialog, const Rect& item, int32_t min, int32_t max,
                            int32_t* value) {
  EditSeconds(EnterNumber, dialog, item, min, max, value);
}
