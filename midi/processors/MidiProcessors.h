// The Midi Processors: the filters on the way into the queues, and the engine the audio thread
// runs for them every buffer (their jobs, the Activity ticks and the automatic steps).
#pragma once

#include <cstdint>

struct MidiProcessorRecord;

// Any MIDI producer thread (MIDI thread, audio threads, main thread): true when the published
// filter says a Midi Processor takes the message. A taken message becomes a job the audio thread
// works off before its next dispatch; when the job queue is full it is lost and counted.
bool ProcessorsOnNote(uint8_t status, uint8_t key, uint8_t velocity) noexcept;
bool ProcessorsOnPolyPressure(uint8_t status, uint8_t key, uint8_t pressure) noexcept;
bool ProcessorsOnController(uint8_t status, uint8_t data1, uint8_t data2) noexcept;

// Main thread, every 5 ms (the periodic task): counts one Activity tick for the audio thread.
void TickMidiProcessorActivity() noexcept;

// Audio thread, at the start of every dispatch: republishes the filter, works off the waiting
// jobs, then at most 64 of the counted Activity ticks (the rest wait for the next buffer).
void WorkMidiProcessors() noexcept;
// Audio thread (every 4th dispatch): repeats the steps of held trigger keys.
void AutoStepMidiProcessors() noexcept;

// Audio thread: the controller-side output generators, for the input value `value` (0..127).
void ProcessorActivityNote(int32_t slot, MidiProcessorRecord& processor, uint8_t value) noexcept;
void ProcessorNoteByThreshold(int32_t slot, MidiProcessorRecord& processor,
                              uint8_t value) noexcept;
void ProcessorActivityController(MidiProcessorRecord& processor, uint8_t value) noexcept;
void ProcessorControllerMap(MidiProcessorRecord& processor, uint8_t value) noexcept;

// Any thread: jobs lost to a full job queue since the last reset.
uint32_t DroppedProcessorJobs() noexcept;
// Main thread, no MIDI producer and no audio callback running: empties the job queue, the tick
// count, the published filter and the held notes.
void ResetMidiProcessorEngine() noexcept;
