// The Sample Editor's waveform: the view of the Sample Buffer drawn column by column in pane 1,
// its ruler, the selection and the edited zone's region, the column cache, and the columns a
// recording adds. Main thread, in the Sample Editor's port.
#pragma once

#include <cstdint>

#include "platform/ui/UiTypes.h"

// The waveform's geometry for the current view: edges, columns W = right - left - 1, the
// centre lines, frames per column s (view length / W, at least 1) and base frame b (the view
// start brought down to a multiple of s); column i shows frames from b + i s.
struct WaveformGeometry {
  int16_t left, top, right, bottom;
  int32_t columns;
  int32_t quarter;  // (bottom - top) / 4
  int32_t yLeft, yRight;
  int32_t divisor;  // 32768 / quarter: sample value per pixel
  int32_t framesPerColumn;
  int64_t base;
};
WaveformGeometry CurrentWaveformGeometry();

// The ruler label of a column's first frame: seven characters, in seconds ("%4.3f") or in
// kSamples ("%d" with s >= 2, "%4.3f" with s = 1).
void RulerLabel(int64_t frame, int32_t framesPerColumn, bool kSamples, char (&label)[8]);

// Redraws pane 1 and the readouts; stores the geometry, the selection rectangle and the column
// cache in the state record. A column's heights: with s >= 2 the sample of largest magnitude
// among every tenth frame of the column (the earliest on ties), with s = 1 the column's one
// frame, each divided by 32768 / quarter toward zero; frames at or beyond the buffer's end are
// neither read nor drawn. No cursor or play line is on screen afterwards.
void DrawSampleWaveform();
// Draws columns from..to - 1 over what is shown, with the pen and colour in force: the peak
// lines of the waveform when more than 9 frames fall on a column, else the samples of every
// s-th frame joined by lines. Nothing when from >= to.
void DrawWaveformColumns(int32_t to, int32_t from);
// Pane 1 drawn again from the column cache, without reading the Sample Buffer: background,
// frame, ruler and every column in its stored colour (no selection shown).
void DrawWaveformFromCache();
// Columns from..to - 1 drawn from the cache as the full draw draws them, in the selection
// colour when `selected`, else each in its stored colour; the cache keeps which columns are
// drawn selected.
void DrawCachedColumns(int32_t from, int32_t to, bool selected);
