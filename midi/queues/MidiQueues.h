// The note queue and the channel-message queue: bounded rings of MidiEvents with several
// producers and the audio output thread as their only consumer; and the functions through
// which every producer queues an event and records it.
#pragma once

#include <cstdint>

#include "midi/queues/MidiEvent.h"
#include "platform/realtime/EventQueue.h"

constexpr int32_t kNoteQueueSize = 2048;     // bytes: 512 events
constexpr int32_t kChannelQueueSize = 1024;  // bytes: 256 events
// Equal offsets mean empty, so a queue holds one event less than it has room for.
constexpr uint32_t kNoteQueueEvents = kNoteQueueSize / 4;
constexpr uint32_t kChannelQueueEvents = kChannelQueueSize / 4;

using NoteQueue = EventQueue<MidiEvent, kNoteQueueEvents, kNoteQueueEvents - 1>;
using ChannelQueue = EventQueue<MidiEvent, kChannelQueueEvents, kChannelQueueEvents - 1>;

// Note on (9n) and note off (8n, or 9n with velocity 0).
extern NoteQueue gNoteQueue;
// Poly pressure, control change, program change, channel pressure and pitch bend.
extern ChannelQueue gChannelQueue;

// Any thread: the queues' positions as byte offsets into their rings (multiples of 4).
uint16_t NoteQueueWriteOffset() noexcept;
uint16_t NoteQueueReadOffset() noexcept;
uint16_t ChannelQueueWriteOffset() noexcept;
uint16_t ChannelQueueReadOffset() noexcept;

// Main thread, start-up, before any MIDI producer or the audio callback runs: empties both
// queues and the monitor ring. The queues are never flushed afterwards.
void ResetMidiQueues() noexcept;

// Any producer thread (MIDI thread, audio threads, main thread): appends `event` to the note
// queue, stores `value` in gMidiState at the row of `stateStatus` and column `stateColumn`,
// and pushes the event to the monitor ring. A full queue drops the event (counted in
// gNoteQueue.dropped): nothing is recorded and false is returned.
bool EnqueueNote(const MidiEvent& event, uint8_t stateStatus, uint8_t stateColumn,
                 uint8_t value) noexcept;
// The same for the channel-message queue.
bool EnqueueChannelMessage(const MidiEvent& event, uint8_t stateStatus, uint8_t stateColumn,
                           uint8_t value) noexcept;
