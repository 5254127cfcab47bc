// A voice's region from its zone's link and the "Dynamic" recording length.
#include "engine/voices/VoiceRegion.h"

#include "data/libraries/Libraries.h"
#include "engine/memory/AudioMemory.h"
#include "engine/render/Saturate.h"

// Both functions rewrite region fields in a voice's copy and leave the zone untouched. The link
// goes first, because the dynamic length is measured from the absoluteStart that the link may
// replace.
void TakeLinkedRegion(const ZoneRecord& zone, VoiceZoneCopy& copy) noexcept {
  const int32_t linked = zone.play.linkedZone;
  if (linked == zone.index || linked < 0 || linked >= gZoneCount || linked >= kMaxZones) return;
  const ZoneRecord* source = gZones[linked];
  if (!source) return;
  copy.start = source->play.start;
  copy.end = source->play.end;
  copy.length = source->play.length;
  copy.range = source->play.range;
  copy.absoluteStart = source->play.absoluteStart;
}

void TakeDynamicRecordRegion(VoiceZoneCopy& copy) noexcept {
  if (copy.type != kZoneRec || copy.dynamicLength != -1) return;
  // With 1000 frames in the buffer and absoluteStart 300, the length becomes 700 and the end 1000.
  copy.baseLength = ClampToInt32(int64_t{gSampleFrames} - copy.absoluteStart);
  copy.length = copy.baseLength;
  copy.end = gSampleFrames;
}
