// Regions as QRegion records.
#include "platform/ui/drawing/Regions.h"

#include <QPolygon>

#include "platform/ui/windows/QtDesktop.h"

namespace {

// Wraps QRegion values in heap records that callers hold by handle. The combining and testing
// operations read their operands through Of, which turns null into an empty region and returns a
// value, so a destination may also be an operand: UnionRgn(a, b, a) has read both before it writes
// a. Each NewRgn needs one DisposeRgn, after which the handle must not be used.
QRegion Of(RgnHandle rgn) { return rgn != nullptr ? rgn->region : QRegion(); }

}  // namespace

RgnHandle NewRgn() { return new RegionRecord; }

void DisposeRgn(RgnHandle rgn) { delete rgn; }

void SetEmptyRgn(RgnHandle rgn) {
  if (rgn != nullptr) rgn->region = QRegion();
}

void RectRgn(RgnHandle rgn, const Rect& r) {
  if (rgn == nullptr) return;
  rgn->region = (r.right > r.left && r.bottom > r.top) ? QRegion(ToQRect(r)) : QRegion();
}

void PolygonRgn(RgnHandle rgn, const Point* points, int count) {
  if (rgn == nullptr) return;
  QPolygon polygon;
  for (int i = 0; points != nullptr && i < count; ++i) polygon << ToQPoint(points[i]);
  // Null points or a count of zero give an empty region. With odd-even filling, an area the
  // outline encloses twice is left out.
  rgn->region = QRegion(polygon, Qt::OddEvenFill);
}

void CopyRgn(RgnHandle from, RgnHandle to) {
  if (to != nullptr) to->region = Of(from);
}

void UnionRgn(RgnHandle a, RgnHandle b, RgnHandle dst) {
  if (dst != nullptr) dst->region = Of(a).united(Of(b));
}

void SectRgn(RgnHandle a, RgnHandle b, RgnHandle dst) {
  if (dst != nullptr) dst->region = Of(a).intersected(Of(b));
}

void DiffRgn(RgnHandle a, RgnHandle b, RgnHandle dst) {
  if (dst != nullptr) dst->region = Of(a).subtracted(Of(b));
}

void OffsetRgn(RgnHandle rgn, int16_t dh, int16_t dv) {
  if (rgn != nullptr) rgn->region.translate(dh, dv);
}

bool PtInRgn(Point p, RgnHandle rgn) { return Of(rgn).contains(ToQPoint(p)); }

bool EmptyRgn(RgnHandle rgn) { return Of(rgn).isEmpty(); }

bool EqualRgn(RgnHandle a, RgnHandle b) { return Of(a) == Of(b); }

Rect GetRegionBounds(RgnHandle rgn) {
  const QRegion r = Of(rgn);
  // Separate parts share one rectangle: columns 0 to 10 and 50 to 60 give 0 to 60.
  return r.isEmpty() ? Rect{} : ToRect(r.boundingRect());
}
