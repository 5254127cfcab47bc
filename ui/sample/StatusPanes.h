// The Status window's panes: their numbers, the rectangles the drawing routines keep, the
// window's size and picture ids, and its layout.
#pragma once

#include <cstdint>

#include "platform/ui/UiTypes.h"

constexpr int16_t kStatusPaneCount = 64;
constexpr int16_t kLoadPane = 1;
constexpr int16_t kViewPane = 2;
constexpr int16_t kFirstSustainPane = 3;     // 3..18, one per Voice Layer
constexpr int16_t kFirstSostenutoPane = 19;  // 19..34
constexpr int16_t kRecordingCountPane = 35;
constexpr int16_t kPlayingCountPane = 36;
constexpr int16_t kMidiMonitorPane = 37;
constexpr int16_t kMetersPane = 38;
constexpr int16_t kRecordLampPane = 39;
constexpr int16_t kProgressPane = 41;
constexpr int16_t kSmallLinePane = 42;
constexpr int16_t kStripPane = 43;
constexpr int16_t kLargeLinePane = 44;
constexpr int16_t kRangeStartPane = 45;
constexpr int16_t kRangeEndPane = 46;

// The content size, which the background picture gives the window, the picture's id and the
// shell's patterns the record lamp is filled with.
constexpr int16_t kStatusWindowWidth = 612;
constexpr int16_t kStatusWindowHeight = 208;
constexpr int16_t kStatusBackgroundPicture = 140;
constexpr int16_t kIdleLampPattern = 128;
constexpr int16_t kRecordingLampPattern = 129;

// Magnitude 0..127 to a logarithmic height 0..127: trunc(127 ln(i + 1) / ln 127).
extern int16_t gStatusLevelTable[128];

// The rectangles of the panes the drawing routines use, kept by CacheStatusPaneRects.
struct StatusPaneRects {
  Rect meters;
  Rect view;
  Rect strip;
  Rect smallLine;
  Rect largeLine;
  Rect load;
};
extern StatusPaneRects gStatusRects;

// Main thread, every function below.
// The 64 panes with their areas and text sizes, the displays' caches as they start, the level
// table, the monitor's read index -4, the Setup's name "Untitled Setup" and the window's
// pictures; false when an allocation failed.
bool LayoutStatusWindow();
// Keeps the rectangles above; always true.
bool CacheStatusPaneRects();
// A pane's rectangle in window coordinates (empty for a pane without an area).
Rect StatusPaneRect(int16_t pane);
