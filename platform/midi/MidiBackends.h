// Choosing the MIDI back end: VORNX_MIDI=alsa|jack|none, else the ALSA sequencer when it
// opens, else JACK when a server answers, else none.
#pragma once

#include "platform/midi/MidiBackend.h"

// Main thread: opens the chosen back end and returns it (never null: none at the end, with
// a line on stderr saying why there is no MIDI).
const MidiBackend* OpenMidiBackend(const MidiHooks& hooks, MidiEndpointList& sources,
                                   MidiEndpointList& destinations) noexcept;
// Test hook, main thread, no back end open: opens only `backend` from now on (null: the
// choice above again).
void SetMidiBackendChoice(const MidiBackend* backend) noexcept;
