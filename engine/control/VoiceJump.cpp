// Jumps of sounding voices.
#include "engine/control/VoiceJump.h"

#include <cstdlib>

#include "data/records/ZoneRecord.h"
#include "engine/devices/AudioDevices.h"
#include "engine/memory/AudioMemory.h"
#include "engine/render/Crossfade.h"
#include "engine/render/RenderShared.h"
#include "engine/render/Saturate.h"

namespace {

// Play modes that crossfade a jump; the others cannot and look for a matching frame.
bool CanCrossfade(int32_t mode, JumpFades fades) noexcept {
  // Mode 6 is decided by who asks: modulation crossfades it, while control sends it to
  // FindJumpFrame.
  if (mode == 6) return fades == JumpFades::Modulation;
  return mode == 0 || mode == 1 || mode == 2 || mode == 5 || mode == 7;
}

enum class Jump { Start, Offset };

void JumpVoice(Voice& voice, Jump kind, int32_t frame, JumpFades fades) noexcept {
  const VoiceZoneCopy& copy = voice.ZoneCopy;
  if (!CanCrossfade(copy.playMode, fades)) {
    FindJumpFrame(voice);
    return;
  }
  // Only a start jump in mode 1 counts as backward and aims at the region's end; an offset jump in
  // that mode goes to the given frame.
  const bool backward = kind == Jump::Start && copy.playMode == 1;
  const int32_t target = kind == Jump::Offset ? frame : (backward ? copy.end : copy.start);
  if (copy.length < gOutputFrames) {
    voice.Position = target;
    if (kind == Jump::Start && !backward) {
      voice.Direction = 0;
      voice.FadeDirection = 0;
    }
    return;
  }
  if (voice.FadeFactor >= 0.0f) return;  // a crossfade runs: the jump is dropped
  voice.FadeFraction = voice.Fraction;
  voice.Fraction = 0.0f;
  // The old place must be saved before Position is overwritten, since the fading side plays on
  // from it.
  voice.FadePosition = voice.Position;
  voice.Position = target;
  if (!backward) {
    voice.Direction = 0;
    voice.FadeDirection = 0;
  }
  voice.FadeFactor = gCrossfadeStart;
}

// Frames are interleaved in pairs, so frame 10 has its left sample at index 20.
int32_t LeftSample(int64_t frame) noexcept { return gSampleBuffer[2 * ClampFrame(frame)]; }

}  // namespace

void JumpToStart(Voice& voice, JumpFades fades) noexcept {
  JumpVoice(voice, Jump::Start, 0, fades);
}

void JumpToOffset(Voice& voice, int32_t frame, JumpFades fades) noexcept {
  JumpVoice(voice, Jump::Offset, frame, fades);
}

void FindJumpFrame(Voice& voice) noexcept {
  if (!gSampleBuffer || gSampleFrames <= 0) return;
  const int32_t cur = LeftSample(voice.Position);
  const int32_t prev = LeftSample(int64_t{voice.Position} - 1);
  const int32_t t = std::abs(cur - prev);
  const bool rising = cur - prev >= 0;
  const int64_t s = voice.ZoneCopy.start;
  int32_t m = std::abs(LeftSample(s) - prev);
  // The start differs from the last sample by more than the waveform's own step t, so the search
  // narrows towards t; otherwise it widens up to t.
  const bool approach = m > t;
  int64_t best = 0;
  const int64_t window = 2 * int64_t{gOutputFrames};
  for (int64_t i = 0; i < window; ++i) {
    const int32_t x = LeftSample(s + i);
    const int32_t xp = LeftSample(s + i - 1);
    if (!rising && !(x < xp)) continue;
    const int32_t d = std::abs(cur - x);
    // With prev 90 and cur 100, t is 10. If the start sample is 150, m begins at 60; a sample of
    // 120 (d = 20) is taken, but 105 (d = 5) is refused as closer than t. Without a match, best
    // stays 0 and the voice lands on the start.
    if (approach ? (d < m && d >= t) : (d > m && d <= t)) {
      m = d;
      best = i;
    }
  }
  const int32_t frame = ClampToInt32(s + best);
  voice.Position = frame;
  voice.PatternStart = frame;
  voice.WritePosition = frame;
}
