// The offline device: a stand-in audio device with a chosen buffer layout and size that calls
// the installed callbacks with synthetic buffers when asked, for tests and command-line tools.
#pragma once

#include <cstdint>

#include "platform/audio/AudioBuffers.h"

constexpr int32_t kMaxDeviceFrames = 2048;    // the largest buffer a device may deliver
constexpr int32_t kOfflineMaxBuffers = 8;     // buffers in one list
constexpr int32_t kOfflineMaxChannels = 16;   // channels of all buffers of one list together

struct OfflineDeviceLayout {
  int32_t bufferCount;                   // 0..kOfflineMaxBuffers
  int32_t channels[kOfflineMaxBuffers];  // per buffer, at least 1
};

// Main thread, callbacks removed: sets both layouts and the buffer size (1..kMaxDeviceFrames).
// False, and nothing changed, when a count is out of range.
bool ConfigureOfflineDevice(const OfflineDeviceLayout& output, const OfflineDeviceLayout& input,
                            int32_t frames) noexcept;
// Main thread: the buffer size the device delivers, as a server reports it.
int32_t OfflineDeviceFrames() noexcept;
// Main thread: how many buffers the device renders at once when callbacks are installed, the
// way a real device may call back before its start call returns (0 by default).
void SetOfflineStartBuffers(int32_t count) noexcept;

// Main thread: installs the callbacks (either may be null) and starts the device.
void InstallOfflineCallbacks(AudioIOProc input, AudioIOProc output) noexcept;
// Main thread: installs one duplex callback that gets the input list (when `withInput`)
// together with the output list, as a device running input and output in one stream does.
void InstallOfflineDuplexCallback(AudioIOProc duplex, bool withInput) noexcept;
// Main thread: removes the callbacks; returns once no callback is running any more.
void RemoveOfflineCallbacks() noexcept;
// Any thread: true while an output callback is installed.
bool OfflineOutputInstalled() noexcept;

// The device's thread (one at a time): runs `count` cycles of input callback, then output
// callback, through the callback adapter. `frames` 0 delivers the configured size, any other
// value buffers of that many frames (at most kMaxDeviceFrames), as a server that changed its
// size would. Returns the cycles run (0 when no callback is installed).
int32_t RenderOfflineBuffers(int32_t count, int32_t frames = 0) noexcept;

// Any thread, between renders: the lists the callbacks saw; tests fill the input and read
// the output. The buffers stay valid until the next ConfigureOfflineDevice.
AudioBufferList& OfflineInputList() noexcept;
AudioBufferList& OfflineOutputList() noexcept;
