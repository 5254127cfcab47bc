// The Sample Editor's state that the audition reads and writes: its own zone, the cursor, the
// view and the cursor saved when a recording starts from it. Main thread, except where said.
#pragma once

#include <cstdint>

#include "data/records/ZoneRecord.h"

// The zone the Sample Editor plays and records through. The main thread writes it under
// gEngineLock while a voice may play it; the audio thread reads it through its voices.
extern ZoneRecord gSampleEditorZone;
extern int32_t gSampleCursor;        // the cursor frame ("Loc")
extern int32_t gSampleCursorColumn;  // the cursor line's column from the waveform's left edge
extern int32_t gSampleViewStart;     // first frame shown
extern int32_t gSampleViewLength;    // frames shown
// Frames the Sample Editor last copied into the scratch file "voscratch"; 0 while it holds none.
extern int32_t gSampleClipboardFrames;

// The cursor frame and column saved when a recording starts from the Sample Editor; the
// periodic task puts them back once it has ended.
struct SampleRecordReturn {
  int32_t cursor;
  int32_t cursorColumn;
};
extern SampleRecordReturn gSampleRecordReturn;

// The zone's values before any audition: those of a new zone, with a fresh id, the Play type,
// a voice limit of 128 and a region of five seconds from the start of the Sample Buffer.
void InitSampleEditorZone();
