// MidiReadProc: every packet list received from the MIDI source is forwarded unchanged when
// thru is on, then parsed message by message into the filters and the queues.
#pragma once

#include <atomic>
#include <cstdint>
#include <span>

#include "platform/midi/MidiBackend.h"

// The connected source, 0 when there is none (the source's index + 1). Written by the main
// thread (InitMidi, the Midi Setup window), read once per packet list by the input thread.
extern std::atomic<uint32_t> gMidiSource;

// The back end's input thread (the JACK process thread, the ALSA MIDI thread). Ignores the
// list when no source is connected. Real-time safe: no allocation, lock or system call.
// The data bytes of a message follow its status and are all below 0x80; F8..FF among
// them are skipped without breaking the message; a message cut short by another status or
// by the end of its packet is dropped, parsing going on at that status. No running status.
void MidiReadProc(std::span<const MidiPacket> packets, const MidiThru& thru) noexcept;
