// GiveZoneRegion and AnyVoiceSounds.
#include "ui/sample/SampleZoneVoices.h"

#include <algorithm>

#include "data/records/ZoneRegion.h"
#include "data/samples/SampleBufferSize.h"
#include "engine/control/VoiceJump.h"
#include "engine/voices/VoicePool.h"
#include "platform/realtime/EngineLock.h"

namespace {

// Writes a zone's region and carries the change into its sounding voices, or moves the newest
// voice alone. Voices play from their own copy of the zone's fields, so the copy is renewed and
// the position brought inside the buffer, to 0 when that is empty, before any jump. The head of
// the active list counts as the newest voice.
void TakeFields(Voice& v, const ZoneRecord& zone) {
  v.ZoneCopy = zone.play;
  v.Position = std::clamp(v.Position, 0, std::max(gSampleFrames - 1, 0));
}

}  // namespace

void GiveZoneRegion(ZoneRecord& zone, int64_t start, int64_t length, ZoneVoices voices, int32_t frame) {
  const EngineLockHold hold;
  WriteZoneRegion(zone, KeepRegionInBuffer(start, length, gSampleFrames));
  if (voices == ZoneVoices::kNewestToFrame) {
    Voice* v = gActiveVoices;
    if (v == nullptr || v->Zone != &zone) return;
    TakeFields(*v, zone);
    JumpToOffset(*v, std::clamp(frame, 0, std::max(gSampleFrames - 1, 0)));
    return;
  }
  // Bounds the walk, so a looped list cannot hold the lock forever.
  int32_t visits = kVoiceCount;
  for (Voice* v = gActiveVoices; v != nullptr && visits-- > 0; v = v->Next) {
    if (v->Zone != &zone) continue;
    TakeFields(*v, zone);
    if (voices == ZoneVoices::kJumpToStart) JumpToStart(*v);
  }
}

bool MoveNewestVoiceTo(int32_t frame) {
  const EngineLockHold hold;
  Voice* v = gActiveVoices;
  if (v == nullptr) return false;
  const VoiceZoneCopy& copy = v->ZoneCopy;
  // A frame outside the region moves nothing but still returns true, since a voice exists.
  if (frame < copy.start || frame >= copy.end || frame < 0 || frame >= gSampleFrames) return true;
  if (copy.type == 1) v->WritePosition = frame;
  else v->Position = frame;
  return true;
}
