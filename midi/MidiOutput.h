// The one queue of outgoing MIDI: whole messages from any thread, sent by the MIDI layer's
// own sender so that no producer ever calls a blocking send; and the thru choices.
#pragma once

#include <atomic>
#include <cstdint>

#include "data/PreferenceSettings.h"  // gMidiThru
#include "platform/realtime/EventQueue.h"

// One channel message of one, two or three bytes.
struct MidiOutMessage {
  uint8_t length;  // 1..3
  uint8_t bytes[3];
};

constexpr uint32_t kMidiOutQueueMessages = 1024;

// Filled by PostNote and PostChannelMessage on any thread; emptied by the sender (tests until
// the sender exists). A full queue drops the message, counted in gMidiOutQueue.dropped.
extern EventQueue<MidiOutMessage, kMidiOutQueueMessages> gMidiOutQueue;

// The chosen destination, 0 when there is none. Written by the main thread (MIDI set-up),
// read by every producer.
extern std::atomic<uint32_t> gMidiDestination;

// Any thread: queues `message` for sending when thru is on and a destination is chosen.
// False when nothing was queued (thru off, no destination, or the queue full).
bool SendMidiThru(const MidiOutMessage& message) noexcept;
// The sender's thread (tests until it exists): takes the oldest message; false when none.
bool TakeMidiOutMessage(MidiOutMessage& message) noexcept;
