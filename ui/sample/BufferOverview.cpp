// The view, the strip and the range readouts. The Sample Buffer is read column by column;
// while a voice records (the one writer off the main thread) each column's read is one short
// hold of the engine lock.
#include "ui/sample/BufferOverview.h"

#include <algorithm>
#include <atomic>
#include <cinttypes>
#include <cstdio>

#include "app/windows/Panes.h"
#include "app/windows/WindowRegistry.h"
#include "data/libraries/EditorSelection.h"
#include "data/libraries/Libraries.h"
#include "data/records/ZoneRecord.h"
#include "data/samples/SampleBufferFlags.h"
#include "data/samples/StatusScale.h"
#include "data/setup/Preferences.h"
#include "data/setup/PresetStore.h"
#include "engine/memory/AudioMemory.h"
#include "engine/voices/VoicePool.h"
#include "platform/realtime/EngineLock.h"
#include "platform/ui/drawing/Drawing.h"
#include "ui/sample/BufferHeights.h"
#include "ui/sample/StatusColours.h"
#include "ui/sample/StatusPanes.h"
#include "ui/sample/StatusRange.h"

// Draws the Status window's view and strip in two steps: samples become signed pixel heights in
// the column caches, and the columns are then drawn from there. DrawBufferOverview and
// DrawBufferStrip refill their cache first, while DrawZoneRegionOnOverview and RedrawBufferStrip
// use what it already holds. The cache must therefore have been filled for the present geometry
// and range before those two are called. Pane geometry, view start and frames per pixel come from
// shared Status globals.
int8_t gViewColumnCache[kStatusColumns][2];
int8_t gStripColumnCache[kStatusColumns];

namespace {

constexpr double kFramesPerKSample = 1024.0;
constexpr double kFramesPerSecond = 44100.0;

struct FramePair {
  int16_t left = 0;
  int16_t right = 0;
};

// The frame's two samples; silence outside the buffer.
FramePair ReadFrame(int64_t frame) {
  if (gSampleBuffer == nullptr || frame < 0 || frame >= gSampleFrames) return {};
  // Read once into a local, so that lock and unlock stay paired even if the voice count changes in
  // between.
  const bool recording = gRecordingVoiceCount.load(std::memory_order_acquire) > 0;
  if (recording) LockEngine();
  // The buffer is interleaved, left before right: frame 3 is entries 6 and 7.
  const FramePair pair{gSampleBuffer[2 * frame], gSampleBuffer[2 * frame + 1]};
  if (recording) UnlockEngine();
  return pair;
}

// The clamp keeps each column index inside the caches; a negative width gives no columns.
int ViewColumns() { return std::clamp<int>(gStatusGeometry.viewWidth, 0, kStatusColumns); }
int StripColumns() { return std::clamp<int>(gStatusGeometry.stripWidth, 0, kStatusColumns); }

// One column from its baseline: a dash for 0, else a line of `height` pixels, up for positive.
void DrawColumn(int x, int base, int height) {
  MoveTo(static_cast<int16_t>(x), static_cast<int16_t>(base));
  if (height == 0)
    Line(1, 0);
  else
    LineTo(static_cast<int16_t>(x), static_cast<int16_t>(base - height));
}

void FillBackground(const Rect& r) {
  PenNormal();
  RGBForeColor(kBufferBackground);
  PaintRect(r);
}

void DrawViewColumns(int from, int to) {
  const StatusGeometry& g = gStatusGeometry;
  // Each channel has half the view, with its baseline in the middle of that half. For a view 100
  // pixels high that ends at 200, the left baseline is 125 and the right one 175.
  const int leftBase = g.viewBottom - 3 * g.viewHeight / 4;
  const int rightBase = g.viewBottom - g.viewHeight / 4;
  // Both ends are limited here, and an empty or reversed range draws nothing.
  for (int i = std::max(from, 0); i < std::min(to, ViewColumns()); ++i) {
    DrawColumn(g.viewLeft + i, leftBase, gViewColumnCache[i][0]);
    DrawColumn(g.viewLeft + i, rightBase, gViewColumnCache[i][1]);
  }
}

// The column of a frame in the view, in 64 bits, clamped to -1..width + 1.
int ViewColumnOf(int32_t frame) {
  // At least one frame per pixel, which keeps the division away from zero. With a view start of
  // 1000 and 10 frames per pixel, frame 1500 falls on column 50.
  const double perPixel = std::max(1.0f, gStatusViewFramesPerPixel);
  const double column = (static_cast<double>(frame) - gStatusViewStart) / perPixel;
  return static_cast<int>(std::clamp(column, -1.0, static_cast<double>(ViewColumns() + 1)));
}

// The view's columns from the cache: black outside the zone to edit's region, its colour inside.
void DrawRegionColumns() {
  const int width = ViewColumns();
  const int32_t zone = gZoneToEdit.load(std::memory_order_acquire);
  // Without a usable zone both edges stay at the width: the first black pass then draws the whole
  // view, and the other two passes are empty.
  int p0 = width;
  int p1 = width;
  if (zone >= 0 && zone < gZoneCount && gZones[zone] != nullptr) {
    int32_t start = 0;
    int32_t end = 0;
    {
      // Both ends are read in one hold so that they belong together; the drawing waits until the
      // lock is released.
      const EngineLockHold hold;
      start = gZones[zone]->play.start;
      end = gZones[zone]->play.end;
    }
    p0 = ViewColumnOf(start);
    p1 = ViewColumnOf(end);
  }
  RGBForeColor(kStatusBlack);
  // In a view of 400 columns with a region from 50 to 120, columns 0..49 and 120..399 are black
  // and 50..119 take the zone's colour.
  if (p0 >= 1) DrawViewColumns(0, std::min(p0, width));
  DrawViewColumns(std::max(p1, 0), width);
  RGBForeColor(ZoneColourOf(zone));
  DrawViewColumns(std::clamp(p0, 0, width), std::clamp(p1, 0, width));
}

// The readout text of a frame count: "%d" of kSamples or "%4.3f" of seconds.
void FormatFrames(int64_t frames, char* out, int size) {
  // 44100 frames read "43" in kSamples, as the division drops the rest, and "1.000" in seconds.
  if (gPreferences.showLengthInKSamples != 0)
    std::snprintf(out, static_cast<size_t>(size), "%" PRId64, frames / 1024);
  else
    std::snprintf(out, static_cast<size_t>(size), "%4.3f", static_cast<double>(frames) / kFramesPerSecond);
}

}  // namespace

void DrawStatusRangeReadouts() {
  char text[32];
  RGBForeColor(kStatusBlack);
  FormatFrames(gStatusRangeStart, text, sizeof text);
  DrawPaneText(kStatusWindow, kRangeStartPane, text);
  // Widened before the addition, so that start plus length cannot overflow 32 bits.
  FormatFrames(static_cast<int64_t>(gStatusRangeStart) + gStatusRangeLength, text, sizeof text);
  DrawPaneText(kStatusWindow, kRangeEndPane, text);
}

void DrawBufferOverview() {
  const StatusGeometry& g = gStatusGeometry;
  RGBColor saved;
  GetForeColor(&saved);
  FillBackground(g.view);
  const double perPixel = gStatusViewFramesPerPixel;
  for (int i = 0; i < ViewColumns(); ++i) {
    // Each column shows the single frame at its left edge, not a peak: at 2.5 frames per pixel
    // column 3 reads view start + 7, and the frames between columns are not looked at.
    const FramePair pair = ReadFrame(gStatusViewStart + static_cast<int64_t>(perPixel * i));
    // The cache holds signed bytes. A height is at most a quarter of the view's, so views of up to
    // 511 pixels fit.
    gViewColumnCache[i][0] = static_cast<int8_t>(ViewColumnHeight(pair.left, g.viewHeight));
    gViewColumnCache[i][1] = static_cast<int8_t>(ViewColumnHeight(pair.right, g.viewHeight));
  }
  DrawRegionColumns();
  RGBForeColor(saved);
  gRedrawBufferOverview.store(0, std::memory_order_release);
  DrawStatusRangeReadouts();
  // The readouts leave black as the foreground colour, so the caller's colour is put back once
  // more.
  RGBForeColor(saved);
}

void DrawZoneRegionOnOverview() {
  RGBColor saved;
  GetForeColor(&saved);
  // The old columns are painted over first, since a moved region changes colours while the cached
  // heights stay the same.
  FillBackground(gStatusGeometry.view);
  DrawRegionColumns();
  DrawStatusRangeReadouts();
  RGBForeColor(saved);
}

void DrawStripColumns(int from, int to, bool red) {
  const StatusGeometry& g = gStatusGeometry;
  const int base = g.stripBottom - g.stripHeight / 2;
  RGBForeColor(red ? kStatusRed : kStatusBlack);
  // Window coordinates become cache indexes: with the strip's left edge at 10, a `from` of 30
  // starts at column 20.
  const int first = std::max(from - g.stripLeft, 0);
  const int last = std::min(to - g.stripLeft, StripColumns());
  for (int x = first; x < last; ++x) DrawColumn(g.stripLeft + x, base, gStripColumnCache[x]);
}

void RedrawBufferStrip() {
  const StatusGeometry& g = gStatusGeometry;
  RGBColor saved;
  GetForeColor(&saved);
  FillBackground(g.strip);
  DrawStripColumns(g.stripLeft, g.stripLeft + StripColumns(), false);
  // The range goes over the black columns at the same pixels, so it has to be drawn second.
  DrawStripColumns(gStatusRangeMarker[0], gStatusRangeMarker[1], true);
  RGBForeColor(saved);
}

void DrawBufferStrip() {
  const double perPixel = gStatusStripFramesPerPixel;
  for (int x = 0; x < StripColumns(); ++x) {
    const FramePair pair = ReadFrame(static_cast<int64_t>(perPixel * x));
    gStripColumnCache[x] = static_cast<int8_t>(StripColumnHeight(pair.left, pair.right, gStatusGeometry.stripHeight));
  }
  RedrawBufferStrip();
}
