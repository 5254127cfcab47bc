// Regions: areas of any shape in local coordinates, built from rectangles and polygons.
#pragma once

#include "platform/ui/UiTypes.h"

struct RegionRecord;
using RgnHandle = RegionRecord*;

// Every function takes null as an empty region and ignores null destinations (main thread).
RgnHandle NewRgn();
void DisposeRgn(RgnHandle rgn);
void SetEmptyRgn(RgnHandle rgn);
void RectRgn(RgnHandle rgn, const Rect& r);
void PolygonRgn(RgnHandle rgn, const Point* points, int count);
void CopyRgn(RgnHandle from, RgnHandle to);
void UnionRgn(RgnHandle a, RgnHandle b, RgnHandle dst);
void SectRgn(RgnHandle a, RgnHandle b, RgnHandle dst);
void DiffRgn(RgnHandle a, RgnHandle b, RgnHandle dst);
void OffsetRgn(RgnHandle rgn, int16_t dh, int16_t dv);
bool PtInRgn(Point p, RgnHandle rgn);
bool EmptyRgn(RgnHandle rgn);
bool EqualRgn(RgnHandle a, RgnHandle b);
Rect GetRegionBounds(RgnHandle rgn);
