// What the MIDI back ends report while they run: the lost server or sequencer, and the
// counts of what they had to drop.
#pragma once

#include <atomic>
#include <cstdint>

// 1 once the back end's server or sequencer went away: input stops and sends are dropped.
// Written by the back end's threads (JACK's shutdown notification, the ALSA MIDI thread)
// and by the main thread when it opens a back end; read by every thread.
extern std::atomic<int32_t> gMidiServerGone;
// Outgoing messages that could not be sent (lost server, full output). Any thread adds.
extern std::atomic<uint32_t> gMidiSendsDropped;
// Received events from a sender other than the chosen source (ALSA). MIDI thread adds.
extern std::atomic<uint32_t> gMidiForeignEvents;
