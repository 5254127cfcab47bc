// The remote-control filters: four notes, two controllers and program change on the remote
// channel become request bytes for Meta Control, which the periodic task takes.
#pragma once

#include <atomic>
#include <cstdint>

#include "data/setup/PreferenceSettings.h"

// The settings, gRemoteControl, live with the other preference settings.

// The request bytes: +0..+3 corner recalls (note 3, note 4, note 2, note 1), +4 Snap Set,
// +5 Y, +6 X. Written by the remote filters on any MIDI producer thread, read and cleared by
// the periodic task.
constexpr int32_t kRemoteFlagCount = 7;
extern std::atomic<uint8_t> gRemoteFlags[kRemoteFlagCount];

// Main thread, no MIDI flowing: the settings a new preferences record gets (channel 9,
// controllers 1 and 6, notes 60 to 63, both axes inverted) and every request byte 0.
void ResetRemoteControl() noexcept;

// Any MIDI producer thread. Each takes the status unmasked and is true when it consumed the
// message. A note on the remote channel with one of the four keys is consumed whatever its
// kind; only a note on with a velocity sets its request byte.
bool RemoteControlNote(uint8_t status, uint8_t key, uint8_t velocity) noexcept;
bool RemoteControlController(uint8_t status, uint8_t controller, uint8_t value) noexcept;
bool RemoteControlProgram(uint8_t status, uint8_t program) noexcept;
