// Drawing the Table editor's background picture.
#include "ui/editors/TableEditorPicture.h"

#include <initializer_list>
#include <utility>

#include "platform/ui/drawing/Drawing.h"
#include "platform/ui/drawing/ScratchPort.h"
#include "platform/ui/drawing/Text.h"
#include "ui/editors/TableEditorPanes.h"

namespace {

// Draws the Table editor's fixed background once into a scratch port and keeps it under a picture
// id. RegisterTableEditorPicture opens the port, DrawPicture fills it, and Button and Art draw
// each button from a short list of points. The rectangles come from TablePaneRect and
// TableGraphRect, so the art follows the layout. The values, the curve and the hilited button are
// not part of the picture.
constexpr int kWidth = 624;
constexpr int kHeight = 304;

// The frame lies one pixel outside the area, so filling the area later does not wipe it out. The
// graph at 32..589 gets a frame at 31..590.
void Outside(const Rect& r) { FrameRect(MakeRect(r.left - 1, r.top - 1, r.right + 1, r.bottom + 1)); }

void Label(const char* text, int left, int top, int right) {
  TextBox(text, MakeRect(left, top, right, top + 11), kTextCentre);
}

// A polyline inside a button's rectangle, its points given in 0..10 by 0..10 units.
void Art(const Rect& b, std::initializer_list<std::pair<int, int>> points) {
  bool first = true;
  for (const auto& [x, y] : points) {
    // Scales into the space within the one-pixel frame. For a button at 596..608, x = 0 gives 597
    // and x = 10 gives 597 + 90 / 10 = 606, while the frame takes columns 596 and 607.
    const int16_t h = static_cast<int16_t>(b.left + 1 + x * (b.right - b.left - 3) / 10);
    const int16_t v = static_cast<int16_t>(b.top + 1 + y * (b.bottom - b.top - 3) / 10);
    // The first point only places the pen; a line here would run in from the previous drawing.
    if (first) MoveTo(h, v);
    else LineTo(h, v);
    first = false;
  }
}

// The white fill goes first because it would cover the frame and the art, and the pen is left
// black for both.
void Button(const Rect& b, std::initializer_list<std::pair<int, int>> points) {
  RGBForeColor(kTableWhite);
  PaintRect(b);
  RGBForeColor(kTableBlack);
  FrameRect(b);
  Art(b, points);
}

void DrawPicture() {
  PenNormal();
  // EraseRect fills with the background colour, so the grey must be set before it.
  RGBBackColor(RGBColor{0xE000, 0xE000, 0xE000});
  EraseRect(MakeRect(0, 0, kWidth, kHeight));
  FrameRect(MakeRect(2, 2, kWidth - 2, kHeight - 2));
  TextFont(kGenevaFont);
  TextSize(9);
  TextFace(kBoldFace);
  Label("Table", 0, 13, 32);
  Label("Len", 212, 13, 240);
  Label("Modes", 584, 30, 620);
  Label("Make", 584, 132, 620);
  TextFace(0);
  for (int16_t pane : {kTableNumberPane, kTableNamePane, kTableLengthPane}) {
    const Rect r = TablePaneRect(pane);
    RGBForeColor(kTableWhite);
    PaintRect(r);
    RGBForeColor(kTableBlack);
    Outside(r);
  }
  Outside(TableGraphRect());
  Button(TablePaneRect(kFreehandModeButton), {{0, 8}, {2, 2}, {4, 6}, {6, 1}, {8, 7}, {10, 3}});    // freehand
  Button(TablePaneRect(kLinesModeButton), {{0, 9}, {4, 2}, {7, 7}, {10, 1}});                   // lines
  Button(TablePaneRect(kNumbersModeButton), {{2, 2}, {2, 9}, {8, 9}, {8, 2}, {2, 2}});            // numbers
  Button(TablePaneRect(kClearMarksButton), {{1, 1}, {9, 9}, {5, 5}, {9, 1}, {1, 9}});          // clear marks
  Button(TablePaneRect(kRampUpButton), {{0, 10}, {10, 0}});                                // ramp up
  Button(TablePaneRect(kRampDownButton), {{0, 0}, {10, 10}});                                // ramp down
  Button(TablePaneRect(kTriangleButton), {{0, 10}, {5, 0}, {10, 10}});                       // triangle
  Button(TablePaneRect(kRandomButton), {{0, 6}, {2, 1}, {3, 9}, {5, 3}, {7, 8}, {8, 0}, {10, 5}});  // random
  Button(TablePaneRect(kInterpolateButton), {{0, 8}, {3, 8}, {7, 2}, {10, 2}});                 // interpolate
  Button(TablePaneRect(kPageLeftPane), {{8, 0}, {0, 5}, {8, 10}, {8, 0}});                   // page left
  Button(TablePaneRect(kPageRightPane), {{0, 0}, {8, 5}, {0, 10}, {0, 0}});                 // page right
}

}  // namespace

void RegisterTableEditorPicture(int16_t pictId) {
  const ScratchPort scratch(kWidth, kHeight);
  // Without a port nothing is drawn or stored, and the caller is not told.
  if (!scratch.Open()) return;
  DrawPicture();
  scratch.Keep(pictId, MakeRect(0, 0, kWidth, kHeight));
  RGBBackColor(kTableWhite);
}
