// MIDI learn: a value field waiting for a controller arms the capture, the dispatcher keeps
// the next channel message instead of playing it, and the field takes it.
#pragma once

#include <atomic>
#include <cstdint>

#include "midi/queues/MidiEvent.h"

// 0 idle, 1 armed (main thread sets it), -1 captured (the audio thread sets it).
extern std::atomic<int32_t> gMidiLearn;
// The captured message: status with its channel removed, data1, data2 (flag unused). Written by
// the audio thread before gMidiLearn becomes -1; read by the main thread after it saw -1.
extern std::atomic<MidiEvent> gMidiLearnEvent;

// Main thread: a learning field opens and waits for a message.
void ArmMidiLearn() noexcept;
// Main thread: true and the captured message once one is captured; learning is then idle.
bool TakeMidiLearnEvent(MidiEvent& event) noexcept;
// Main thread: the field closes without a message; learning is idle.
void CancelMidiLearn() noexcept;
// Audio thread (dispatch): keeps `event` when learning is armed. True when it was captured and
// must have no other effect.
bool CaptureMidiLearn(const MidiEvent& event) noexcept;
