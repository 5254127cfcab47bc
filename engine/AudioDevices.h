// The engine's side of the audio device: the buffer sizes in use and the start and stop of
// the device callbacks. Until the server back ends exist the device is the offline device.
#pragma once

#include <cstdint>

// Main thread: buffer sizes in frames the devices were last set to or report.
extern int32_t gInputBufferSize;
extern int32_t gOutputBufferSize;
// The buffer sizes the running engine uses (N = gOutputFrames); written on the main thread
// with the callbacks removed, read by the audio thread.
extern int32_t gInputFrames;
extern int32_t gOutputFrames;

// Main thread, called only by StartAudio: reads the device's buffer size back, rebuilds the
// envelope timing for it and installs OutputIOProc on the device.
void StartAudioDevices() noexcept;
// Main thread, called only by StopAudio: removes the callbacks; returns once none runs.
void StopAudioDevices() noexcept;
