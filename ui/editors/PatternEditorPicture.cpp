// Drawing the Pattern editor's background picture.
#include "ui/editors/PatternEditorPicture.h"

#include <cstdio>

#include "data/records/PatternRecord.h"
#include "platform/ui/drawing/Drawing.h"
#include "platform/ui/drawing/ScratchPort.h"
#include "platform/ui/drawing/Text.h"
#include "ui/editors/PatternEditorPanes.h"

namespace {

// Draws the fixed background of the Pattern editor into a scratch port and keeps it under the
// given picture number. Titles and frames take their places from RowFieldRect and MapFieldRect, so
// they move with the fields. When the scratch port does not open, no picture is stored.
constexpr int kWidth = 400;
constexpr int kHeight = 310;

void Title(const char* text, int left, int top, int right) {
  TextBox(text, MakeRect(left, top, right, top + 11), kTextCentre);
}

// A frame one pixel outside a field.
void Frame(const Rect& r) { FrameRect(MakeRect(r.left - 1, r.top - 1, r.right + 1, r.bottom + 1)); }

void DrawPicture() {
  PenNormal();
  // EraseRect fills with the background colour, so the grey must be set first;
  // RegisterPatternEditorPicture sets white again afterwards.
  RGBBackColor(RGBColor{0xE000, 0xE000, 0xE000});
  EraseRect(MakeRect(0, 0, kWidth, kHeight));
  FrameRect(MakeRect(2, 2, kWidth - 2, kHeight - 2));
  TextFont(kHelveticaFont);
  TextSize(9);
  TextFace(kBoldFace);
  Title("Pattern", 15, 24, 157);
  const char* columns[kRowFields] = {"Offset", "Length", "Rep.", "Pitch", "Ampl.", "Dir.", "Pan", "Follower"};
  for (int16_t f = 0; f < kRowFields; ++f) {
    // Row 0 stands for the whole column, since all rows share the same spans.
    const Rect r = RowFieldRect(0, static_cast<RowField>(f));
    Title(columns[f], r.left - 2, 52, r.right + 2);
  }
  TextFace(0);
  for (int row = 0; row < kPatternRows; ++row) {
    char number[4];
    std::snprintf(number, sizeof number, "%d", row + 1);
    // Repeats the row spacing of RowFieldRect, so the two must change together: row 9 starts at 66
    // + 153 = 219.
    Title(number, 6, 66 + 17 * row, 28);
    for (int16_t f = 0; f < kRowFields; ++f) Frame(RowFieldRect(row, static_cast<RowField>(f)));
  }
  MoveTo(6, 246);
  LineTo(kWidth - 6, 246);
  TextFace(kBoldFace);
  const char* mapColumns[kMapFields] = {"Target", "Elem.", "Low", "High"};
  // Steps by two because maps 0 and 2 head the two columns; each column is titled once.
  for (int k = 0; k < kPatternMapCount; k += 2)
    for (int16_t f = 0; f < kMapFields; ++f) {
      const Rect r = MapFieldRect(k, static_cast<MapField>(f));
      Title(mapColumns[f], r.left, 257, r.right);
    }
  TextFace(0);
  for (int k = 0; k < kPatternMapCount; ++k)
    for (int16_t f = 0; f < kMapFields; ++f) Frame(MapFieldRect(k, static_cast<MapField>(f)));
  // These two rectangles are the ones LayoutPatternEditor gives the number and name panes and must
  // stay equal to them.
  Frame(MakeRect(15, 10, 44, 22));
  Frame(MakeRect(51, 10, 157, 22));
}

}  // namespace

void RegisterPatternEditorPicture(int16_t pictId) {
  const ScratchPort scratch(kWidth, kHeight);
  if (!scratch.Open()) return;
  DrawPicture();
  scratch.Keep(pictId, MakeRect(0, 0, kWidth, kHeight));
  RGBBackColor(RGBColor{0xFFFF, 0xFFFF, 0xFFFF});
}
