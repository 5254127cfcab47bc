// The Sample Editor's four view memories: each a used flag and a whole image of the editor's
// state record, stored in the Setup file and brought back by a click on its button.
// Main thread only.
#pragma once

#include <cstdint>

#include "data/records/ZoneRecord.h"
#include "data/samples/SampleEditorState.h"

constexpr int kViewMemoryCount = 4;

struct SampleEditorViewMemory {
  int32_t used;  // any value but 0 counts as a stored view
  SampleEditorState state;
};

// Numbered 1 to 4 on screen; all empty at start.
extern SampleEditorViewMemory gSampleEditorViewMemories[kViewMemoryCount];

inline bool ViewMemoryUsed(int k) { return gSampleEditorViewMemories[k].used != 0; }

// A stored audition zone's references made those of the current libraries: the Play type,
// every Table reference at the Default Table, the Pattern at Pattern 0, the four Envelopes at
// "On Off", the Load file and DynL slots cleared. No pointer read from a file or kept from an
// earlier library survives it.
void BindViewMemoryZone(ZoneRecord& zone);
// The same, and the zone made safe to play in the current buffer: not linked, its region
// (written whole, units and all), range and play position inside the Sample Buffer.
void BoundViewMemoryZone(ZoneRecord& zone);

// After a Setup was read: the references of each memory's audition zone, used or not, bound;
// the buffer bounds wait for a recall, which finds the buffer as it then is.
void InitSampleEditorViewMemories();
