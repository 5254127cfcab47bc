// Drawing a Table with the mouse in the graph: freehand strokes and chains of straight lines.
#pragma once

#include <cstdint>

#include "platform/ui/UiTypes.h"

// The graph's scales for a Table of `length` values: a window point (h, v) stands for the
// fractional index X(h) and the value Y(v).
struct TableGraph {
  Rect r;
  int32_t length;
  double X(int h) const { return static_cast<double>(length) / (r.right - r.left) * (h - r.left); }
  double Y(int v) const { return 127.0 - (v - r.top) / ((r.bottom - r.top - 1) / 127.0); }
};

// What one step wrote: indexes from..to - 1 (none when equal), and the readout's X and Y.
struct TableStroke {
  int32_t from = 0;
  int32_t to = 0;
  int32_t x = 0;
  double y = 0.0;
};

// The point held inside the graph's rectangle.
Point ClampIntoGraph(Point p, const Rect& graph);
// Freehand: the values between the previous position p and the new one n (both inside the
// graph) on the straight line joining them; straight above or below, the one value at n.
TableStroke FreehandStep(float* v, const TableGraph& g, Point p, Point n);
// Lines mode: the values from the anchor towards the mouse on the line through both; nothing
// when the mouse is straight above or below the anchor.
TableStroke LineStep(float* v, const TableGraph& g, Point anchor, Point mouse);

// The graph's click handler in freehand and lines modes (main thread); nothing in numbers mode.
void DrawTableWithMouse(int16_t pane);
