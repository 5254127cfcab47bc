// DrawSampleWaveform, DrawWaveformColumns and the waveform's geometry.
#include "ui/sample/SampleWaveform.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/menus/OptionsToggles.h"
#include "data/libraries/EditorSelection.h"
#include "data/libraries/Libraries.h"
#include "data/records/ColourTables.h"
#include "data/samples/SampleBufferSize.h"
#include "data/samples/SampleEditorState.h"
#include "data/setup/Preferences.h"
#include "engine/memory/AudioMemory.h"
#include "engine/voices/VoicePool.h"
#include "platform/realtime/EngineLock.h"
#include "platform/ui/drawing/Drawing.h"
#include "platform/ui/drawing/Text.h"
#include "ui/sample/SampleEditorPanes.h"
#include "ui/sample/SampleReadouts.h"
#include "ui/sample/SampleSelectionZones.h"
#include "ui/sample/SampleView.h"

namespace {

// A column's heights in pixels; `inside` is false when its first frame lies at or past the end.
struct ColumnHeights {
  // Signed heights: DrawJoinedLine subtracts them from the centre line, so a positive sample lies
  // above it, while DrawPeakLines draws them in both directions.
  int16_t left = 0;
  int16_t right = 0;
  bool inside = false;
};

constexpr int32_t kRulerStep = 50;
constexpr int32_t kTickHeight = 10;
constexpr int32_t kLabelGap = 4;
// Peaks are searched in steps of this many frames, which keeps wide columns cheap; a column of up
// to 10 frames is therefore represented by its first frame.
constexpr int32_t kPeakStride = 10;
constexpr int32_t kJoinedLimit = 9;

int16_t Height(int16_t sample, int32_t divisor) { return static_cast<int16_t>(sample / divisor); }

// While a voice records, the buffer is read in short holds of gEngineLock, a column at a time.
bool Recording() { return gRecordingVoiceCount.load(std::memory_order_acquire) > 0; }

ColumnHeights ReadColumn(const WaveformGeometry& g, int64_t f) {
  ColumnHeights h;
  if (f < 0 || f >= gSampleFrames || gSampleBuffer == nullptr) return h;
  h.inside = true;
  if (g.framesPerColumn == 1) {
    // The buffer is interleaved stereo, so frame f has its left sample at 2f and its right one at
    // 2f + 1.
    h.left = Height(gSampleBuffer[2 * f], g.divisor);
    h.right = Height(gSampleBuffer[2 * f + 1], g.divisor);
    return h;
  }
  int16_t peak[2] = {0, 0};
  // A column that straddles the buffer's end searches just the frames that exist.
  const int64_t end = std::min<int64_t>(f + g.framesPerColumn, gSampleFrames);
  for (int64_t k = f; k < end; k += kPeakStride)
    for (int c = 0; c < 2; ++c) {
      const int16_t v = gSampleBuffer[2 * k + c];
      // Compared by magnitude but kept with its sign, starting from 0 for a silent column.
      if (std::abs(static_cast<int32_t>(v)) > std::abs(static_cast<int32_t>(peak[c]))) peak[c] = v;
    }
  h.left = Height(peak[0], g.divisor);
  h.right = Height(peak[1], g.divisor);
  return h;
}

ColumnHeights ReadColumnMaybeLocked(const WaveformGeometry& g, int64_t f, bool lock) {
  if (!lock) return ReadColumn(g, f);
  // Held for the reading of one column and released on return, so no drawing happens inside it.
  const EngineLockHold hold;
  return ReadColumn(g, f);
}

// The peak lines of a column around both centre lines.
void DrawPeakLines(const WaveformGeometry& g, int16_t x, const ColumnHeights& h) {
  MoveTo(x, static_cast<int16_t>(g.yLeft));
  Line(0, h.left);
  // Line moves the pen, so it goes back to the centre before the mirrored half is drawn.
  MoveTo(x, static_cast<int16_t>(g.yLeft));
  Line(0, static_cast<int16_t>(-h.left));
  MoveTo(x, static_cast<int16_t>(g.yRight));
  Line(0, h.right);
  MoveTo(x, static_cast<int16_t>(g.yRight));
  Line(0, static_cast<int16_t>(-h.right));
}

// The joined line of one-frame columns from the previous heights to these.
void DrawJoinedLine(const WaveformGeometry& g, int16_t x, const ColumnHeights& previous, const ColumnHeights& h) {
  // With the centre at y 50, a previous height of 10 and a present one of -5, the line runs from y
  // 40 at x to y 55 at x + 1.
  MoveTo(x, static_cast<int16_t>(g.yLeft - previous.left));
  LineTo(static_cast<int16_t>(x + 1), static_cast<int16_t>(g.yLeft - h.left));
  MoveTo(x, static_cast<int16_t>(g.yRight - previous.right));
  LineTo(static_cast<int16_t>(x + 1), static_cast<int16_t>(g.yRight - h.right));
}

// The column of a frame, toward zero, in 64 bits.
int64_t ColumnOf(const WaveformGeometry& g, int64_t frame) { return (frame - g.base) / g.framesPerColumn; }

// The edited zone's columns: its entry of the zone colours while zone colouring is on, else
// black (the table has no entry 255 to stand for "no colour").
RGBColor ZoneColour(const ZoneRecord* zone) {
  if (gSampleZoneColouring == 0 || zone == nullptr) return kSampleBlack;
  return gZoneColours[ColourEntryOf(zone->index + 1)];
}

void DrawRuler(const WaveformGeometry& g, int32_t i, int64_t f) {
  const int16_t x = static_cast<int16_t>(g.left + i);
  MoveTo(x, static_cast<int16_t>(g.bottom - 2));
  Line(0, static_cast<int16_t>(-kTickHeight));
  char label[8];
  RulerLabel(f, g.framesPerColumn, gPreferences.showLengthInKSamples != 0, label);
  // A label that would reach the right edge is left out while its tick stays. The width is
  // measured in the current font, so DrawGround has to run first.
  if (x + kLabelGap + StringWidth(label) >= g.right) return;
  MoveTo(static_cast<int16_t>(x + kLabelGap), static_cast<int16_t>(g.bottom - 2));
  DrawString(label);
}

// Background, frame and centre lines, with the ruler's font.
void DrawGround(const WaveformGeometry& g) {
  PenNormal();
  const Rect r = MakeRect(g.left, g.top, g.right, g.bottom);
  RGBForeColor(kSampleWaveColour);
  PaintRect(r);
  RGBForeColor(kSampleBlack);
  FrameRect(r);
  MoveTo(g.left, static_cast<int16_t>(g.yLeft));
  Line(static_cast<int16_t>(g.columns - 1), 0);
  MoveTo(g.left, static_cast<int16_t>(g.yRight));
  Line(static_cast<int16_t>(g.columns - 1), 0);
  TextFont(kHelveticaFont);
  TextSize(9);
  TextFace(0);
}

// A column of the full draw: peak lines with two or more frames on it, else the joined line.
void DrawColumn(const WaveformGeometry& g, int32_t i, const ColumnHeights& previous, const ColumnHeights& h) {
  const int16_t x = static_cast<int16_t>(g.left + i);
  if (g.framesPerColumn >= 2) DrawPeakLines(g, x, h);
  else DrawJoinedLine(g, x, previous, h);
}

// A column's heights as the last full draw stored them.
ColumnHeights CachedColumn(const WaveformGeometry& g, int32_t i) {
  ColumnHeights h;
  // The cache does not record whether a column lies inside the buffer, so that is worked out again
  // here; the heights stored past the end are zeros.
  if (i < 0 || i >= g.columns || g.base + int64_t{i} * g.framesPerColumn >= gSampleFrames) return h;
  h.left = gSampleEditorState.columnPeaks[i][0];
  h.right = gSampleEditorState.columnPeaks[i][1];
  h.inside = true;
  return h;
}

void DrawCachedColumn(const WaveformGeometry& g, int32_t i, bool selected) {
  const ColumnHeights h = CachedColumn(g, i);
  if (!h.inside) return;
  // columnColour holds the colour without selection, so a deselected column gets its zone colour
  // or black back.
  RGBForeColor(selected ? gSampleSelectionColour : gSampleEditorState.columnColour[i]);
  // The first column has no neighbour on its left, so its joined line starts from the centre line,
  // as in the full draw.
  DrawColumn(g, i, i > 0 ? CachedColumn(g, i - 1) : ColumnHeights{}, h);
}

}  // namespace

WaveformGeometry CurrentWaveformGeometry() {
  const SampleEditorState& s = gSampleEditorState;
  const Rect& r = s.waveformRect;
  WaveformGeometry g{};
  g.left = r.left;
  g.top = r.top;
  g.right = r.right;
  g.bottom = r.bottom;
  // Bounded by kSampleColumns because the column caches are indexed with it, and at least 1
  // because the view's length is divided by it.
  g.columns = std::clamp(r.right - r.left - 1, 1, kSampleColumns);
  // At least 1, so a very low rectangle does not make the divisor below divide by zero.
  g.quarter = std::max((r.bottom - r.top) / 4, 1);
  g.yLeft = r.top + g.quarter;
  g.yRight = r.top + 3 * (r.bottom - r.top) / 4;
  // Scales full level to a quarter of the height: at height 200 the quarter is 50 and the divisor
  // 655, so 32767 becomes 50 pixels.
  g.divisor = 32768 / g.quarter;
  g.framesPerColumn = FramesPerColumn(s.viewLength, g.columns);
  // The view's start rounded down to a whole column: 1003 at 10 frames per column gives 1000.
  // Columns thus begin on the same frames wherever the view is scrolled.
  g.base = static_cast<int64_t>(g.framesPerColumn) * (s.drawnViewStart / g.framesPerColumn);
  return g;
}

void RulerLabel(int64_t frame, int32_t framesPerColumn, bool kSamples, char (&label)[8]) {
  char text[48];
  if (!kSamples)
    std::snprintf(text, sizeof text, "%4.3f  ", static_cast<double>(frame) / 44100.0);
  else if (framesPerColumn >= 2)
    std::snprintf(text, sizeof text, "%d     ", static_cast<int>(frame / 1024));
  else
    std::snprintf(text, sizeof text, "%4.3f  ", static_cast<double>(frame) / 1024.0);
  // Seven bytes are copied whatever the number's length. The trailing spaces in the formats fill
  // out short numbers, so frame 22050 gives 0.500 and two spaces, and longer texts are cut.
  std::memcpy(label, text, 7);
  label[7] = '\0';
}

void DrawSampleWaveform() {
  ClampSampleViewToBuffer();
  SampleEditorState& s = gSampleEditorState;
  // Refreshed before the geometry is taken, because CurrentWaveformGeometry reads the rectangle
  // from the state.
  s.waveformRect = SampleEditorPaneRect(kWaveformPane);
  const WaveformGeometry g = CurrentWaveformGeometry();
  s.framesPerColumn = g.framesPerColumn;
  const SampleSelection& sel = s.selection;
  const int64_t cs = ColumnOf(g, sel.startFrame);
  const int64_t ce = ColumnOf(g, int64_t{sel.startFrame} + sel.lengthFrames);
  // A selection wholly off the view gets a rectangle of zero width, and none of its columns are
  // marked.
  const bool outside = ce < 0 || cs >= g.columns;
  s.selection.rect = outside ? MakeRect(0, g.top, 0, g.bottom)
                             : MakeRect(static_cast<int>(g.left + std::max<int64_t>(cs, 0)), g.top,
                                        static_cast<int>(g.left + std::min<int64_t>(ce, g.columns)), g.bottom);
  const ZoneRecord* zone = EditedZoneRecord();
  // Without an edited zone the range runs from 1 to 0, which contains no column.
  const int64_t zs = zone != nullptr ? ColumnOf(g, zone->play.start) : 1;
  const int64_t ze = zone != nullptr ? ColumnOf(g, zone->play.end) : 0;
  const RGBColor zoneColour = ZoneColour(zone);

  DrawGround(g);
  const bool lock = Recording();
  ColumnHeights previous;
  for (int32_t i = 0; i < g.columns; ++i) {
    const int64_t f = g.base + int64_t{i} * g.framesPerColumn;
    const ColumnHeights h = ReadColumnMaybeLocked(g, f, lock);
    const bool selected = !outside && sel.exists != 0 && cs <= i && i <= ce;
    const RGBColor colour = zs <= i && i <= ze ? zoneColour : kSampleBlack;
    // Stored even for columns past the buffer's end, so the later draws from the cache find no
    // leftovers of an earlier view.
    s.columnPeaks[i][0] = h.left;
    s.columnPeaks[i][1] = h.right;
    s.columnSelected[i] = selected ? 1 : 0;
    s.columnColour[i] = colour;
    if (i % kRulerStep == 0) {
      RGBForeColor(kSampleBlack);
      DrawRuler(g, i, f);
    }
    // Skipped after the ruler is drawn, so the ruler continues beyond the end of the buffer.
    if (!h.inside) continue;
    RGBForeColor(selected ? gSampleSelectionColour : colour);
    DrawColumn(g, i, previous, h);
    previous = h;
  }
  PenNormal();
  RGBForeColor(kSampleBlack);
  // The background has just been painted over the play line.
  s.playLineShown = 0;
  DrawSampleEditorReadouts();
}

// Draws columns from `from` up to but not including `to`, reading the buffer afresh and leaving
// the cached heights alone. It sets no colour, so the lines appear in the one the caller chose.
// Unlike the full draw, it joins columns of up to 9 frames instead of drawing peaks.
void DrawWaveformColumns(int32_t to, int32_t from) {
  if (from >= to) return;
  const WaveformGeometry g = CurrentWaveformGeometry();
  gSampleEditorState.framesPerColumn = g.framesPerColumn;
  const bool lock = Recording();
  const int32_t first = std::max(from, 0);
  const int32_t last = std::min(to, g.columns);
  // Read so that the first joined line continues from its left neighbour. The unmodified geometry
  // serves here, since a column this narrow yields its first frame either way.
  ColumnHeights previous = first > 0 ? ReadColumnMaybeLocked(g, g.base + int64_t{first - 1} * g.framesPerColumn, lock)
                                     : ColumnHeights{};
  for (int32_t i = first; i < last; ++i) {
    const int64_t f = g.base + int64_t{i} * g.framesPerColumn;
    WaveformGeometry one = g;
    // Makes ReadColumn take the column's first frame alone; the position f still comes from the
    // real scale.
    if (g.framesPerColumn <= kJoinedLimit) one.framesPerColumn = 1;
    const ColumnHeights h = ReadColumnMaybeLocked(one, f, lock);
    if (!h.inside) break;
    const int16_t x = static_cast<int16_t>(g.left + i);
    if (g.framesPerColumn > kJoinedLimit) DrawPeakLines(g, x, h);
    else DrawJoinedLine(g, x, previous, h);
    previous = h;
  }
}

// Repaints the waveform with no selection, without reading the buffer. It relies on the heights
// and colours stored by the last DrawSampleWaveform, so the view must not have changed since.
void DrawWaveformFromCache() {
  const WaveformGeometry g = CurrentWaveformGeometry();
  DrawGround(g);
  for (int32_t i = 0; i < g.columns; ++i) {
    if (i % kRulerStep == 0) {
      RGBForeColor(kSampleBlack);
      DrawRuler(g, i, g.base + int64_t{i} * g.framesPerColumn);
    }
    // Cleared along with the drawing, because DrawCachedColumns reads a mark to choose the colour
    // of the column it redraws.
    gSampleEditorState.columnSelected[i] = 0;
    DrawCachedColumn(g, i, false);
  }
  PenNormal();
  RGBForeColor(kSampleBlack);
}

void DrawCachedColumns(int32_t from, int32_t to, bool selected) {
  const WaveformGeometry g = CurrentWaveformGeometry();
  uint8_t* marks = gSampleEditorState.columnSelected;
  // Clipped to the columns that exist, so a range reaching outside the waveform does not index
  // past the caches.
  for (int32_t i = std::max(from, 0); i < std::min(to, g.columns); ++i) {
    marks[i] = selected ? 1 : 0;
    DrawCachedColumn(g, i, selected);
  }
  // A joined line reaches into the next column, which is drawn again over it.
  if (g.framesPerColumn < 2 && from < to && to >= 0 && to < g.columns) DrawCachedColumn(g, to, marks[to] != 0);
  PenNormal();
  RGBForeColor(kSampleBlack);
}
