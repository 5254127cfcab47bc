// AuditionFollowsView and AuditionJumpsToView.
#include "ui/sample/SampleAuditionFollow.h"

#include <algorithm>
#include <atomic>

#include "data/samples/SampleBufferSize.h"
#include "data/samples/SampleEditorState.h"
#include "engine/control/VoiceJump.h"
#include "engine/voices/AuditionState.h"
#include "engine/voices/VoicePool.h"
#include "platform/realtime/EngineLock.h"

namespace {

// Sets the region of gSampleEditorZone to the view, then copies it to each active voice playing
// that zone, because a voice keeps a ZoneCopy of its own.
void Follow(bool jump) {
  const SampleEditorState& s = gSampleEditorState;
  if (gSampleEditorAudition.load(std::memory_order_acquire) == 0 || s.selection.exists != 0) return;
  const EngineLockHold hold;
  VoiceZoneCopy& p = gSampleEditorZone.play;
  p.startCopy = p.start = p.absoluteStart = s.viewStart;
  p.end = s.viewStart + s.viewLength;
  p.length = p.baseLength = s.viewLength;
  // The walk stops after kVoiceCount steps, so the time under the lock stays bounded whatever the
  // list's links say.
  int32_t visits = kVoiceCount;
  for (Voice* v = gActiveVoices; v != nullptr && visits-- > 0; v = v->Next) {
    if (v->Zone != &gSampleEditorZone) continue;
    VoiceZoneCopy& copy = v->ZoneCopy;
    copy.startCopy = p.startCopy;
    copy.start = p.start;
    copy.absoluteStart = p.absoluteStart;
    copy.end = p.end;
    copy.length = p.length;
    copy.baseLength = p.baseLength;
    if (!jump) continue;
    // A FadeFactor of 0 or more means a crossfade is running, so the position is set outright
    // instead of starting another one.
    if (v->FadeFactor >= 0.0f) {
      v->Position = p.start;
      continue;
    }
    // In an empty buffer the upper bound becomes 0, which keeps the clamp's limits in order.
    v->Position = std::clamp(v->Position, 0, std::max(gSampleFrames - 1, 0));
    JumpToStart(*v);
  }
}

}  // namespace

void AuditionFollowsView() { Follow(false); }

void AuditionJumpsToView() { Follow(true); }
