// The small value types the window layer speaks in: points, rectangles, colours and window handles.
// They carry no toolkit type, so code outside platform/ never sees Qt.
#pragma once

#include <cstdint>

// A point in pixels; v is vertical, h horizontal (the toolbox order).
struct Point {
  int16_t v = 0;
  int16_t h = 0;
};

// A rectangle; right and bottom are exclusive.
struct Rect {
  int16_t top = 0;
  int16_t left = 0;
  int16_t bottom = 0;
  int16_t right = 0;
};

// A colour with 16-bit channels.
struct RGBColor {
  uint16_t red = 0;
  uint16_t green = 0;
  uint16_t blue = 0;
};

// A window of the layer, by number; kNoWindow stands for none.
using WindowRef = int32_t;
constexpr WindowRef kNoWindow = -1;

inline bool PtInRect(Point p, const Rect& r) {
  return p.h >= r.left && p.h < r.right && p.v >= r.top && p.v < r.bottom;
}

inline Rect MakeRect(int left, int top, int right, int bottom) {
  return Rect{static_cast<int16_t>(top), static_cast<int16_t>(left), static_cast<int16_t>(bottom),
              static_cast<int16_t>(right)};
}
