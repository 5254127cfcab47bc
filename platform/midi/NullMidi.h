// The back end without MIDI: no ports, empty lists; posted events still queue and dispatch.
#pragma once

#include "platform/midi/MidiBackend.h"

extern const MidiBackend gNullMidiBackend;
