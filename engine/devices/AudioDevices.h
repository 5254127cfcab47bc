// The audio device table and the engine's side of the devices: listing and selecting them,
// their buffer sizes, and the start and stop of the device callbacks. With an empty table
// (tools and tests that never list devices) the engine runs on the offline device.
#pragma once

#include <cstdint>

#include "engine/devices/BufferSizeChoices.h"

#include "platform/audio/AudioBackend.h"

constexpr int32_t kMaxAudioDevices = 8;

enum AudioDeviceKind : int16_t {
  kDeviceNoStreams = 0,
  kDeviceOutputOnly = 1,
  kDeviceInputOnly = 2,
  kDeviceInputOutput = 3,
};

// One device of the table. A device is one interleaved float32 buffer per direction, so its
// stream configuration is a channel count per direction (0: no stream that way).
struct AudioDeviceRecord {
  int32_t DeviceID;             // the back end's own number for the device
  int32_t InputProcInstalled;   // 1 while the input side runs the engine's callback
  int32_t OutputProcInstalled;  // 1 while the output side runs it
  int16_t Kind;                 // an AudioDeviceKind
  int32_t OutputChannels;
  int32_t InputChannels;
  int32_t OutputFormatSet;  // 1 when the output side runs at 44,100 Hz float32
  int32_t InputFormatSet;
  const AudioBackend* Backend;
  AudioDeviceInfo Info;  // id, name, rate and sizes as the back end reported them
};

// Main thread; the table changes only with the engine stopped.
extern AudioDeviceRecord gAudioDevices[kMaxAudioDevices];
extern int32_t gAudioDeviceCount;
extern int32_t gInputDevice;   // table indexes of the selected devices
extern int32_t gOutputDevice;
// Main thread: buffer sizes in frames the devices were last set to or report.
extern int32_t gInputBufferSize;
extern int32_t gOutputBufferSize;
// The buffer sizes the running engine uses (N = gOutputFrames; input and output run in one
// stream, so both are the same); written on the main thread with the callbacks removed,
// read by the audio thread.
extern int32_t gInputFrames;
extern int32_t gOutputFrames;
// Test hook, main thread: run input and output through the split-stream ring even on one
// back end.
extern bool gForceSplitStreams;
// Main thread: the user was told that the program runs silent, which is said once a run
// (tests that each start afresh clear it).
extern bool gSilentSaid;

// Main thread, engine stopped: lists the devices of every back end (JACK, PulseAudio, ALSA),
// usable ones first, then "No audio device (silent)" when none of them can play, then those
// that cannot run at 44,100 Hz; at most 8. Reads the first device's buffer sizes and fills
// the Audio Setup device lists.
void EnumerateAudioDevices() noexcept;
// Main thread, engine stopped: selects the saved devices, checks the saved buffer sizes and
// makes the saved input and output pairs and pair counts the live ones (without a
// preferences file, the first devices and the current sizes; the pairs stay). 1 when a saved
// device is missing (the first device of each direction is then selected).
int RestoreSavedAudioDevices() noexcept;
// Main thread: the table index of the first device whose id equals the saved input (output)
// id byte for byte, or -1.
int FindInputDeviceByUID() noexcept;
int FindOutputDeviceByUID() noexcept;
// Main thread, engine stopped: takes the 44,100 Hz float32 format for one side of a device
// when the device runs at that rate; otherwise the side keeps its format (and never starts).
void SetDeviceStreamFormat(int32_t device, int32_t isInput) noexcept;
// Main thread, engine stopped: stores `frames` as the size for the device's next start. 0
// on success; -1 when the device does not accept it (a server's device takes only the
// server's size), and the previous size stays.
int32_t SetDeviceBufferFrames(int32_t device, int32_t frames, int32_t isInput) noexcept;
// Main thread: true when the device takes `frames` as its size (within its range, or its
// server's size for a fixed one); false for a device not in the table.
bool DeviceTakesBufferFrames(int32_t device, int32_t frames) noexcept;
// Main thread: the table index of the first device with an input (output) side, 0 when none.
int32_t FirstInputDevice() noexcept;
int32_t FirstOutputDevice() noexcept;

// Main thread, called only by StartAudio: opens the selected devices (one duplex stream, or
// an input and an output stream through the split ring), takes the size the devices give
// as the engine's buffer size, rebuilds the envelope timing for it and starts the callbacks.
// A device that cannot run posts status 22 and leaves its flag 0.
void StartAudioDevices() noexcept;
// Main thread, called only by StopAudio: stops the callbacks; returns once none runs.
void StopAudioDevices() noexcept;
// Main thread: false once a running stream's server closed it under the program.
bool RunningStreamsAlive() noexcept;
// Main thread: true when a running stream is one the watchdog must watch.
bool RunningStreamsWatched() noexcept;
