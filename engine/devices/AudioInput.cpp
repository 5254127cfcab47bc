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

// Records one buffer of `voice` (nothing while its gate is shut).
void RecordVoice(Voice& voice, int32_t frames) noexcept {
  VoiceZoneCopy& copy = voice.ZoneCopy;
  const int32_t input = Clamp(copy.inputPair, 0, kBusCount - 1);
  const int32_t mode = Clamp(copy.inputChannels, kBoth, kRightOnly);
  const int16_t peakL = gInputPeaks[0][input].load(std::memory_order_relaxed);
  const int16_t peakR = gInputPeaks[1][input].load(std::memory_order_relaxed);
  const int16_t on = static_cast<int16_t>(256 * Clamp(voice.GateOnLevel, 0, 127));
  const int16_t off = static_cast<int16_t>(256 * Clamp(voice.GateOffLevel, 0, 127));

  if (voice.GateOpen == 1) {
    const bool shut = mode == kBoth ? peakL < off && peakR < off
                      : ListensLeft(mode) ? peakL < off
                                          : peakR < off;
    if (shut) {
      voice.GateOpen = 0;
      return;
    }
  } else {
    const bool opens = mode == kBoth ? peakL >= on || peakR >= on
                       : ListensLeft(mode) ? peakL >= on
                                           : peakR >= on;
    if (!opens) {
      if (voice.FadeOut == 1) voice.FinishRequest = 1;
      return;
    }
    voice.GateOpen = 1;
  }

  const float feedback = copy.feedback == 1.0f ? 1.0f + voice.Overdrive : voice.Feedback;
  const float gainSlope = (voice.RecordGain - voice.PrevRecordGain) / static_cast<float>(frames);
  const int32_t regionEnd = copy.end + gCrossfadeFrames;
  const int32_t limit = regionEnd < gSampleFrames ? regionEnd : gSampleFrames;
  const int16_t* source = gInputPairBuffers[input];
  int32_t k = voice.FadeOutCount;
  int32_t done = 0;
  for (int32_t i = 0; i < frames; ++i) {
    int32_t w = voice.WritePosition + i;
    if (w >= limit) {
      if (copy.endMode == 0) {
        voice.WritePosition -= copy.length + gCrossfadeFrames;
        gRedrawBufferOverview.store(1, std::memory_order_release);
        gRedrawSampleEditor.store(1, std::memory_order_release);
      } else if (voice.FadeOut == 0) {
        voice.AmpEnvelope.Stage = kStageRelease;
        copy.playPosition = copy.start;
        voice.FadeOut = 1;
      }
      voice.FirstPass = 0;
      w = voice.WritePosition + i;
    }
    if (voice.FadeOut == 1 && k >= kFadeOutFrames) {
      voice.FinishRequest = 1;
      break;
    }
    if (w < 0 || w >= gSampleFrames || (copy.endMode == 0 && w >= limit)) {
      // Outside the buffer (or a region too short to wrap into): the recording ends here.
      if (voice.FadeOut == 1) voice.FinishRequest = 1;
      break;
    }
    const float level = voice.FadeIn == 1 ? voice.InputLevel * static_cast<float>(i) /
                                                static_cast<float>(frames)
                                          : voice.InputLevel;
    const int32_t left = static_cast<int32_t>(level * source[2 * i]);
    const int32_t right = static_cast<int32_t>(level * source[2 * i + 1]);
    int32_t valueL = mode == kRight || mode == kRightOnly ? right : left;
    int32_t valueR = mode == kLeft || mode == kLeftOnly ? left : right;
    if (voice.FadeOut == 1) {
      const float factor = 1.0f - static_cast<float>(k) / kFadeOutFrames;
      valueL = static_cast<int32_t>(valueL * factor);
      valueR = static_cast<int32_t>(valueR * factor);
      ++k;
    }
    int16_t* frame = gSampleBuffer + 2 * static_cast<int64_t>(w);
    const float gain = voice.PrevRecordGain + gainSlope * static_cast<float>(i);
    int32_t newL, newR;
    if (voice.FirstPass == 0) {
      newL = static_cast<int32_t>(gain * feedback * frame[0] + valueL);
      newR = static_cast<int32_t>(gain * feedback * frame[1] + valueR);
    } else if (copy.overdub != 0) {
      newL = valueL + frame[0];
      newR = valueR + frame[1];
    } else {
      newL = valueL;
      newR = valueR;
    }
    if (mode != kRightOnly) frame[0] = static_cast<int16_t>(Clip(newL));
    if (mode != kLeftOnly) frame[1] = static_cast<int16_t>(Clip(newR));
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
