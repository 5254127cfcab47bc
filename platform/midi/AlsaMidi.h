// The ALSA sequencer back end, on libasound: one client "Vorn X" with the ports "Vorn Input"
// and "Vorn Output", and one MIDI thread that is both input thread and sender.
#pragma once

#include "platform/midi/MidiBackend.h"

extern const MidiBackend gAlsaMidiBackend;
