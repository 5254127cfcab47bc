// The one observer of drawn texts and pictures.
#include "platform/ui/drawing/DrawingSpy.h"

namespace {
DrawingSpy gSpy;
}  // namespace

void SetDrawingSpy(const DrawingSpy& spy) { gSpy = spy; }

void ReportDrawnText(const DrawnText& drawn) {
  if (gSpy.text != nullptr) gSpy.text(drawn);
}

void ReportDrawnPicture(const DrawnPicture& drawn) {
  if (gSpy.picture != nullptr) gSpy.picture(drawn);
}
