// The walk of the active voices after a live zone edit.
#include "engine/voices/ZoneLiveEdit.h"

#include <algorithm>

#include "data/samples/SampleBufferSize.h"

#include "engine/EngineControl.h"
#include "engine/voices/VoicePool.h"
#include "engine/voices/VoiceRegion.h"

namespace {

// A new length ends the voice's region that far from the voice's own start, which control
// or an undo may have put elsewhere than the zone's, and never past the Sample Buffer.
void TakeLength(VoiceZoneCopy& copy, const VoiceZoneCopy& play) noexcept {
  // The inner max keeps the clamp's upper bound from falling below 0. The sum is 64-bit so that a
  // large length cannot overflow. With 1000 buffer frames, start 900 and length 300, the end is
  // held to 1000 and the length becomes 100.
  const int64_t start = std::clamp<int64_t>(copy.start, 0, std::max(gSampleFrames, 0));
  const int64_t end = std::min<int64_t>(start + std::max(play.length, 0), std::max(gSampleFrames, 0));
  copy.length = static_cast<int32_t>(end - start);
  copy.baseLength = play.baseLength;
  copy.end = static_cast<int32_t>(end);
}

void TakeRegion(Voice& voice, const ZoneRecord& zone, ZoneLiveEdit what) noexcept {
  VoiceZoneCopy& copy = voice.ZoneCopy;
  const VoiceZoneCopy& play = zone.play;
  if (what == ZoneLiveEdit::Start) {
    copy.startCopy = play.startCopy;
    copy.start = play.start;
    copy.absoluteStart = play.absoluteStart;
    copy.end = play.end;
    copy.length = play.length;
    copy.baseLength = play.baseLength;
  } else {
    TakeLength(copy, play);
  }
  // Runs after the zone's own values are copied, so a valid link overrides them, even the length
  // just computed for a Length edit. The dynamic rule follows because it needs the final
  // absoluteStart.
  TakeLinkedRegion(zone, copy);
  TakeDynamicRecordRegion(copy);
  // Set last, since the link may have changed copy.start. A Length edit leaves the play position
  // where it is.
  if (what == ZoneLiveEdit::Start) voice.Position = copy.start;
}

void Follow(Voice& voice, const ZoneRecord& zone, ZoneLiveEdit what) noexcept {
  VoiceZoneCopy& copy = voice.ZoneCopy;
  const VoiceZoneCopy& play = zone.play;
  switch (what) {
    case ZoneLiveEdit::Start:
    case ZoneLiveEdit::Length:
      TakeRegion(voice, zone, what);
      break;
    case ZoneLiveEdit::Level:
      copy.level = play.level;
      copy.levelPrevious = play.levelPrevious;
      break;
    case ZoneLiveEdit::Pan:
      // Current and previous gains both take the zone's previous gain, so the two agree in the
      // voice afterwards.
      copy.panLeft = copy.panLeftPrevious = play.panLeftPrevious;
      copy.panRight = copy.panRightPrevious = play.panRightPrevious;
      break;
    case ZoneLiveEdit::PatternElement:
      // The element is copied by value; a zone without pattern elements leaves the voice's present
      // one in place.
      if (play.patternElements != nullptr) voice.CurrentElement = *play.patternElements;
      break;
    case ZoneLiveEdit::None:
      break;
  }
}

}  // namespace

void FollowZoneEdit(const ZoneRecord& zone, ZoneLiveEdit what) noexcept {
  // The old value is kept so that an engine that was already stopped stays stopped after the walk.
  const int32_t stopped = gAudioStopped.load(std::memory_order_acquire);
  gAudioStopped.store(1, std::memory_order_release);
  int32_t visits = kVoiceCount;
  for (Voice* voice = gActiveVoices; voice != nullptr && visits-- > 0; voice = voice->Next)
    if (voice->ZoneCopy.id == zone.play.id) Follow(*voice, zone, what);
  gAudioStopped.store(stopped, std::memory_order_release);
}
