// The Pattern editor's panes and choice texts.
#include "ui/editors/PatternEditorLayout.h"

#include <cstdio>

#include "app/fields/ChoiceTables.h"
#include "app/windows/WindowRegistry.h"
#include "platform/ui/drawing/Text.h"
#include "ui/editors/PatternEditorPanes.h"
#include "ui/editors/PatternEditorPicture.h"
#include "ui/editors/PatternUndo.h"

namespace {

// Prepares the Pattern editor's window at start-up. Panes are allocated first, because Place and
// Choices write straight into them, and then receive their rectangles, text style and choice
// tables. The picture is drawn from the same rectangle functions, so fields and frames match.
constexpr WindowNumber kWindow = kPatternEditorWindow;

Pane* Place(int16_t pane, const Rect& r) {
  Pane* p = PaneOf(kWindow, pane);
  // The region is made once and reused if the pane already has one.
  if (!p->area) p->area = NewRgn();
  RectRgn(p->area, r);
  p->font = kHelveticaFont;
  p->textSize = 10;
  p->face = 0;
  return p;
}

void Choices(Pane* p, const char* table, int16_t stride) {
  p->stringTable = table;
  p->stride = stride;
}

void FillFollowerTexts() {
  std::snprintf(gFollowerTexts, kFollowerStride, "--");
  for (int n = 1; n <= 11; ++n) {
    char text[16];
    std::snprintf(text, sizeof text, "Elem. %d", n);
    // Copied by character because "Elem. 10" and "Elem. 11" fill all 8 bytes and leave no room for
    // a closing zero; snprintf into the entry would cut both to "Elem. 1". Shorter texts bring
    // their zero along.
    for (int i = 0; i < kFollowerStride; ++i) gFollowerTexts[n * kFollowerStride + i] = text[i];
  }
}

}  // namespace

bool LayoutPatternEditor() {
  if (!AllocateWindowPanes(kWindow)) return false;
  FillFollowerTexts();
  RegisterChoiceTable(kDirectionTexts, kDirectionStride, 4);
  RegisterChoiceTable(gFollowerTexts, kFollowerStride, 12);
  RegisterChoiceTable(kTargetTexts, kTargetStride, 8);
  Place(kPatternNumberPane, MakeRect(15, 10, 44, 22));
  Place(kPatternNamePane, MakeRect(51, 10, 157, 22));
  for (int k = 0; k < kPatternMapCount; ++k) {
    for (int16_t f = 0; f < kMapFields; ++f) Place(MapPane(k, static_cast<MapField>(f)), MapFieldRect(k, static_cast<MapField>(f)));
    Pane* type = PaneOf(kWindow, MapPane(k, kMapTypeField));
    Choices(type, kTargetTexts, kTargetStride);
    // Must follow Place, which sets size 10.
    type->textSize = 9;
  }
  for (int row = 0; row < kPatternRows; ++row) {
    for (int16_t f = 0; f < kRowFields; ++f) Place(RowPane(row, static_cast<RowField>(f)), RowFieldRect(row, static_cast<RowField>(f)));
    Choices(PaneOf(kWindow, RowPane(row, kDirectionField)), kDirectionTexts, kDirectionStride);
    Choices(PaneOf(kWindow, RowPane(row, kFollowerField)), gFollowerTexts, kFollowerStride);
  }
  RegisterPatternEditorPicture(gWindows[kWindow].pictId);
  ResetPatternUndo();
  return true;
}
