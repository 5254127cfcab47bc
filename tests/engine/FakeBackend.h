// Back ends whose device lists and stream results a test chooses, for the device table.
#pragma once

#include <vector>

#include "platform/audio/AudioBackend.h"

struct FakeBackendState {
  std::vector<AudioDeviceInfo> devices;
  int32_t openResult = 0;  // what open returns
  int32_t giveFrames = 0;  // the size open reports back (0: the size asked for)
  int32_t opens = 0;
  int32_t starts = 0;
  int32_t stops = 0;
  int32_t alive = 1;
  AudioStreamSetup lastSetup{};
};

extern FakeBackendState gFakeA;
extern FakeBackendState gFakeB;
extern const AudioBackend gFakeBackendA;  // "fakea", not watched
extern const AudioBackend gFakeBackendB;  // "fakeb", watched

// A device of `in` and `out` channels at `rate`, with `frames` as its size (fixed when
// `fixed`).
AudioDeviceInfo FakeDevice(const char* name, int32_t in, int32_t out, int32_t rate = 44100,
                           int32_t frames = 512, bool fixed = false);
// Lists fakes A and B only, both emptied.
void UseFakeBackends();
