// The one queue of outgoing MIDI: whole messages from any thread, sent by the MIDI layer's
// own sender so that no producer ever calls a blocking send; and the thru choices.
#pragma once

#include <atomic>
#include <cstdint>

#include "data/setup/PreferenceSettings.h"  // gMidiThru
#include "platform/midi/MidiPacket.h"
#include "platform/realtime/EventQueue.h"

constexpr uint32_t kMidiOutQueueMessages = 1024;

// Filled by PostNote and PostChannelMessage on any thread; emptied by the MIDI back end's
// sender. A full queue drops the message, counted in gMidiOutQueue.dropped.
extern EventQueue<MidiOutMessage, kMidiOutQueueMessages> gMidiOutQueue;

// The chosen destination, 0 when there is none. Written by the main thread (MIDI set-up),
// read by every producer.
extern std::atomic<uint32_t> gMidiDestination;

// Set by InitMidi to the open back end's wake call (null: nothing to wake). Main thread
// writes, producers read.
extern std::atomic<void (*)() noexcept> gMidiSenderWake;

// Any thread: queues `message` for sending when thru is on and a destination is chosen, and
// wakes the sender unless the caller is real-time. False when nothing was queued (thru off,
// no destination, the queue full, or the back end's server gone: counted in
// gMidiSendsDropped).
bool SendMidiThru(const MidiOutMessage& message) noexcept;
// The back end's sender thread: takes the oldest message; false when none.
bool TakeMidiOutMessage(MidiOutMessage& message) noexcept;
