// The Table editor's panes, the number cells' and the graph's rectangles, its modes and colours.
#pragma once

#include <cstdint>

#include "app/windows/WindowRegistry.h"

constexpr WindowNumber kTableWindow = kTableEditorWindow;

constexpr int16_t kTableNumberPane = 1;
constexpr int16_t kTableNamePane = 2;
constexpr int16_t kTableLengthPane = 3;
constexpr int16_t kTableReadoutPane = 4;
constexpr int16_t kTableLeftLabelPane = 5;
constexpr int16_t kTableRightLabelPane = 6;
constexpr int16_t kNumbersModeButton = 7;
constexpr int16_t kFreehandModeButton = 8;
constexpr int16_t kLinesModeButton = 9;
constexpr int16_t kClearMarksButton = 10;
constexpr int16_t kRampUpButton = 11;
constexpr int16_t kRampDownButton = 12;
constexpr int16_t kTriangleButton = 13;
constexpr int16_t kRandomButton = 14;
constexpr int16_t kInterpolateButton = 15;
constexpr int16_t kTableHotArea = 16;
constexpr int16_t kPageLeftPane = 17;
constexpr int16_t kPageRightPane = 18;
constexpr int16_t kFirstCellPane = 19;
constexpr int kTableCellCount = 128;  // one page of the number grid
constexpr int16_t kTableGraphPane = 147;

// gTableEditorMode.
constexpr int32_t kTableFreehandMode = 0;
constexpr int32_t kTableNumbersMode = 1;
constexpr int32_t kTableLinesMode = 2;

// The rectangle of panes 1..18 and of the graph as the layout gives them; empty for another.
Rect TablePaneRect(int16_t pane);

// Number cell k (0..127): row k div 10, column k mod 10.
inline Rect TableCellRect(int k) {
  const int r = k / 10;
  const int c = k % 10;
  return MakeRect(38 + 55 * c, 49 + 18 * r, 90 + 55 * c, 61 + 18 * r);
}
inline Rect TableGraphRect() { return MakeRect(32, 43, 589, 282); }

// The cell of a pane, -1 for a pane that is none.
inline int TableCellOfPane(int16_t pane) {
  return pane >= kFirstCellPane && pane < kFirstCellPane + kTableCellCount ? pane - kFirstCellPane : -1;
}

constexpr RGBColor kTableBackground{55000, 55000, 65535};
constexpr RGBColor kTableGreater{48000, 0, 0};
constexpr RGBColor kTableSmaller{8000, 32000, 8000};
constexpr RGBColor kTableEqual{8000, 8000, 8000};
constexpr RGBColor kTableMarkColour{48000, 0, 0};
constexpr RGBColor kTableBlack{0, 0, 0};
constexpr RGBColor kTableWhite{0xFFFF, 0xFFFF, 0xFFFF};
