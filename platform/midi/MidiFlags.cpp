// The MIDI back ends' flags and counts.
#include "platform/midi/MidiFlags.h"

std::atomic<int32_t> gMidiServerGone{0};
std::atomic<uint32_t> gMidiSendsDropped{0};
std::atomic<uint32_t> gMidiForeignEvents{0};
