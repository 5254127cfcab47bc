// The one shape every audio back end has (JACK, PulseAudio, ALSA, the null device, the
// offline device): list its devices, run one stream on them with the program's callback, stop.
#pragma once

#include <cstdint>

#include "platform/audio/AudioBuffers.h"

constexpr int32_t kDeviceIdBytes = 256;     // id and name fields, NUL-terminated UTF-8
constexpr int32_t kMaxDeviceChannels = 16;  // channels of one direction of a device
constexpr int32_t kEngineSampleRate = 44100;

// One device as its back end sees it. Its id is the back end's prefix, ":" and its name.
struct AudioDeviceInfo {
  char id[kDeviceIdBytes];
  char name[kDeviceIdBytes];  // shown in the pop-ups; a device at another rate says its rate
  int32_t number;             // the back end's own number for the device
  int32_t inputChannels;      // 0..kMaxDeviceChannels
  int32_t outputChannels;     // 0..kMaxDeviceChannels
  int32_t sampleRate;         // the rate the device runs at
  int32_t bufferFrames;       // its current buffer size in frames; 0 when not known
  int32_t minFrames;          // the sizes it accepts
  int32_t maxFrames;
  int32_t fixedFrames;        // 1: it runs only at its current size (a server's period)
};

// What to open: one device per direction (number -1: that direction is not used).
struct AudioStreamSetup {
  int32_t inputNumber;
  int32_t outputNumber;
  int32_t inputChannels;
  int32_t outputChannels;
  int32_t frames;  // asked for; the back end writes back the size the engine gets per call
};

struct AudioBackend {
  const char* prefix;  // the first part of its device ids: "jack", "pulse", "alsa", ...
  // 1: a stream that stops calling back is found by the watchdog (the back end itself does
  // not report a lost device by a callback).
  int32_t watched;
  // Main thread: fills at most `room` devices; returns how many. Never throws.
  int32_t (*listDevices)(AudioDeviceInfo* devices, int32_t room) noexcept;
  // Main thread: opens one stream on the devices of `setup` for `proc` (input and output
  // lists interleaved float32) without calling it yet. 0 on success and `setup.frames` set
  // to the size each call will deliver; otherwise an error number and nothing is open.
  int32_t (*open)(AudioStreamSetup& setup, AudioIOProc proc) noexcept;
  // Main thread: starts calling the open stream's callback; 0 on success, else an error
  // number and the stream is closed.
  int32_t (*start)() noexcept;
  // Main thread: ends and closes the stream; returns once no callback runs any more.
  void (*stop)() noexcept;
  // Main thread: 0 once the stream was closed under the program (its server went away).
  int32_t (*alive)() noexcept;
  // Main thread, stream stopped: lets go of the server connection, so that the next list
  // finds the devices anew (after a lost device).
  void (*forget)() noexcept;
};
