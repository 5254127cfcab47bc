// The main thread's way to move a pedal: the Status window's pedal buttons and the "+" and "-"
// keys post a control change here, and the dispatcher plays it on the audio thread.
#pragma once

#include <atomic>
#include <cstdint>

// Control changes refused for a channel outside 0..15 or a data byte outside 0..127, or
// dropped because the ring was full. Written by the main thread.
extern std::atomic<uint32_t> gLocalControlChangesRefused;

// Main thread: queues ControlChange(channel, controller, value) for the next dispatch, which
// plays it before the channel queue's messages and outside their budget. It is never captured
// by MIDI learn, recorded in the MIDI state or sent. False when refused or dropped.
bool PostLocalControlChange(int32_t channel, int32_t controller, int32_t value) noexcept;
// Audio thread (MIDI dispatch): plays every queued local control change.
void DispatchLocalControlChanges() noexcept;
