// The one-shot player: plays the part of the Sample Buffer a DynL zone is loading while its key
// is held, 2,048 frames per buffer, and fades out one buffer when the key is released.
#pragma once

#include <atomic>
#include <cstdint>

#include "engine/players/AuxPlayer.h"

constexpr int32_t kOneShotFrames = 2048;
constexpr int32_t kOneShotBytes = kOneShotFrames * 4;

// The callback (audio thread) writes playOffset, consumed, more and playing; the DynL loader
// (main thread) writes loadedBytes and clears consumed and more.
struct OneShotState {
  std::atomic<int32_t> playOffset;   // bytes from the start of the one-shot's sound
  std::atomic<int32_t> loadedBytes;  // bytes the loader has put in place
  std::atomic<int32_t> more;         // the loader has data beyond the play offset
  std::atomic<int32_t> consumed;     // set after every buffer played
  std::atomic<int32_t> playing;      // 1 while another buffer of the one-shot will follow
  int32_t frame;                     // Sample Buffer frame of the buffer playing (under the lock)
};
extern OneShotState gOneShot;

// Main thread: starts the one-shot at Sample Buffer frame `frame`. The volume is the DynL
// request's velocity, which becomes 0 without `listen` and 100 with `onlyOne`.
void StartOneShot(int32_t frame, int32_t listen, int32_t onlyOne) noexcept;
// Audio thread: the one-shot player's callback.
void OneShotCallback(AuxPlayer& player) noexcept;
