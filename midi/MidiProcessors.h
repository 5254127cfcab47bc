// The Midi Processors' filters on the way into the queues and their automatic steps.
// Stand-ins until the Midi Processor engine is built: each call is recorded and nothing is
// consumed unless a test sets the answer.
#pragma once

#include <cstdint>

// Any MIDI producer thread: true when a Midi Processor consumed the event.
bool ProcessorsOnNote(uint8_t status, uint8_t key, uint8_t velocity) noexcept;
bool ProcessorsOnPolyPressure(uint8_t status, uint8_t key, uint8_t pressure) noexcept;
bool ProcessorsOnController(uint8_t status, uint8_t data1, uint8_t data2) noexcept;
// Audio thread (every 4th dispatch): the processors' automatic steps.
void AutoStepMidiProcessors() noexcept;
