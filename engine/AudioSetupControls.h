// The engine's part of the Audio Setup window: the device lists behind its pop-ups with the
// devices' ids, the default channel pairs and the buffer sizes the window starts from. The
// pop-ups themselves are the window's.
#pragma once

#include <cstdint>

#include "engine/devices/AudioDevices.h"
#include "engine/devices/AudioPreferences.h"

// Main thread: each device's id, NUL-terminated; the preferences save the selected ones.
extern char gDeviceUIDs[kMaxAudioDevices][kDeviceUidBytes];
// Main thread: the table index of each item of the input and output device pop-ups.
extern int32_t gInputDeviceItems[kMaxAudioDevices];
extern int32_t gInputDeviceItemCount;
extern int32_t gOutputDeviceItems[kMaxAudioDevices];
extern int32_t gOutputDeviceItemCount;

// Main thread: fills gDeviceUIDs and the item maps from the table (a device with both sides
// in both lists, an input-only one in the input list, an output-only one in the output list).
void FillAudioDevicePopups() noexcept;
// Main thread, engine stopped: without preferences, the default pairs of the selected
// devices (input n and output n on pair n while the device has n pairs); then the
// preference buffer sizes for both devices.
void InitAudioSetupControls() noexcept;
// Main thread: puts FillAudioDevicePopups behind the device layer's listing hook, and
// InitAudioSetupControls with the Zone editor's menus behind its devices-chosen hook.
void InstallAudioSetupControls() noexcept;

// The Audio Setup window's own steps, which the engine reaches without knowing the window.
// Main thread; a null entry does nothing (tools and tests without the window).
struct AudioSetupWindowSide {
  void (*emptyDevicePopups)() noexcept = nullptr;  // the table is about to be listed anew
  void (*fillDevicePopups)() noexcept = nullptr;   // the item maps were filled
  void (*showControls)() noexcept = nullptr;       // InitAudioSetupControls set pairs and sizes
  void (*updateZoneInputMenu)() noexcept = nullptr;
  void (*updateZoneOutputMenu)() noexcept = nullptr;
};
// Main thread: installs the window's steps (a default-made side removes them).
void SetAudioSetupWindowSide(const AudioSetupWindowSide& side) noexcept;
// Main thread, engine stopped: before the device table is listed anew, the window empties its
// device pop-ups.
void EmptyAudioDevicePopups() noexcept;
