// The Sample Editor's audition zone and cursor state.
#include "data/samples/SampleEditorState.h"

#include "data/records/ZoneDefaults.h"
#include "data/samples/SampleBufferSize.h"

ZoneRecord gSampleEditorZone{};
int32_t gSampleCursor = 0;
int32_t gSampleCursorColumn = 0;
int32_t gSampleViewStart = 0;
int32_t gSampleViewLength = 0;
int32_t gSampleClipboardFrames = 0;
SampleRecordReturn gSampleRecordReturn{};

void InitSampleEditorZone() {
  InitZoneRecord(gSampleEditorZone, 0);
  VoiceZoneCopy& p = gSampleEditorZone.play;
  p.type = kZonePlay;
  p.voiceLimit = 128;
  p.start = p.absoluteStart = 0;
  p.end = p.length = p.baseLength = kNewZoneFrames;
  p.range = gSampleFrames;
}
