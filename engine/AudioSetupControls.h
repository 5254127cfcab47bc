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
// Main thread: the Zone editor's input and output menus follow the devices; nothing to do
// until the Zone editor exists.
void UpdateZoneInputMenu() noexcept;
void UpdateZoneOutputMenu() noexcept;
