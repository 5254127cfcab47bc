// Input conversion, input peaks and recording.
#include "engine/devices/AudioInput.h"

#include <cmath>

#include "data/samples/SampleBufferFlags.h"
#include "engine/devices/AudioDevices.h"
#include "engine/devices/AudioPreferences.h"
#include "engine/render/Crossfade.h"
#include "engine/devices/DevicePairs.h"
#include "engine/devices/InputFollower.h"
#include "engine/voices/VoicePool.h"
#include "platform/audio/OfflineDevice.h"

int16_t gInputPairBuffers[kBusCount][2 * kInputPairFrames] = {};
std::atomic<int16_t> gInputPeaks[2][kBusCount] = {};

namespace {

constexpr float kInputScale = 32760.0f;
constexpr int32_t kClip = 32760;

enum InputChannelMode : int32_t {
  kBoth = 0,
  kLeft = 1,
  kRight = 2,
  kLeftOnly = 3,
  kRightOnly = 4,
};

int16_t Convert(float s) noexcept {
  if (std::isnan(s)) return 0;
  const float scaled = s * kInputScale;
  if (scaled >= static_cast<float>(kClip)) return kClip;
  if (scaled <= -static_cast<float>(kClip)) return -kClip;
  return static_cast<int16_t>(static_cast<int32_t>(scaled));
}

int32_t Clip(int32_t value) noexcept { return value > kClip ? kClip : value < -kClip ? -kClip : value; }

int32_t Clamp(int32_t value, int32_t low, int32_t high) noexcept {
  return value < low ? low : value > high ? high : value;
}

// The frames the engine converts and records per buffer.
int32_t InputFrames() noexcept { return Clamp(gInputFrames, 0, kMaxDeviceFrames); }

bool ListensLeft(int32_t mode) noexcept { return mode == kBoth || mode == kLeft || mode == kLeftOnly; }

// Whether the voice records this buffer: an open gate shuts when the channels it listens to
// fall below the off level, a shut one opens when they reach the on level. While the gate
// stays shut a fading recording is finished.
bool GateLetsThrough(Voice& voice, int32_t input, int32_t mode) noexcept {
  const int16_t peakL = gInputPeaks[0][input].load(std::memory_order_relaxed);
  const int16_t peakR = gInputPeaks[1][input].load(std::memory_order_relaxed);
  if (voice.GateOpen == 1) {
    const int16_t off = static_cast<int16_t>(256 * Clamp(voice.GateOffLevel, 0, 127));
    const bool shut = mode == kBoth ? peakL < off && peakR < off
                      : ListensLeft(mode) ? peakL < off
                                          : peakR < off;
    if (shut) voice.GateOpen = 0;
    return !shut;
  }
  const int16_t on = static_cast<int16_t>(256 * Clamp(voice.GateOnLevel, 0, 127));
  const bool opens = mode == kBoth ? peakL >= on || peakR >= on
                     : ListensLeft(mode) ? peakL >= on
                                         : peakR >= on;
  if (!opens) {
    if (voice.FadeOut == 1) voice.FinishRequest = 1;
    return false;
  }
  voice.GateOpen = 1;
  return true;
}

// The first frame no pass writes: the end of the region plus its crossfade, or the Sample
// Buffer's end where that comes first.
int32_t WriteLimit(const VoiceZoneCopy& copy) noexcept {
  const int64_t regionEnd = int64_t{copy.end} + gCrossfadeFrames;
  return regionEnd < gSampleFrames ? static_cast<int32_t>(regionEnd) : gSampleFrames;
}

// Frame `w` has reached the limit. A loop goes back to its region's start, so the next pass
// writes the same frames again; a play-once recording begins its fade-out, which has no
// frames left to write. Either way the first pass is over.
void ReachLimit(Voice& voice, VoiceZoneCopy& copy, int32_t limit) noexcept {
  if (copy.endMode == 0) {
    voice.WritePosition += copy.start - limit;
    gRedrawBufferOverview.store(1, std::memory_order_release);
    gRedrawSampleEditor.store(1, std::memory_order_release);
  } else if (voice.FadeOut == 0) {
    voice.AmpEnvelope.Stage = kStageRelease;
    copy.playPosition = copy.start;
    voice.FadeOut = 1;
  }
  voice.FirstPass = 0;
}

// One input frame as the voice records it: scaled by the input level (rising over the first
// buffer while fading in) and routed by the channel mode.
struct StereoValue {
  int32_t left;
  int32_t right;
};

StereoValue InputFrame(const Voice& voice, const int16_t* source, int32_t i, int32_t frames,
                       int32_t mode) noexcept {
  const float level = voice.FadeIn == 1 ? voice.InputLevel * static_cast<float>(i) /
                                              static_cast<float>(frames)
                                        : voice.InputLevel;
  const int32_t left = static_cast<int32_t>(level * source[2 * i]);
  const int32_t right = static_cast<int32_t>(level * source[2 * i + 1]);
  return StereoValue{mode == kRight || mode == kRightOnly ? right : left,
                     mode == kLeft || mode == kLeftOnly ? left : right};
}

// The fade-out's k-th frame: the value times 1 - k / 128.
StereoValue FadeOutFrame(StereoValue value, int32_t k) noexcept {
  const float factor = 1.0f - static_cast<float>(k) / kFadeOutFrames;
  return StereoValue{static_cast<int32_t>(value.left * factor),
                     static_cast<int32_t>(value.right * factor)};
}

// Writes the value into Sample Buffer frame `w`: after the first pass mixed with the old
// content by gain × feedback, in the first pass added to it when overdubbing, else replacing
// it; clipped, and only into the channels the mode records.
void WriteFrame(const Voice& voice, const VoiceZoneCopy& copy, int32_t w, StereoValue value,
                float gainTimesFeedback, int32_t mode) noexcept {
  int16_t* frame = gSampleBuffer + 2 * static_cast<int64_t>(w);
  StereoValue mixed = value;
  if (voice.FirstPass == 0) {
    mixed.left = static_cast<int32_t>(gainTimesFeedback * frame[0] + value.left);
    mixed.right = static_cast<int32_t>(gainTimesFeedback * frame[1] + value.right);
  } else if (copy.overdub != 0) {
    mixed.left = value.left + frame[0];
    mixed.right = value.right + frame[1];
  }
  if (mode != kRightOnly) frame[0] = static_cast<int16_t>(Clip(mixed.left));
  if (mode != kLeftOnly) frame[1] = static_cast<int16_t>(Clip(mixed.right));
}

// Records one buffer of `voice` (nothing while its gate is shut). Every frame written lies in
// [region start, WriteLimit): a loop wraps onto its start there, a fade-out is cut short there.
void RecordVoice(Voice& voice, int32_t frames) noexcept {
  VoiceZoneCopy& copy = voice.ZoneCopy;
  const int32_t input = Clamp(copy.inputPair, 0, kBusCount - 1);
  const int32_t mode = Clamp(copy.inputChannels, kBoth, kRightOnly);
  if (!GateLetsThrough(voice, input, mode)) return;

  const float feedback = copy.feedback == 1.0f ? 1.0f + voice.Overdrive : voice.Feedback;
  const float gainSlope = (voice.RecordGain - voice.PrevRecordGain) / static_cast<float>(frames);
  const int32_t limit = WriteLimit(copy);
  const int16_t* source = gInputPairBuffers[input];
  int32_t k = voice.FadeOutCount;
  int32_t done = 0;
  for (int32_t i = 0; i < frames; ++i) {
    int32_t w = voice.WritePosition + i;
    if (w >= limit) {
      ReachLimit(voice, copy, limit);
      w = voice.WritePosition + i;
    }
    const bool fadeDone = voice.FadeOut == 1 && k >= kFadeOutFrames;
    // Outside the buffer, past a play-once limit or a region too short to wrap into.
    if (fadeDone || w < 0 || w >= limit) {
      if (voice.FadeOut == 1) voice.FinishRequest = 1;
      break;
    }
    StereoValue value = InputFrame(voice, source, i, frames, mode);
    if (voice.FadeOut == 1) value = FadeOutFrame(value, k++);
    const float gain = voice.PrevRecordGain + gainSlope * static_cast<float>(i);
    WriteFrame(voice, copy, w, value, gain * feedback, mode);
    ++done;
  }
  voice.WritePosition += done;
  voice.FadeIn = 0;
  voice.PrevRecordGain = voice.RecordGain;
  voice.FadeOutCount = k;
  voice.RecordedFrames += done;
}

}  // namespace

void InputIOProc(const AudioBufferList* input) noexcept {
  if (!input) return;
  const int32_t frames = InputFrames();
  for (int32_t b = 0; b < kBusCount; ++b) {
    const int32_t pair = gInputPairs[b].load(std::memory_order_acquire);
    if (pair <= 0) continue;
    int16_t* out = gInputPairBuffers[b];
    PairPlace place;
    int32_t converted = 0;
    if (FindPair(*input, pair - 1, place) && place.left->data && place.right->data) {
      converted = place.left->frames < place.right->frames ? place.left->frames
                                                           : place.right->frames;
      if (converted > frames) converted = frames;
      const float* left = place.left->data + place.leftChannel;
      const float* right = place.right->data + place.rightChannel;
      for (int32_t i = 0; i < converted; ++i) {
        out[2 * i] = Convert(left[i * place.left->channels]);
        out[2 * i + 1] = Convert(right[i * place.right->channels]);
      }
    }
    for (int32_t i = converted < 0 ? 0 : converted; i < frames; ++i) {
      out[2 * i] = 0;
      out[2 * i + 1] = 0;
    }
  }
  ProcessAudioInput();
}

void ProcessAudioInput() noexcept {
  const int32_t frames = InputFrames();
  for (int32_t b = 0; b < kBusCount; ++b) {
    int16_t peakL = 0, peakR = 0;
    const int16_t* buffer = gInputPairBuffers[b];
    for (int32_t i = 0; i < frames; ++i) {
      if (buffer[2 * i] > peakL) peakL = buffer[2 * i];
      if (buffer[2 * i + 1] > peakR) peakR = buffer[2 * i + 1];
    }
    gInputPeaks[0][b].store(peakL, std::memory_order_relaxed);
    gInputPeaks[1][b].store(peakR, std::memory_order_relaxed);
  }
  if (!gActiveVoices) gRecordingVoiceCount.store(0, std::memory_order_relaxed);
  if (frames > 0 && gSampleBuffer) {
    int32_t walked = 0;
    for (Voice* voice = gActiveVoices; voice && walked < kVoiceCount;
         voice = voice->Next, ++walked) {
      if (voice->ZoneCopy.type != kZoneRec) continue;
      if (voice->AmpEnvelope.Stage == kStageRelease && voice->FinishRequest != 0) continue;
      RecordVoice(*voice, frames);
    }
  }
  RunInputFollower();
}
