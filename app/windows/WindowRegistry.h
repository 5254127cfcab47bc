// The registry of the program's 22 fixed windows: one WindowSlot per WindowNumber with its
// panes, click handlers and draw callback, and the globals of the pane click being handled.
#pragma once

#include <cstdint>

#include "data/setup/PreferencesRecord.h"
#include "platform/ui/drawing/Regions.h"
#include "platform/ui/UiTypes.h"

// A registry window's number, 0..21; kNoWindowNumber (22) names none, for the toolbar only.
using WindowNumber = int16_t;
constexpr WindowNumber kSetupWindow = 0;
constexpr WindowNumber kZoneEditorWindow = 1;
constexpr WindowNumber kZoneLibraryWindow = 2;
constexpr WindowNumber kStatusWindow = 3;
constexpr WindowNumber kEnvelopeEditorWindow = 4;
constexpr WindowNumber kPatternEditorWindow = 5;
constexpr WindowNumber kPatternLibraryWindow = 6;
constexpr WindowNumber kMouseControlWindow = 7;
constexpr WindowNumber kPresetsWindow = 8;
constexpr WindowNumber kEnvelopeLibraryWindow = 9;
constexpr WindowNumber kTableEditorWindow = 10;
constexpr WindowNumber kTableLibraryWindow = 11;
constexpr WindowNumber kSampleLibraryWindow = 12;
constexpr WindowNumber kSampleEditorWindow = 13;
constexpr WindowNumber kControllerLibraryWindow = 14;
constexpr WindowNumber kControllerEditorWindow = 15;
constexpr WindowNumber kParameterLibraryWindow = 16;
constexpr WindowNumber kMidiProcessorLibraryWindow = 17;
constexpr WindowNumber kMidiProcessorEditorWindow = 18;
constexpr WindowNumber kMetaControlWindow = 19;
constexpr WindowNumber kMidiSnapshotEditorWindow = 20;
constexpr WindowNumber kMidiSnapshotLibraryWindow = 21;
constexpr WindowNumber kNoWindowNumber = 22;

// The z-rank of a closed window; open windows hold 0 (front) .. open count - 1.
constexpr int16_t kClosedRank = 22;

// The Sample Editor, the one sizable window, is never smaller than this.
constexpr int16_t kSampleEditorMinWidth = 560;
constexpr int16_t kSampleEditorMinHeight = 384;
// It opens at this size until a placement is saved (its window description); its layout's
// size rectangle is what its resize measures from.
constexpr int16_t kSampleEditorDefaultWidth = 640;
constexpr int16_t kSampleEditorDefaultHeight = 480;
// Nor wider than this: its waveform then has 2,048 columns, all its column cache holds.
constexpr int16_t kSampleEditorMaxWidth = 2127;

// Pane states.
constexpr int16_t kPaneNormal = 0;
constexpr int16_t kPaneHilited = 1;
constexpr int16_t kPaneInactive = 128;  // never hit

// One hot area of a window. Allocated zeroed with AllocClear by the window's layout function,
// so it stays a plain record.
struct Pane {
  RgnHandle area;            // window coordinates; null: never hit
  int16_t state;             // kPaneNormal, kPaneHilited or kPaneInactive
  int32_t value;             // the number the pane shows or edits
  const char* stringTable;   // choice panes: fixed-width texts indexed by value
  int16_t stride;            // bytes of one string-table entry
  int16_t textSize;
  int16_t font;
  int16_t face;
};

// A pane's click handler, called with the pane number; gClickedPane holds it too.
using PaneClickHandler = void (*)(int16_t pane);
// Draws what the background picture does not hold; gets the port's visible region.
using WindowDrawProc = void (*)(RgnHandle visible);
// Allocates and fills a window's panes; false when an allocation failed.
using WindowLayoutProc = bool (*)();

struct WindowSlot {
  char title[256];             // UTF-8
  int16_t background;          // picture id drawn under the panes, 0 for none
  int16_t loadedBackground;    // the picture as loaded; a window that swaps its background restores it
  WindowRef window;
  Rect layoutRects[2];         // the Sample Editor only: its default size and a second rectangle
  int16_t windId;
  int16_t pictId;
  int16_t paneCount;
  int16_t open;                // 1 while shown
  Pane** panes;                // paneCount entries
  PaneClickHandler* handlers;  // paneCount entries
  WindowDrawProc draw;
  WindowLayoutProc layout;
  int16_t zRank;               // 0 front .. kClosedRank
};

// Every global below is main thread only.
extern WindowSlot gWindows[kWindowCount];
// The usable desktop area in global coordinates: the desktop's ScreenLimits().
extern Rect gScreenLimits;
// The global point of the last mouse-down (list clicks convert it to local in place).
extern Point gClickPoint;
// The pane and the whole modifier word of the pane click being handled.
extern int16_t gClickedPane;
extern int16_t gClickModifiers;
// Set by the event loop: the modifiers of the last mouse-down, whether it came within the
// double-click time after the last mouse-up, and that mouse-up's tick count.
extern int16_t gMouseDownModifiers;
extern int16_t gDoubleClick;
extern uint32_t gLastMouseUpTime;

// True for 0..21.
inline bool IsRegistryWindow(WindowNumber n) { return n >= 0 && n < kWindowCount; }
// The pane record of a registry window, null when the number or pane is out of range or the
// window has no panes yet.
Pane* PaneOf(WindowNumber n, int16_t pane);
// The registry window a platform window is, kNoWindowNumber when it is none of them.
WindowNumber WindowNumberOf(WindowRef w);

// Start-up: every z-rank closed, then each window's title, WIND and PICT ids, pane count,
// handler table, layout function and draw callback (the Midi Processor editor's slot before
// the Midi Processor Library's).
void FillWindowSlots();

// Allocates a window's pane pointer table and its zeroed panes with AllocClear (no areas,
// default style); false, with nothing left allocated, when memory ran out. Layout functions
// call it first.
bool AllocateWindowPanes(WindowNumber n);
