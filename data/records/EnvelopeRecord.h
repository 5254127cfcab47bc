// One Envelope: attack, decay, sustain and release settings and the steps derived from them.
// Envelope 0 is the built-in "On Off"; the others are owned by their slots of gEnvelopes.
#pragma once

#include <cstdint>

struct EnvelopeRecord {
  char name[16];
  int32_t attack;   // 0..99
  int32_t decay;    // 0..99
  int32_t sustain;  // percent, 0..100
  int32_t release;  // 0..99
  float steps[3];        // level change per audio buffer of attack, decay, release (derived)
  int32_t durations[3];  // audio buffers of attack, decay, release (derived)
  float sustainLevel;    // sustain / 100 (derived)
  uint8_t reserved60[64];
};

// Lengths in audio buffers of the 100 envelope settings; setting s uses entry 99 - s.
// The engine fills it for the running buffer size.
constexpr int kEnvelopeTimeEntries = 100;
extern int32_t gEnvelopeTimeTable[kEnvelopeTimeEntries];
