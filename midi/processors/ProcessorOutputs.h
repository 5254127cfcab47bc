// What the Midi Processors send: their messages into the note and channel-message queues (with
// gMidiState and the monitor ring, never to the MIDI output), and the notes each one holds.
#pragma once

#include <atomic>
#include <cstdint>

#include "midi/processors/ProcessorFilter.h"

struct MidiProcessorRecord;

// Audio thread: a key-mapped note of input key `key` on processor `slot`. A note on is sent on
// the output channel at `outKey` and remembered; a note off (velocity 0) ends the note its note
// on started, whatever the Table says now, and sends nothing for a key not held.
void SendMappedNote(int32_t slot, const ProcessorFilter& filter, uint8_t key, uint8_t outKey,
                    uint8_t velocity) noexcept;
// Audio thread: a note-side step's value on the output kind, channel and first data byte.
void SendStepValue(const ProcessorFilter& filter, uint8_t value) noexcept;
// Audio thread: a controller-side value on a non-note output.
void SendControllerValue(const ProcessorFilter& filter, uint8_t value) noexcept;
// Audio thread: the controller-side note on (marked sounding), and its note off on the key and
// channel the note on used.
void StartControllerNote(int32_t slot, MidiProcessorRecord& processor,
                         const ProcessorFilter& filter, uint8_t velocity) noexcept;
void EndControllerNote(int32_t slot, MidiProcessorRecord& processor,
                       const ProcessorFilter& filter) noexcept;
// Audio thread: the controller-side input passed on as it came.
void PassInputOn(uint8_t status, uint8_t data1, uint8_t data2) noexcept;

// Audio thread (republishing): `processor` in `slot` now publishes `word`. When the slot held
// another processor, or this one's settings changed, the notes it holds end once.
void KeepProcessorNotes(int32_t slot, MidiProcessorRecord* processor, uint64_t word) noexcept;
// Main thread, audio stopped: forgets every held note without sending anything.
void ForgetProcessorNotes() noexcept;

// Processor run-time fields have one writer, the audio thread: every write made on another
// thread is counted here. Read by tests.
extern std::atomic<uint32_t> gProcessorWritesOffAudioThread;
// Any thread, before writing processor run-time fields.
void CheckProcessorWriter() noexcept;
