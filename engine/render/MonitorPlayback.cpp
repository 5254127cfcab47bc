// Monitor playback of recording voices.
//
// The position wraps back by whole region lengths, so a region that was shortened while the
// voice recorded still reads inside it, and every read is kept inside the Sample Buffer.
#include "engine/render/MonitorPlayback.h"

#include <cstdint>

#include "engine/devices/AudioDevices.h"
#include "engine/memory/AudioMemory.h"
#include "engine/render/Crossfade.h"
#include "engine/render/Saturate.h"

namespace {

// A bus number outside 0 to kBusCount - 1 falls back to bus 0, so the result can index
// gOutputBuses without another check.
int32_t BusOf(const VoiceZoneCopy& copy) noexcept {
  return copy.outputBus >= 0 && copy.outputBus < kBusCount ? copy.outputBus : 0;
}

// Samples are interleaved, so frame f sits at indices 2f and 2f + 1. A frame before the start or
// past the end repeats the first or last frame, and with no buffer both outputs are zero.
void ReadFrame(int64_t frame, float& left, float& right) noexcept {
  if (gSampleFrames <= 0 || !gSampleBuffer) {
    left = right = 0.0f;
    return;
  }
  if (frame < 0) frame = 0;
  if (frame >= gSampleFrames) frame = gSampleFrames - 1;
  left = gSampleBuffer[2 * frame] / 32767.0f;
  right = gSampleBuffer[2 * frame + 1] / 32767.0f;
}

// Plays N frames; `fade` selects the finishing buffer. Returns the frames the position moved.
int64_t PlayMonitor(Voice& voice, const VoiceZoneCopy& copy, bool fade) noexcept {
  const int32_t frames = gOutputFrames;
  const int64_t tail = fade ? gCrossfadeFrames : 0;
  // The tail lengthens the wrap distance and the end alike, so the landing point stays the same:
  // with end 1000, length 400 and a tail of 100, the wrap comes at 1100 and goes back 500 to 600.
  // A length below 1 counts as 1, which keeps the division in the loop valid.
  const int64_t loop = (copy.length < 1 ? 1 : static_cast<int64_t>(copy.length)) + tail;
  const int64_t end = static_cast<int64_t>(copy.end) + tail;
  const float lv0 = copy.levelPrevious;
  const float lv1 = copy.level;
  const float panLeft = copy.panLeftPrevious;
  const float panRight = copy.panRightPrevious;
  const float gainFrom = voice.PrevMonitorGain;
  // Both slopes divide by the frame count, so the callers must return early when it is not
  // positive.
  const float gainSlope = (voice.RecordGain - gainFrom) / frames;
  const float levelSlope = (lv1 - lv0) / frames;
  float* bus = gOutputBuses[BusOf(copy)] +
               2 * static_cast<int64_t>(gBusPosition.load(std::memory_order_relaxed));
  int64_t offset = 0;
  for (int32_t i = 0; i < frames; ++i) {
    const int64_t position = voice.Position + offset;
    // The offset keeps each wrap for the rest of the buffer. With end 1000 and loop 400, position
    // 1450 gives 450 / 400 + 1 = 2 lengths and reads at 650.
    if (position >= end) offset -= loop * ((position - end) / loop + 1);
    float left, right;
    ReadFrame(voice.Position + offset, left, right);
    const float gain = gainFrom + gainSlope * i;
    // The fade weight falls from 1 at frame 0 to 1 / frames at the last frame.
    if (fade) {
      bus[2 * i] += gain * left * (lv0 * panLeft / frames) * (frames - i);
      bus[2 * i + 1] += gain * right * (lv0 * panRight / frames) * (frames - i);
    } else {
      const float ramp = levelSlope * i;
      bus[2 * i] += gain * left * (lv0 * panLeft + ramp);
      bus[2 * i + 1] += gain * right * (lv0 * panRight + ramp);
    }
    ++offset;
  }
  return offset;
}

}  // namespace

void RenderVoiceUnpitched(Voice& voice, VoiceZoneCopy& copy) noexcept {
  if (gOutputFrames <= 0) return;
  const int64_t moved = PlayMonitor(voice, copy, false);
  // The next buffer's gain ramp starts from this value, so it continues where this one ended
  // without a step.
  voice.PrevMonitorGain = voice.RecordGain;
  voice.Position = ClampToInt32(voice.Position + moved);
  copy.levelPrevious = copy.level;
}

void RenderVoiceUnpitchedFade(Voice& voice, VoiceZoneCopy& copy) noexcept {
  if (gOutputFrames <= 0) return;
  const int64_t moved = PlayMonitor(voice, copy, true);
  voice.PrevMonitorGain = voice.RecordGain;
  voice.Position = ClampToInt32(voice.Position + moved);
}
