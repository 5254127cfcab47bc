// Freehand and line strokes in the Table editor's graph.
#include "ui/editors/TableDrawingMouse.h"

#include <algorithm>

#include "app/windows/WindowRegistry.h"
#include "data/setup/PreferenceSettings.h"
#include "platform/ui/drawing/Drawing.h"
#include "platform/ui/drawing/Ports.h"
#include "platform/ui/events/MouseTracking.h"
#include "ui/editors/TableEditorDraw.h"
#include "ui/editors/TableEditorPanes.h"
#include "ui/editors/TableEditorState.h"
#include "ui/editors/TableReadout.h"
#include "ui/editors/TableUndo.h"

namespace {

// Table values are kept within 0..127, however far a line's slope carries past an end.
float Clamped(double value) { return static_cast<float>(std::clamp(value, 0.0, 127.0)); }

bool Same(Point a, Point b) { return a.h == b.h && a.v == b.v; }

// The mark under a click in lines mode flips; two pixels at the graph's foot show it.
void FlipMark(const TableGraph& g, Point click) {
  const int32_t index = static_cast<int32_t>(g.X(click.h));
  // The marks are indexed by table position, so a click that maps outside the array is dropped
  // before it is used.
  if (index < 0 || index >= kTableValueCount) return;
  gTableMarks[index] = gTableMarks[index] != 0 ? 0 : 1;
  RGBForeColor(gTableMarks[index] != 0 ? kTableMarkColour : kTableWhite);
  PaintRect(MakeRect(click.h, g.r.bottom - 2, click.h + 1, g.r.bottom));
  RGBForeColor(kTableBlack);
}

void Publish(TableRecord& table, const float* work, const TableStroke& s) {
  // A step may cover no index, as when the mouse moves within one value's width; then nothing is
  // written.
  if (s.to > s.from) WriteTableValues(table, work, s.from, s.to - s.from);
}

void DrawLines(TableRecord& table, const TableGraph& g, Point click, float* work) {
  FlipMark(g, click);
  // The segment starts at the anchor. If the mouse goes from pixel 10 right to 20 and back to 18,
  // the anchor moves to the point at 20, and the stretch from 10 to 20 keeps its line.
  Point anchor = click;
  Point previous = click;
  while (StillDown()) {
    Point m;
    GetMouse(&m);
    // Points outside the graph are skipped here, whereas freehand strokes pull them to the edge.
    if (!PtInRect(m, g.r) || Same(m, previous)) continue;
    // A turn starts a new straight segment at the point where it turned.
    if ((previous.h > anchor.h && m.h < previous.h) || (previous.h < anchor.h && m.h > previous.h)) anchor = previous;
    // The whole stretch from the anchor is computed again at each move, so the segment swings with
    // the mouse until a turn fixes it.
    Publish(table, work, LineStep(work, g, anchor, m));
    DrawTableData();
    previous = m;
  }
}

void DrawFreehand(TableRecord& table, const TableGraph& g, Point click, float* work) {
  // FreehandStep needs both points inside the graph, so the starting point is clamped like those
  // that follow.
  Point previous = ClampIntoGraph(click, g.r);
  while (StillDown()) {
    Point m;
    GetMouse(&m);
    const Point n = ClampIntoGraph(m, g.r);
    if (Same(n, previous)) continue;
    const TableStroke s = FreehandStep(work, g, previous, n);
    Publish(table, work, s);
    DrawTableReadout(s.x, static_cast<float>(s.y));
    DrawTableData();
    previous = n;
  }
}

}  // namespace

Point ClampIntoGraph(Point p, const Rect& graph) {
  return Point{static_cast<int16_t>(std::clamp<int>(p.v, graph.top, graph.bottom - 1)),
               static_cast<int16_t>(std::clamp<int>(p.h, graph.left, graph.right - 1))};
}

TableStroke FreehandStep(float* v, const TableGraph& g, Point p, Point n) {
  TableStroke s;
  // Without this case the slope below would divide by zero.
  if (n.h == p.h) {
    const int32_t i = std::clamp(static_cast<int32_t>(g.X(n.h)), 0, g.length - 1);
    v[i] = Clamped(g.Y(n.v));
    return {i, i + 1, i, g.Y(n.v)};
  }
  // Ordered from left to right, so one ascending loop serves strokes in both directions.
  const Point a = n.h > p.h ? p : n;
  const Point b = n.h > p.h ? n : p;
  double xa = g.X(a.h);
  double xb = g.X(b.h);
  const double ya = g.Y(a.v);
  const double yb = g.Y(b.v);
  const double slope = (yb - ya) / (xb - xa);
  xa = std::max(xa, 0.0);
  xb = std::min(xb, static_cast<double>(g.length - 1));
  const int32_t first = static_cast<int32_t>(xa);
  const int32_t end = static_cast<int32_t>(xb);
  // The end index is left out; in a stroke to the right the next step starts there. From index 10
  // at 40 to index 14 at 60 the slope is 5, and 10 to 13 get 40, 45, 50 and 55.
  for (int32_t i = first; i < end; ++i) v[i] = Clamped(ya + slope * (i - first));
  s.from = first;
  // Keeps from <= to. When both points fall on the same index the two are equal and the stroke is
  // empty.
  s.to = std::max(first, end);
  s.x = end;
  s.y = yb;
  return s;
}

TableStroke LineStep(float* v, const TableGraph& g, Point anchor, Point mouse) {
  TableStroke s;
  const double x0 = g.X(anchor.h);
  const double x1 = g.X(mouse.h);
  const double y0 = g.Y(anchor.v);
  const double y1 = g.Y(mouse.v);
  const int32_t start = static_cast<int32_t>(x0);
  // Right: start .. int(x1) - 1; left: start down to int(x1) + 1.
  const int32_t low = mouse.h > anchor.h ? start : static_cast<int32_t>(x1) + 1;
  // The mouse's own index is left out both ways: from anchor 10 to 15 the range is 10 to 14, from
  // anchor 20 to 15 it is 16 to 20.
  const int32_t high = mouse.h > anchor.h ? static_cast<int32_t>(x1) : start + 1;
  s.from = std::clamp(low, 0, g.length);
  // Taking s.from as the lower bound keeps the range from turning negative, and g.length keeps
  // writes within the Table's present length.
  s.to = std::clamp(high, s.from, g.length);
  // Also guards the division below, since x1 equals x0 when the mouse is straight above or below
  // the anchor.
  if (mouse.h == anchor.h || s.to == s.from) return {};
  const double slope = (y1 - y0) / (x1 - x0);
  // Counting from start gives the anchor's index y0 in both directions. With 100 at index 20 and
  // 50 at 15 the slope is 10, and index 16 gets 60.
  for (int32_t i = s.from; i < s.to; ++i) v[i] = Clamped(y0 + slope * (i - start));
  s.x = static_cast<int32_t>(x1);
  s.y = y1;
  return s;
}

void DrawTableWithMouse(int16_t) {
  TableRecord* table = ShownTable();
  if (!table || gTableEditorMode == kTableNumbersMode || gWindows[kTableWindow].window == kNoWindow) return;
  // Taken once before the button is tracked, so one undo takes back the whole stroke.
  SaveTableUndo();
  // GlobalToLocal converts for the current port, so the Table window's port must be set first.
  SetPort(gWindows[kTableWindow].window);
  Point click = gClickPoint;
  GlobalToLocal(&click);
  const TableGraph g{TableGraphRect(), TableLength(*table)};
  float work[kTableValueCount];
  // The strokes change this copy step by step and publish only the range each step touched.
  ReadTableValues(*table, work);
  if (gTableEditorMode == kTableLinesMode) DrawLines(*table, g, click, work);
  else DrawFreehand(*table, g, click, work);
}
