// The Status window's pictures of the Sample Buffer: the large view of the Status range with
// the edited zone's region in its colour, the whole-buffer strip with the range in red, and
// the range's start and end readouts.
#pragma once

#include <cstdint>

// Columns kept per view and per strip; wider panes draw no further.
constexpr int kStatusColumns = 1024;

// Main thread, every function below, drawing into the Status window's port.
// The view from the Sample Buffer; clears gRedrawBufferOverview and draws the readouts.
void DrawBufferOverview();
// The view from its column cache, with the region of the zone to edit in its colour.
void DrawZoneRegionOnOverview();
// The strip from the Sample Buffer, and from its cache.
void DrawBufferStrip();
void RedrawBufferStrip();
// The strip's columns from..to - 1 (window coordinates, clamped to the strip) from the cache,
// in red or black.
void DrawStripColumns(int from, int to, bool red);
// Panes 45 and 46: the range's start and its end (start + length).
void DrawStatusRangeReadouts();

// The heights last drawn: two per view column (left, right) and one per strip column.
extern int8_t gViewColumnCache[kStatusColumns][2];
extern int8_t gStripColumnCache[kStatusColumns];
