// The Pattern editor's field rectangles and choice texts.
#include "ui/editors/PatternEditorPanes.h"

#include "data/libraries/EditorSelection.h"
#include "data/libraries/Libraries.h"

namespace {

// Holds the geometry and texts of the Pattern editor's fields. Horizontal spans come from tables
// indexed by field and vertical positions are computed from the row or map, so the layout and the
// picture get the same rectangles.
struct Span {
  int16_t left;
  int16_t right;
};

// In RowField order, so Direction at 300 comes before Panning at 266.
constexpr Span kRowSpans[kRowFields] = {{32, 92},   {98, 158},  {164, 192}, {198, 226},
                                        {232, 260}, {300, 328}, {266, 294}, {334, 394}};
constexpr Span kMapSpans[kMapFields] = {{32, 76}, {81, 109}, {114, 158}, {163, 207}};

}  // namespace

const char kDirectionTexts[4 * kDirectionStride] = "-->\0<--\0M->\0<-M";
char gFollowerTexts[12 * kFollowerStride];
// Entries are 16 bytes; the last spells out one zero fewer because the literal's own closing zero
// completes it.
const char kTargetTexts[8 * kTargetStride] =
    "---\0\0\0\0\0\0\0\0\0\0\0\0\0"
    "Offset\0\0\0\0\0\0\0\0\0\0"
    "Length\0\0\0\0\0\0\0\0\0\0"
    "Repeats\0\0\0\0\0\0\0\0\0"
    "Pitch Shift\0\0\0\0\0"
    "Amplitude\0\0\0\0\0\0\0"
    "Panning\0\0\0\0\0\0\0\0\0"
    "Direction\0\0\0\0\0\0";

Rect RowFieldRect(int row, RowField field) {
  const int y = 66 + 17 * row;
  return MakeRect(kRowSpans[field].left, y, kRowSpans[field].right, y + 12);
}

Rect MapFieldRect(int k, MapField field) {
  // Maps 0 and 1 stand one above the other on the left, 2 and 3 on the right.
  const int y = k % 2 == 0 ? 271 : 290;
  const int x0 = k < 2 ? 0 : 187;
  return MakeRect(kMapSpans[field].left + x0, y, kMapSpans[field].right + x0, y + 12);
}

PatternRecord* ShownPattern() {
  if (gCurrentPattern < 0 || gCurrentPattern >= gPatternCount || gCurrentPattern >= kMaxPatterns) return nullptr;
  return gPatterns[gCurrentPattern];
}
