// The Sample Editor's state record and its audition zone's defaults.
#include "data/samples/SampleEditorState.h"

#include "data/libraries/Libraries.h"
#include "data/records/PatternRecord.h"
#include "data/records/ZoneDefaults.h"
#include "data/samples/SampleBufferSize.h"

// Owns the Sample Editor's single state record and sets up the audition zone inside it. The
// references below are other names for its fields, not copies, so a write through either is seen
// by both, and replacing the whole record changes what they all show.
SampleEditorState gSampleEditorState{};

ZoneRecord& gSampleEditorZone = gSampleEditorState.zone;
int32_t& gSampleCursor = gSampleEditorState.cursor;
int32_t& gSampleCursorColumn = gSampleEditorState.cursorColumn;
int32_t& gSampleViewStart = gSampleEditorState.viewStart;
int32_t& gSampleViewLength = gSampleEditorState.viewLength;
int32_t& gSampleClipboardFrames = gSampleEditorState.clipboardFrames;
SampleUndoRecord& gSampleUndo = gSampleEditorState.undo;
SampleRecordReturn& gSampleRecordReturn = gSampleEditorState.recordReturn;
SampleSelection& gSampleSelection = gSampleEditorState.selection;

void InitSampleEditorZone() {
  ZoneRecord& z = gSampleEditorZone;
  // Must come first: the lines below override a new zone's defaults.
  InitZoneRecord(z, 0);
  VoiceZoneCopy& p = z.play;
  p.type = kZonePlay;
  p.jumpToStart = 0;
  p.voiceLimit = 128;
  p.start = p.absoluteStart = 0;
  // One value serves as both end and length because the region starts at frame 0.
  p.end = p.length = p.baseLength = kNewZoneFrames;
  // gSampleFrames is 0 until the audio memory is allocated, and the range would then be 0 as well.
  p.range = gSampleFrames;
  p.spiral = 64;
  p.scrub = 64;
  z.scrubSetting = 64;
  z.recordingBase = 1;
  z.dynLevel = 100;
  z.filterFrequencyIndex = 20;
  z.filterQIndex = 80;
  if (gPatternCount > 0 && gPatterns[0] != nullptr) {
    p.pattern = gPatterns[0];
    p.patternElements = &gPatterns[0]->firstElement;
  }
}
