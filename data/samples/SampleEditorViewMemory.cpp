// The view memories and the bounds of their stored audition zones.
#include "data/samples/SampleEditorViewMemory.h"

#include <algorithm>

#include "data/libraries/Libraries.h"
#include "data/records/EnvelopeDefaults.h"
#include "data/records/PatternRecord.h"
#include "data/records/ZoneDefaults.h"
#include "data/records/ZoneRegion.h"
#include "data/samples/SampleBufferSize.h"

// Holds the stored Sample Editor views and makes the audition zone in each fit the running
// program. BindViewMemoryZone replaces its pointers with live ones, and BoundViewMemoryZone does
// that and then forces its numbers into the present Sample Buffer. Initialisation only binds, as
// the records start out zeroed.
SampleEditorViewMemory gSampleEditorViewMemories[kViewMemoryCount] = {};

void BindViewMemoryZone(ZoneRecord& zone) {
  VoiceZoneCopy& p = zone.play;
  p.type = kZonePlay;
  p.patternNumber = 0;
  PointCurvesAtDefaultTable(p);
  // Without a Pattern both pointers become null together, so the elements never outlive the
  // Pattern they belong to.
  PatternRecord* pattern = gPatternCount > 0 ? gPatterns[0] : nullptr;
  p.pattern = pattern;
  p.patternElements = pattern ? &pattern->firstElement : nullptr;
  for (EnvelopeRecord** envelope : {&zone.ampEnvelope, &zone.frequencyEnvelope, &zone.qEnvelope, &zone.waveEnvelope})
    *envelope = &gOnOffEnvelope;
  zone.loadFile = nullptr;
  for (DynLoadSlot& slot : zone.dynSlots) {
    slot.file = nullptr;
    slot.filePresent = false;
  }
}

void BoundViewMemoryZone(ZoneRecord& zone) {
  BindViewMemoryZone(zone);
  VoiceZoneCopy& p = zone.play;
  // Never negative, because the clamps below need an upper bound that is not under their lower
  // one.
  const int32_t frames = std::max(gSampleFrames, 0);
  // The audition zone is no zone of gZones and is never linked.
  zone.index = 0;
  p.linkedZone = 0;
  if (p.voiceLimit <= 0) p.voiceLimit = 128;
  // The region is settled before the positions, which are clamped against its start and end.
  WriteZoneRegion(zone, KeepRegionInBuffer(p.start, p.length, frames));
  WriteZoneRange(zone, std::clamp(p.range, 0, frames), frames);
  p.playPosition = std::clamp(p.playPosition, p.start, p.end);
  // Relative to absoluteStart, so the sum of both stays in the buffer: with 1000 frames and an
  // absoluteStart of 300 the limits are -300 and 700.
  p.relativeStart = std::clamp(p.relativeStart, -p.absoluteStart, frames - p.absoluteStart);
  p.previousStart = std::clamp(p.previousStart, 0, frames);
  zone.dynSlotsUsed = std::clamp(zone.dynSlotsUsed, 0, kDynSlotCount);
}

void InitSampleEditorViewMemories() {
  for (SampleEditorViewMemory& memory : gSampleEditorViewMemories) BindViewMemoryZone(memory.state.zone);
}
