// JACK MIDI: the ports "Vorn Input" and "Vorn Output" on the program's one libjack client,
// read and written in its process callback, which is the MIDI input thread and the sender.
#pragma once

#include "platform/midi/MidiBackend.h"

extern const MidiBackend gJackMidiBackend;
