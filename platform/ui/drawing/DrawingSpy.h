// What the drawing layer tells an observer about the texts and pictures it draws: tests of the
// windows read a window's contents per pane from it instead of from pixels alone.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/UiTypes.h"

struct DrawnText {
  WindowRef window;
  Rect box;          // port coordinates: the text box, or the string's extent at the pen
  std::string utf8;
  int16_t font;
  int16_t size;
  int16_t face;
  bool boxed;        // drawn by TextBox (erased and centred or flush left), not at the pen
};

struct DrawnPicture {
  WindowRef window;
  int16_t id;
  Rect r;            // port coordinates
};

// Null members are not called. Main thread, as is the drawing.
struct DrawingSpy {
  void (*text)(const DrawnText& drawn) = nullptr;
  void (*picture)(const DrawnPicture& drawn) = nullptr;
};

// Installs the observer (a default-made one removes it).
void SetDrawingSpy(const DrawingSpy& spy);

// The drawing layer's reports; without an observer they do nothing.
void ReportDrawnText(const DrawnText& drawn);
void ReportDrawnPicture(const DrawnPicture& drawn);
