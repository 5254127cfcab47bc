// The ALSA sequencer's events in MIDI terms: the bytes of a received event, the event of an
// outgoing message, and the sender check that keeps only the chosen source's events.
#pragma once

#include <alsa/asoundlib.h>

#include <cstdint>

#include "platform/midi/MidiPacket.h"

// A sequencer address packed as client * 256 + port; -1 for none.
constexpr int32_t kNoAlsaAddress = -1;
constexpr int32_t AlsaAddress(int32_t client, int32_t port) { return client * 256 + port; }

// Any thread: the MIDI bytes `event` stands for, written to `out` (at most `room`), as their
// count; 0 for an event with no MIDI bytes or a value out of its range.
int32_t AlsaEventBytes(const snd_seq_event_t& event, uint8_t* out, int32_t room) noexcept;
// Any thread: the sequencer event of one outgoing channel message; false when the message
// is not a whole channel message.
bool AlsaMessageEvent(const MidiOutMessage& message, snd_seq_event_t& event) noexcept;
// The MIDI thread: true when `event` comes from the chosen source `source`; otherwise the
// event is counted in gMidiForeignEvents.
bool AlsaFromChosenSource(const snd_seq_event_t& event, int32_t source) noexcept;
