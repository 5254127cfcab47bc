// The Sample Editor's state record: what it shows and how (the waveform's rectangle, the column
// cache, the view and the overview marker), the clipboard and undo bookkeeping, the selection,
// the cursor and play line, and its own audition zone. A stored view memory is an image of it,
// field for field, so the fields keep this order and width. Main thread, except where said.
#pragma once

#include <cstdint>

#include "data/records/ZoneRecord.h"
#include "data/samples/SampleSelection.h"
#include "platform/ui/UiTypes.h"

// The waveform's columns the cache holds: the widest waveform the window allows.
constexpr int32_t kSampleColumns = 2048;

// The cursor frame and column saved when a recording starts from the Sample Editor; the
// periodic task puts them back once it has ended.
struct SampleRecordReturn {
  int32_t cursor;
  int32_t cursorColumn;
};

// The undo and redo files' bookkeeping: state 0 offers Undo (the undo file holds the region's
// previous content), 1 offers Redo (the redo file holds what Undo replaced); a count of 0
// leaves nothing to undo. `file` is the handle of the last transfer, only kept for the image.
struct SampleUndoRecord {
  int32_t file;
  int32_t state;
  int32_t start;
  int32_t count;
};

struct SampleEditorState {
  Rect waveformRect;                           // pane 1's area, refreshed by every waveform draw
  int16_t columnPeaks[kSampleColumns][2];      // left and right height of each column as drawn
  int32_t framesPerColumn;                     // at least 1
  int32_t drawnViewStart;                      // the view's first frame as the drawing uses it
  uint8_t columnSelected[kSampleColumns];      // 1 where the column was drawn as selected
  RGBColor columnColour[kSampleColumns];       // the colour of each column when not selected
  Rect overviewMarker;                         // the view on the overview strip
  int32_t markerOffset;                        // marker left minus strip left, in pixels
  int32_t viewStart;                           // the view's first frame as zoom and scroll keep it
  int32_t reserved0;
  int32_t viewLength;                          // frames shown
  int32_t reserved1[5];
  int32_t clipboardFile;
  int32_t clipboardFrames;
  SampleUndoRecord undo;
  SampleSelection selection;
  int32_t cursorColumn;                        // the cursor line's column from the waveform's left edge
  int32_t playColumn;                          // where the play line was last drawn
  int32_t cursor;                              // the cursor frame ("Loc")
  int32_t playLineShown;                       // 1 while the cursor or play line is on screen
  SampleRecordReturn recordReturn;
  // The zone the Sample Editor plays and records through. The main thread writes it under
  // gEngineLock while a voice may play it; the audio thread reads it through its voices.
  ZoneRecord zone;
};

extern SampleEditorState gSampleEditorState;

// The fields other rooms use by their own names.
extern ZoneRecord& gSampleEditorZone;
extern int32_t& gSampleCursor;
extern int32_t& gSampleCursorColumn;
extern int32_t& gSampleViewStart;   // the navigation copy; every view change sets both copies
extern int32_t& gSampleViewLength;
// Frames the Sample Editor last copied into the scratch file "voscratch"; 0 while it holds none.
extern int32_t& gSampleClipboardFrames;
extern SampleUndoRecord& gSampleUndo;
extern SampleRecordReturn& gSampleRecordReturn;

// The zone's values before any audition: those of a new zone, with a fresh id, the Play type,
// a voice limit of 128, a region of five seconds from the start of the Sample Buffer, Pattern 0,
// no jump to the start, and the spiral, scrub, recording base, DynL level and filter indexes
// the Sample Editor plays with.
void InitSampleEditorZone();
