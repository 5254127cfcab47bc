// The JACK back end, written on libjack: one client "Vorn X" (exact name, never starting a
// server) that owns the audio ports and is always duplex.
#pragma once

#include <jack/types.h>

#include "platform/audio/AudioBackend.h"

constexpr int32_t kJackPairs = 4;  // "out 1".."out 8" and "in 1".."in 8"

extern const AudioBackend gJackBackend;

// The MIDI side of the same client: its ports live beside the audio ports and are read and
// written in the same process callback, before the audio is rendered.
struct JackMidiHold {
  // The server's process thread, first in every cycle, audio stream or not.
  void (*cycle)(jack_nframes_t frames) noexcept;
  // The server's notification thread (server shut down) or the main thread (the client was
  // closed under the MIDI side): the client and its ports are gone.
  void (*gone)() noexcept;
};

// Main thread: the client "Vorn X" (opened when none is), active from now on whether an
// audio stream runs or not, so that MIDI flows and its connections outlive StopAudio. Null
// when no server answers or the name is taken.
jack_client_t* HoldJackClient(const JackMidiHold& hold) noexcept;
// Main thread: the cycle is no longer called once this returns; the MIDI side's `ports`
// (null entries skipped) are unregistered, and the client is closed when no audio stream
// runs.
void ReleaseJackClient(jack_port_t* const* ports, int32_t count) noexcept;
