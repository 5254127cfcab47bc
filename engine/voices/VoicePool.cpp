// The voices, their construction and the two lists.
#include "engine/voices/VoicePool.h"

#include <cmath>
#include <numbers>

// Moves voices between two singly linked lists that share the one Next field, so a voice can be on
// only one list at a time. PopFreeVoice takes a voice, PushActiveVoice lists it once started, and
// PushFreeVoice gives it back. BuildFreeVoiceList must run before the first pop, since the free
// list starts out null.
Voice::Voice() noexcept { ConstructVoice(*this); }

Voice gVoices[kVoiceCount];
Voice* gFreeVoices = nullptr;
Voice* gActiveVoices = nullptr;
std::atomic<int16_t> gPlayingVoiceCount{0};
std::atomic<int16_t> gRecordingVoiceCount{0};
std::atomic<int32_t> gMaxVoices{16};
std::atomic<int32_t> gConfiguredMaxVoices{16};
int32_t gVoiceSerial = 0;
float gFilterGroupScratch[kFilterGroupSize][2 * kFilterGroupFrames];
float gFilterGroupMixScratch[kFilterGroupSize][3 * kFilterGroupFrames];

void ConstructVoice(Voice& voice) noexcept {
  const double pi = std::numbers::pi;
  for (float& h : voice.ResonatorHistory) h = 0.0f;
  for (float& h : voice.BiquadHistory) h = 0.0f;
  for (float& h : voice.FormantHistory) h = 0.0f;

  voice.ResonatorFrequency = 0.35;
  voice.ResonatorRadius = 0.1;
  voice.ResonatorGain = 0.9;
  voice.ResonatorB2 = -0.01;
  // With radius 0.1 and frequency 0.35, B1 is 0.2 * cos(0.35 pi), about 0.091, and B2 above is
  // minus the radius squared, -0.01.
  voice.ResonatorB1 = 2 * 0.1 * std::cos(0.35 * pi);
  voice.ResonatorInputScale = 3 * (0.35 + 0.1);

  const double damping = 0.9;
  // Low-pass coefficients by the bilinear transform: c is about 1.111 and a about 0.309. A0 + A1 +
  // A2 and 1 + B1 + B2 both come to 4a, which gives unity gain at zero frequency.
  const double c = 1.0 / std::tan(pi * 0.35 / 1.5);
  const double a = 1.0 / (c * c + damping * c + 1.0);
  voice.BiquadDamping = damping;
  voice.BiquadWarp = c;
  voice.BiquadA0 = a;
  voice.BiquadA1 = 2 * a;
  voice.BiquadA2 = a;
  voice.BiquadB1 = 2 * a * (1 - c * c);
  voice.BiquadB2 = a * (c * c - damping * c + 1);

  for (double& g : voice.FormantGain) g = 1.0;
  voice.FormantRatio[0] = 1.2;
  voice.FormantRatio[1] = 1.5;
}

void BuildFreeVoiceList() noexcept {
  gVoices[0].Next = nullptr;
  for (int32_t i = 1; i < kVoiceCount; ++i) gVoices[i].Next = &gVoices[i - 1];
  gFreeVoices = &gVoices[kVoiceCount - 1];
}

Voice* PopFreeVoice() noexcept {
  Voice* voice = gFreeVoices;
  if (voice) {
    gFreeVoices = voice->Next;
    voice->Next = nullptr;
  }
  return voice;
}

void PushActiveVoice(Voice* voice) noexcept {
  voice->Next = gActiveVoices;
  gActiveVoices = voice;
}

// The voice must already be unlinked from the active list: overwriting Next while it is still
// there would lose the voices behind it.
void PushFreeVoice(Voice* voice) noexcept {
  voice->Next = gFreeVoices;
  gFreeVoices = voice;
}
