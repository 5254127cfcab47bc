// Where the Pattern editor's fields are: the pane numbers of the number, the name, the ten
// element rows and the four controller maps, their rectangles and the choice texts they show.
#pragma once

#include <cstdint>

#include "app/windows/WindowRegistry.h"

constexpr int16_t kPatternEditorPaneCount = 128;
constexpr int16_t kPatternNumberPane = 1;
constexpr int16_t kPatternNamePane = 2;
constexpr int16_t kPatternRows = 10;

// The eight fields of an element row, in pane order (Direction's pane comes before Panning's
// although Panning stands left of it).
enum RowField : int16_t {
  kOffsetField,
  kLengthField,
  kRepeatsField,
  kPitchField,
  kAmplitudeField,
  kDirectionField,
  kPanningField,
  kFollowerField,
  kRowFields
};

// The four fields of a controller map, in pane order.
enum MapField : int16_t { kMapTypeField, kMapElementField, kMapLowField, kMapHighField, kMapFields };

constexpr int16_t kFirstRowPane = 19;
constexpr int16_t kFirstMapPane = 3;

constexpr int16_t RowPane(int row, RowField field) { return static_cast<int16_t>(kFirstRowPane + kRowFields * row + field); }
constexpr int16_t MapPane(int k, MapField field) { return static_cast<int16_t>(kFirstMapPane + kMapFields * k + field); }
// The row of an element pane (19..98) and the map of a map pane (3..18); -1 for other panes.
constexpr int RowOfPane(int16_t pane) { return pane >= 19 && pane <= 98 ? (pane - kFirstRowPane) / kRowFields : -1; }
constexpr int MapOfPane(int16_t pane) { return pane >= 3 && pane <= 18 ? (pane - kFirstMapPane) / kMapFields : -1; }

// Window rectangles of the fields.
Rect RowFieldRect(int row, RowField field);
Rect MapFieldRect(int k, MapField field);

// The choice texts: four directions, "--" and "Elem. 1".."Elem. 11", and the eight map targets.
constexpr int16_t kDirectionStride = 4;
constexpr int16_t kFollowerStride = 8;
constexpr int16_t kTargetStride = 16;
extern const char kDirectionTexts[4 * kDirectionStride];
extern char gFollowerTexts[12 * kFollowerStride];
extern const char kTargetTexts[8 * kTargetStride];

// The Pattern shown, null when the library holds none at the current index. Main thread.
struct PatternRecord;
PatternRecord* ShownPattern();
